#pragma once
// Refuses file:// loads from every page, whatever the engine's defaults.

#include <QWebEngineUrlRequestInterceptor>

namespace webshell {

class RequestGuard : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace webshell
