#include "core_event_handler.hpp"

#include <QCoreApplication>
#include <QTimer>

namespace webshell::platform {

void handle_core_event(NSObject* handler, SEL selector, AEEventID event) {
  QTimer::singleShot(0, QCoreApplication::instance(), [handler, selector, event] {
    static NSMutableArray* kept = [[NSMutableArray alloc] init];
    [kept addObject:handler];
    [[NSAppleEventManager sharedAppleEventManager] setEventHandler:handler
                                                       andSelector:selector
                                                     forEventClass:kCoreEventClass
                                                        andEventID:event];
  });
}

}  // namespace webshell::platform
