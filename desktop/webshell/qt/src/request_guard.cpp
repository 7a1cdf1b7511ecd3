#include "request_guard.hpp"

#include "caller_origin.hpp"

namespace webshell {

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (url.scheme() == QLatin1String("file")) {
    info.block(true);
    return;
  }
  if (url.scheme() != QLatin1String(kAssetScheme)) return;
  // Remote pages may not frame, load or read the local pages. The one thing
  // they may do is send the window back to the start page, which is how the
  // application itself moves a dashboard page home.
  const QUrl initiator = info.initiator();
  const bool from_local = initiator.isEmpty() || is_local_page(initiator);
  const bool window_to_start =
      info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame && is_start_page(url);
  if (!from_local && !window_to_start) info.block(true);
}

}  // namespace webshell
