#pragma once
// The application's native commands in one table: the dispatcher looks a
// call's name up in it, and the application's permission manifest grants
// exactly its names. Each row holds the name as pages invoke it, whether the
// command runs in place or as a task, and the handler that runs it.

#include <webshell/invoke.hpp>

#include <span>
#include <string_view>

namespace vantrel::commands {

enum class CommandKind {
  in_place,  // runs on the calling thread and answers before its handler returns
  task,      // one task per call on the run time, which answers when it finishes
};

// Runs the command for the call and answers it, now or from its task. What
// the command throws becomes the call's error text; nothing escapes.
using CommandHandler = void (*)(webshell::InvokeCall&& call);

struct AppCommand {
  std::string_view name;
  CommandKind kind;
  CommandHandler handler;
};

// The eighteen commands, in byte order of their names.
std::span<const AppCommand> app_commands();

// The row whose name is `name` byte for byte, or null.
const AppCommand* find_app_command(std::string_view name);

}  // namespace vantrel::commands
