#pragma once
// The loopback HTTPS server of tests/fixtures/https-server, run with a test
// certificate authority made for this server alone. Routes can be changed
// while it runs; every request it received can be read back.

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "test_support/temp_folder.hpp"

namespace vantrel::testing {

class HttpsServer {
 public:
  explicit HttpsServer(const nlohmann::json& routes = nlohmann::json::object());
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  void set_routes(const nlohmann::json& routes) const;
  // "https://127.0.0.1:{port}", no trailing "/".
  std::string origin() const;
  // The same table served over plain HTTP: "http://127.0.0.1:{port}".
  std::string plain_origin() const;
  std::string ca_file() const;
  // Every request so far, as {method, url, headers}.
  std::vector<nlohmann::json> requests() const;

 private:
  TempFolder folder_{"https-server"};
  pid_t pid_ = 0;
  int https_port_ = 0;
  int http_port_ = 0;
};

}  // namespace vantrel::testing
