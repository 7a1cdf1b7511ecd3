#pragma once
// The compiled-in configuration: everything webshell needs to know about the
// application, assembled once at start-up.

#include "webshell/context.hpp"

namespace vantrel::shell {

inline constexpr const char* PRODUCT_NAME = "Vantrel";
inline constexpr const char* APP_VERSION = "0.1.0";
inline constexpr const char* APP_IDENTIFIER = "com.vantrel.desktop";
inline constexpr const char* APP_DESCRIPTION =
    "Vantrel Desktop \u2014 firewall between your agents and your identity";
inline constexpr const char* WINDOW_USER_AGENT =
    "Mozilla/5.0 (VantrelDesktop/0.1.0) AppleWebKit/605.1.15 (KHTML, like Gecko)";
inline constexpr const char* DEV_URL = "http://localhost:3000/";
inline constexpr const char* FRONTEND_DIST = "../src";

// The embedded-assets record built from the asset table and script hash.
webshell::EmbeddedAssets embedded_assets_record();

// Takes ownership of the assets record; every other value is a constant.
webshell::Context build_app_context(webshell::EmbeddedAssets assets);

}  // namespace vantrel::shell
