#include "command_task.hpp"

#include <runtime/runtime.hpp>

#include <stdexcept>

namespace vantrel::commands {
namespace {

asio::awaitable<void> answer_when_done(webshell::Responder responder,
                                       asio::awaitable<Answer> body) {
  send_answer(responder, co_await std::move(body));
}

}  // namespace

void send_answer(const webshell::Responder& responder, Answer&& answer) {
  if (answer.ok()) {
    responder.resolve(std::move(answer).value());
  } else {
    responder.reject(answer.error());
  }
}

std::string internal_error_text(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return std::string("internal error: ") + e.what();
  } catch (...) {
    return "internal error";
  }
}

void start_command_task(webshell::Responder responder, asio::awaitable<Answer> body) {
  auto on_error = [responder](std::exception_ptr failure) {
    responder.reject(internal_error_text(failure));
  };
  runtime::spawn(answer_when_done(responder, std::move(body)), on_error);
}

}  // namespace vantrel::commands
