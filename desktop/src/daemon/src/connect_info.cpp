#include "daemon/connect_info.hpp"

#include "small_file.hpp"

#include <json_text/one_value.hpp>

namespace vantrel::daemon {
namespace {

std::optional<std::string> connect_url_in(const std::filesystem::path& folder) {
  auto text = read_utf8_file(folder / CONNECT_INFO_FILE);
  if (!text) return std::nullopt;
  auto parsed = json_text::parse_one_value(*text);
  if (!parsed.value || !parsed.value->is_object()) return std::nullopt;
  const auto& info = *parsed.value;
  auto url = info.find("url");
  if (url == info.end() || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}

}  // namespace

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
