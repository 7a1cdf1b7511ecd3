#pragma once
// What the event loop reports to the application, and the events of a window.

namespace webshell {

struct RunEvent {
  enum class Kind { Ready, Reopen };
  Kind kind = Kind::Ready;
  bool has_visible_windows = false;  // with Reopen
};

struct WindowEvent {
  enum class Kind { CloseRequested, Other };
  Kind kind = Kind::Other;
  bool close_prevented = false;
  void prevent_close() { close_prevented = true; }
};

}  // namespace webshell
