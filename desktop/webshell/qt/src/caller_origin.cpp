#include "caller_origin.hpp"

namespace webshell {

std::string origin_of(const QUrl& url) {
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return {};
  std::string origin = url.scheme().toStdString() + "://" + url.host().toStdString();
  if (url.port() != -1) origin += ":" + std::to_string(url.port());
  return origin;
}

bool is_local_page(const QUrl& url) {
  return url.scheme() == QLatin1String(kAssetScheme) && url.host() == QLatin1String(kAssetHost);
}

bool is_start_page(const QUrl& url) {
  return is_local_page(url) && (url.path().isEmpty() || url.path() == QLatin1String("/")) &&
         !url.hasQuery() && !url.hasFragment();
}

}  // namespace webshell
