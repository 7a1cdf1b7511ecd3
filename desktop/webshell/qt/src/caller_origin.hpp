#pragma once
// Origins as the bridge compares them: scheme, host and port of a URL.

#include "webshell/asset_origin.hpp"

#include <QUrl>

#include <string>

namespace webshell {

// "scheme://host[:port]", or empty for a URL that has no such origin.
std::string origin_of(const QUrl& url);

// A page served from the embedded assets.
bool is_local_page(const QUrl& url);

// The root of the asset origin, with nothing after it.
bool is_start_page(const QUrl& url);

}  // namespace webshell
