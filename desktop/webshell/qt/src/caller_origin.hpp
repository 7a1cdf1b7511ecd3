#pragma once
// Which pages are the application's own: those of the embedded assets.

#include "webshell/asset_origin.hpp"

#include <QUrl>

namespace webshell {

// A page served from the embedded assets.
bool is_local_page(const QUrl& url);

// The root of the asset origin, with nothing after it.
bool is_start_page(const QUrl& url);

}  // namespace webshell
