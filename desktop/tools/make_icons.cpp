// Draws the application's bundle icons from one design: the accent disc of
// the window icon with a white "V" in it.
//
//   make_icons OUT_DIR
// writes 32x32.png, 128x128.png, 128x128@2x.png, icon.icns and icon.ico.

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QImage draw(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x7C, 0x3A, 0xED));
  p.drawEllipse(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94));
  QPainterPath v;
  v.moveTo(s * 0.30, s * 0.30);
  v.lineTo(s * 0.50, s * 0.72);
  v.lineTo(s * 0.70, s * 0.30);
  QPen pen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(v);
  return image;
}

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void append_be32(QByteArray& out, quint32 v) {
  char b[4];
  qToBigEndian(v, b);
  out.append(b, 4);
}

void append_le(QByteArray& out, quint32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Apple icon image: PNG payloads under their size codes.
QByteArray icns() {
  QByteArray body;
  const std::pair<const char*, int> entries[] = {
      {"ic11", 32}, {"ic07", 128}, {"ic08", 256}, {"ic13", 256}};
  for (const auto& [type, size] : entries) {
    QByteArray data = png(draw(size));
    body.append(type, 4);
    append_be32(body, static_cast<quint32>(data.size() + 8));
    body.append(data);
  }
  QByteArray out("icns");
  append_be32(out, static_cast<quint32>(body.size() + 8));
  return out + body;
}

// Windows icon: a directory of PNG-compressed images.
QByteArray ico() {
  const int sizes[] = {16, 32, 48, 256};
  std::vector<QByteArray> images;
  for (int size : sizes) images.push_back(png(draw(size)));
  QByteArray out;
  append_le(out, 0, 2);
  append_le(out, 1, 2);
  append_le(out, static_cast<quint32>(images.size()), 2);
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    int size = sizes[i];
    out.append(static_cast<char>(size >= 256 ? 0 : size));
    out.append(static_cast<char>(size >= 256 ? 0 : size));
    append_le(out, 0, 2);
    append_le(out, 1, 2);
    append_le(out, 32, 2);
    append_le(out, static_cast<quint32>(images[i].size()), 4);
    append_le(out, offset, 4);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const auto& image : images) out.append(image);
  return out;
}

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]) + "/";
  bool ok = write(dir + "32x32.png", png(draw(32))) && write(dir + "128x128.png", png(draw(128))) &&
            write(dir + "128x128@2x.png", png(draw(256))) && write(dir + "icon.icns", icns()) &&
            write(dir + "icon.ico", ico());
  return ok ? 0 : 1;
}
