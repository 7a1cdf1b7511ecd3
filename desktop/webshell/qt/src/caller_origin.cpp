#include "caller_origin.hpp"

namespace webshell {

bool is_local_page(const QUrl& url) {
  return url.scheme() == QLatin1String(kAssetScheme) && url.host() == QLatin1String(kAssetHost);
}

bool is_start_page(const QUrl& url) {
  return is_local_page(url) && (url.path().isEmpty() || url.path() == QLatin1String("/")) &&
         !url.hasQuery() && !url.hasFragment();
}

}  // namespace webshell
