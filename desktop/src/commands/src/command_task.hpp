#pragma once
// Running a command's body as a detached task that always answers its call.

#include "commands/result.hpp"

#include <asio/awaitable.hpp>
#include <webshell/invoke.hpp>

#include <exception>
#include <string>

namespace vantrel::commands {

void send_answer(const webshell::Responder& responder, Answer&& answer);

// The error text for a command that failed by throwing.
std::string internal_error_text(const std::exception_ptr& failure);

// Starts the body on the run time; its answer, or its exception as an error
// text, goes to the responder. The call is never left unanswered.
void start_command_task(webshell::Responder responder, asio::awaitable<Answer> body);

}  // namespace vantrel::commands
