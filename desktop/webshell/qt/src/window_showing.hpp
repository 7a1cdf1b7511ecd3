#pragma once
// A window the user can see is one on screen: a minimised window sits in the
// Dock or the task bar, out of sight, although Qt counts it as visible.

class QWidget;

namespace webshell {

// Shown and not minimised.
bool in_sight(const QWidget& window);

// Shows the window in front, restoring it first when it was minimised; a
// maximised window comes back maximised.
void bring_into_sight(QWidget& window);

}  // namespace webshell
