#pragma once
// The commands that pass a page's request to the running daemon over its
// control socket and hand the daemon's result back.

#include "commands/result.hpp"

#include <asio/awaitable.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::commands {

inline constexpr std::uint32_t LOCAL_ACTIVITY_DEFAULT_LIMIT = 50;
inline constexpr std::uint32_t LOCAL_ACTIVITY_MAX_LIMIT = 500;

// None gives 50; the rest is brought into 1 to 500.
std::uint32_t local_activity_limit(std::optional<std::uint32_t> limit);

// The `url` text of a "refresh_connect_code" result, or
// "control socket returned no url".
Answer connect_url_of(const nlohmann::json& result);

asio::awaitable<Answer> local_activity(std::optional<std::uint32_t> limit);
asio::awaitable<Answer> refresh_connect_url();
// "agent_name and text required" when either is empty; nothing is sent then.
asio::awaitable<Answer> inject_into_local(std::string agent_name, std::string text);

}  // namespace vantrel::commands
