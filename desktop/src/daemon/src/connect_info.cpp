#include "daemon/connect_info.hpp"

#include "base/small_file.hpp"
#include "base/utf8.hpp"

#include <json_text/one_value.hpp>

namespace vantrel::daemon {
namespace {

std::optional<std::string> connect_url_in(const std::filesystem::path& folder) {
  auto parsed = read_connect_info_in(folder);
  if (!parsed.ok() || !parsed.value().is_object()) return std::nullopt;
  const auto& info = parsed.value();
  auto url = info.find("url");
  if (url == info.end() || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}

}  // namespace

base::Outcome<nlohmann::json> read_connect_info_in(const std::filesystem::path& folder) {
  auto text = base::read_small_file(folder / CONNECT_INFO_FILE);
  if (!text.ok()) return base::Fail{"read connect_info: " + text.error()};
  if (auto bad = base::utf8_error(text.value())) return base::Fail{"read connect_info: " + *bad};
  auto parsed = json_text::parse_one_value(text.value());
  if (!parsed.value) return base::Fail{"parse connect_info: " + parsed.error};
  return std::move(*parsed.value);
}

std::optional<std::string> read_connect_url_in(const DaemonPlaces& places) {
  for (const auto& folder : {places.data_dir, places.config_dir}) {
    if (!folder) continue;
    if (auto url = connect_url_in(*folder)) return url;
  }
  return std::nullopt;
}

std::optional<std::string> read_connect_url() {
  return read_connect_url_in(daemon_places());
}

}  // namespace vantrel::daemon
