#pragma once
// Making command calls and waiting for their answers.

#include "test_support/commands/command_app.hpp"

#include <commands/dispatch.hpp>
#include <commands/result.hpp>

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace vantrel::testing {

struct Reply {
  bool ok = false;
  nlohmann::json value;
  std::string text;  // the answer as the page receives it, members in the order sent
};

class PendingCall {
 public:
  // Waits for the answer; none when nothing came within the wait (a generous
  // bound that only keeps a broken build from hanging).
  std::optional<Reply> wait();
  bool handled = false;

 private:
  friend PendingCall dispatch(std::string command,
                              std::variant<nlohmann::json, webshell::RawBytes> payload,
                              std::shared_ptr<FakeApp> app);
  std::shared_ptr<std::promise<Reply>> promise_;
  std::future<Reply> future_;
};

PendingCall dispatch(
    std::string command,
    std::variant<nlohmann::json, webshell::RawBytes> payload = nlohmann::json::object(),
    std::shared_ptr<FakeApp> app = command_app());

// A command's answer as one JSON value: the value, or the error text.
inline nlohmann::json answer_of(const commands::Answer& answer) {
  return answer.ok() ? nlohmann::json(answer.value()) : nlohmann::json(answer.error());
}

// Dispatches and waits; the reply or a failed expectation.
Reply call_command(
    std::string command,
    std::variant<nlohmann::json, webshell::RawBytes> payload = nlohmann::json::object(),
    std::shared_ptr<FakeApp> app = command_app());

}  // namespace vantrel::testing
