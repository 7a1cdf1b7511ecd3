#include "relay_commands.hpp"

#include <daemon/control_client.hpp>

#include <algorithm>

namespace vantrel::commands {

using nlohmann::json;

std::uint32_t local_activity_limit(std::optional<std::uint32_t> limit) {
  return std::clamp(limit.value_or(LOCAL_ACTIVITY_DEFAULT_LIMIT), 1u, LOCAL_ACTIVITY_MAX_LIMIT);
}

Answer connect_url_of(const json& result) {
  if (result.is_object()) {
    auto url = result.find("url");
    if (url != result.end() && url->is_string()) return succeed(json(*url));
  }
  return base::Fail{"control socket returned no url"};
}

asio::awaitable<Answer> local_activity(std::optional<std::uint32_t> limit) {
  json params{{"limit", local_activity_limit(limit)}};
  co_return answer_of(
      co_await daemon::control_request(std::string("local_activity"), std::move(params)));
}

asio::awaitable<Answer> refresh_connect_url() {
  json params{{"actor", "desktop_boot"}};
  auto reply =
      co_await daemon::control_request(std::string("refresh_connect_code"), std::move(params));
  if (!reply.ok()) co_return base::Fail{reply.error()};
  co_return connect_url_of(reply.value());
}

asio::awaitable<Answer> inject_into_local(std::string agent_name, std::string text) {
  if (agent_name.empty() || text.empty()) co_return base::Fail{"agent_name and text required"};
  json params{{"agent_name", std::move(agent_name)},
              {"text", std::move(text)},
              {"actor", "dashboard_whisper"}};
  co_return answer_of(
      co_await daemon::control_request(std::string("inject_into"), std::move(params)));
}

}  // namespace vantrel::commands
