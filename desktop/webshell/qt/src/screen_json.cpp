#include "screen_json.hpp"

#include <QScreen>

#include <cmath>

namespace webshell {
namespace {

long long physical(int logical, qreal scale) {
  return std::llround(logical * scale);
}

}  // namespace

Json position_json(QPoint logical, qreal scale) {
  return {{"x", physical(logical.x(), scale)}, {"y", physical(logical.y(), scale)}};
}

Json size_json(QSize logical, qreal scale) {
  return {{"width", physical(logical.width(), scale)},
          {"height", physical(logical.height(), scale)}};
}

Json monitor_json(const QScreen* screen) {
  if (!screen) return nullptr;
  const qreal scale = screen->devicePixelRatio();
  const QRect area = screen->geometry();
  const QRect work = screen->availableGeometry();
  return {{"name", screen->name().toStdString()},
          {"position", position_json(area.topLeft(), scale)},
          {"size", size_json(area.size(), scale)},
          {"workArea",
           {{"position", position_json(work.topLeft(), scale)},
            {"size", size_json(work.size(), scale)}}},
          {"scaleFactor", scale}};
}

}  // namespace webshell
