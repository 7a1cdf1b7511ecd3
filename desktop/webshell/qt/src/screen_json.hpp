#pragma once
// How window, webview and monitor geometry reaches pages: physical pixels,
// that is Qt's logical pixels times the scale factor, as whole numbers;
// positions as {x, y}, sizes as {width, height}, members in that order.

#include <QPoint>
#include <QSize>

#include "webshell/invoke.hpp"

class QScreen;

namespace webshell {

Json position_json(QPoint logical, qreal scale);
Json size_json(QSize logical, qreal scale);
// {name, position, size, workArea: {position, size}, scaleFactor}; null for no screen.
Json monitor_json(const QScreen* screen);

}  // namespace webshell
