#pragma once
// How window, webview and monitor geometry reaches pages: physical pixels,
// that is Qt's logical pixels times the scale factor, as whole numbers;
// positions as {x, y}, sizes as {width, height}.

#include <QPoint>
#include <QSize>

#include <nlohmann/json.hpp>

class QScreen;

namespace webshell {

nlohmann::json position_json(QPoint logical, qreal scale);
nlohmann::json size_json(QSize logical, qreal scale);
// {name, position, size, workArea: {position, size}, scaleFactor}; null for no screen.
nlohmann::json monitor_json(const QScreen* screen);

}  // namespace webshell
