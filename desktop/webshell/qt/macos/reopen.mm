// On macOS the system keeps one instance of the application: a click on its
// Dock icon, or opening it again while it runs, reaches it as the reopen
// Apple event. Nothing else is a reopen; an activation alone (Cmd-Tab, a
// click on a notification, the end of a dialog) leaves the window alone.

#include "reopen.hpp"

#include "core_event_handler.hpp"

#include <CoreServices/CoreServices.h>
#import <Foundation/Foundation.h>

#include <functional>
#include <utility>

@interface VantrelReopenHandler : NSObject
- (instancetype)initWithAction:(std::function<void()>)action;
- (void)handleReopen:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply;
@end

@implementation VantrelReopenHandler {
  std::function<void()> _action;
}

- (instancetype)initWithAction:(std::function<void()>)action {
  if ((self = [super init])) _action = std::move(action);
  return self;
}

- (void)handleReopen:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply {
  (void)event;
  (void)reply;
  _action();
}

@end

namespace webshell::platform {

bool hand_over_to_running_instance(const std::string&) {
  return false;
}

void watch_for_reopen(QtApp&, const std::string&, std::function<void()> on_reopen) {
  handle_core_event([[VantrelReopenHandler alloc] initWithAction:std::move(on_reopen)],
                    @selector(handleReopen:withReplyEvent:), kAEReopenApplication);
}

}  // namespace webshell::platform
