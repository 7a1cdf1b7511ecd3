#pragma once
// Objective-C++ only: puts a handler of one core Apple event (reopen, quit)
// in the place of AppKit's own.

#include <CoreServices/CoreServices.h>
#import <Foundation/Foundation.h>

namespace webshell::platform {

// AppKit installs its handlers while the application finishes launching,
// which is over once the event loop runs: the handler is installed from
// there. It is kept for the life of the process, since the event manager
// does not retain its handlers.
void handle_core_event(NSObject* handler, SEL selector, AEEventID event);

}  // namespace webshell::platform
