#include "test_support/commands/calls.hpp"

#include <json_text/compact.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace vantrel::testing {

using namespace std::chrono_literals;

std::optional<Reply> PendingCall::wait() {
  if (future_.wait_for(120s) != std::future_status::ready) return std::nullopt;
  return future_.get();
}

PendingCall dispatch(std::string command, std::variant<nlohmann::json, webshell::RawBytes> payload,
                     std::shared_ptr<FakeApp> app) {
  PendingCall pending;
  pending.promise_ = std::make_shared<std::promise<Reply>>();
  pending.future_ = pending.promise_->get_future();
  webshell::Responder responder([promise = pending.promise_](bool ok, webshell::Json value) {
    std::string text = json_text::compact(value);
    promise->set_value(Reply{ok, nlohmann::json(std::move(value)), std::move(text)});
  });
  webshell::InvokeCall call{std::move(command), std::move(payload), "main", "main",
                            std::move(app),     responder};
  pending.handled = commands::dispatch_command(std::move(call));
  return pending;
}

Reply call_command(std::string command, std::variant<nlohmann::json, webshell::RawBytes> payload,
                   std::shared_ptr<FakeApp> app) {
  auto pending = dispatch(command, std::move(payload), std::move(app));
  EXPECT_TRUE(pending.handled) << command;
  auto reply = pending.wait();
  EXPECT_TRUE(reply.has_value()) << command << " was never answered";
  return reply.value_or(Reply{});
}

}  // namespace vantrel::testing
