// A logout, a restart, a shutdown and the Dock's Quit reach the application
// as the quit Apple event. AppKit's own handler asks Qt through -terminate:,
// and Qt answers that as cancelled even when it quits, since it leaves
// through its own event loop instead; the system then reports that this
// application interrupted the logout. The handler here gives the quit to Qt
// itself and tells the sender what Qt decided.

#include "quit_requests.hpp"

#include "system_quit.hpp"

#include <CoreServices/CoreServices.h>
#import <Foundation/Foundation.h>

#include <QCoreApplication>
#include <QTimer>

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
  // AppKit installs its quit handler while the application finishes
  // launching, which is over once the event loop runs; installed from there,
  // this one replaces it. The event manager does not retain its handlers.
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    static VantrelQuitHandler* handler = nil;
    handler = [[VantrelQuitHandler alloc] init];
    [[NSAppleEventManager sharedAppleEventManager] setEventHandler:handler
                                                       andSelector:@selector(handleQuit:
                                                                         withReplyEvent:)
                                                     forEventClass:kCoreEventClass
                                                        andEventID:kAEQuitApplication];
  });
}

}  // namespace webshell::platform
