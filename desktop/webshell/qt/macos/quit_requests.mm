// A logout, a restart, a shutdown and the Dock's Quit reach the application
// as the quit Apple event. AppKit's own handler asks Qt through -terminate:,
// and Qt answers that as cancelled even when it quits, since it leaves
// through its own event loop instead; the system then reports that this
// application interrupted the logout. The handler here gives the quit to Qt
// itself and tells the sender what Qt decided.

#include "quit_requests.hpp"

#include "core_event_handler.hpp"
#include "system_quit.hpp"

#include <CoreServices/CoreServices.h>
#import <Foundation/Foundation.h>

@interface VantrelQuitHandler : NSObject
- (void)handleQuit:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply;
@end

@implementation VantrelQuitHandler

- (void)handleQuit:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply {
  (void)event;
  if (webshell::deliver_system_quit()) return;
  // The sender's own way of hearing "this application stays".
  [reply setParamDescriptor:[NSAppleEventDescriptor descriptorWithInt32:userCanceledErr]
                 forKeyword:keyErrorNumber];
}

@end

namespace webshell::platform {

void answer_quit_requests() {
  handle_core_event([[VantrelQuitHandler alloc] init], @selector(handleQuit:withReplyEvent:),
                    kAEQuitApplication);
}

}  // namespace webshell::platform
