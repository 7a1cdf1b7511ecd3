// On macOS the system keeps one instance of the application: a click on its
// Dock icon, or opening it again while it runs, reaches it as the reopen
// Apple event. Nothing else is a reopen; an activation alone (Cmd-Tab, a
// click on a notification, the end of a dialog) leaves the window alone.

#include "reopen.hpp"

#include <CoreServices/CoreServices.h>
#import <Foundation/Foundation.h>

#include <QCoreApplication>
#include <QTimer>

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
  // AppKit installs its own reopen handler while the application finishes
  // launching, which is over once the event loop runs; installed from there,
  // ours replaces it. The event manager does not retain its handlers, so a
  // static reference keeps this one for the life of the process.
  QTimer::singleShot(0, QCoreApplication::instance(), [on_reopen = std::move(on_reopen)] {
    static VantrelReopenHandler* handler = nil;
    handler = [[VantrelReopenHandler alloc] initWithAction:on_reopen];
    [[NSAppleEventManager sharedAppleEventManager] setEventHandler:handler
                                                       andSelector:@selector(handleReopen:
                                                                           withReplyEvent:)
                                                     forEventClass:kCoreEventClass
                                                        andEventID:kAEReopenApplication];
  });
}

}  // namespace webshell::platform
