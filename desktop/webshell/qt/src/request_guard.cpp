#include "request_guard.hpp"

namespace webshell {

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (info.requestUrl().isLocalFile() || info.requestUrl().scheme() == QLatin1String("file")) {
    info.block(true);
  }
}

}  // namespace webshell
