#pragma once
// The native end of one window's page bridge. Only webshell's isolated world
// of the top frame holds the transport to this object.

#include <QObject>
#include <QPointer>
#include <QString>

#include "webshell/invoke.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

class QWebEnginePage;

namespace webshell {

class QtApp;

class Bridge : public QObject {
  Q_OBJECT
 public:
  Bridge(QtApp& app, QWebEnginePage& page, std::string window_label);

  // From the isolated world: {id, cmd, args, url}, url being the caller's page.
  Q_INVOKABLE void invoke(const QString& text);
  // A new document holds no listeners of the old one.
  Q_INVOKABLE void document_started();

  void listen(const std::string& event, long long handler);
  void unlisten(const std::string& event, long long handler);
  // Hands an event to this page's listeners of it, if any.
  void deliver(const std::string& event, const nlohmann::json& payload);
  // Settles one call of the page; safe from any thread.
  static void settle(QPointer<Bridge> bridge, std::string id, bool ok, Json value);

  const std::string& window_label() const { return window_label_; }

 Q_SIGNALS:
  void answered(const QString& text);
  void delivered(const QString& text);

 private:
  void answer(const std::string& id, bool ok, const Json& value);

  QtApp& app_;
  QWebEnginePage& page_;
  std::string window_label_;
  std::map<std::string, std::set<long long>> listeners_;
};

}  // namespace webshell
