#include "notifier.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace webshell {
namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
}  // namespace

Notifier::Notifier(std::string app_name) : app_name_(std::move(app_name)) {}

void Notifier::show(const std::string& title, const std::string& body) const {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  call << QString::fromStdString(app_name_) << 0u << QString() << QString::fromStdString(title)
       << QString::fromStdString(body) << QStringList() << QVariantMap() << -1;
  QDBusConnection::sessionBus().asyncCall(call);
}

bool Notifier::service_available() const {
  auto* bus = QDBusConnection::sessionBus().interface();
  return bus && bus->isServiceRegistered(kService).value();
}

}  // namespace webshell
