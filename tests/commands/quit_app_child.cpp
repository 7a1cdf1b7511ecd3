// A process that calls quit_app, for the test that checks how it ends. Its
// application handle writes what it was asked into the file argv[1]; argv[2]
// is "window" or "no-window".

#include "test_support/commands/command_app.hpp"

#include <commands/dispatch.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

void append(const std::string& file, const std::string& line) {
  std::ofstream(file, std::ios::app) << line << "\n";
}

// One line a request: its words, separated by blanks.
std::string line_of(const std::vector<std::string>& words) {
  std::string line;
  for (const auto& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string record = argv[1];
  auto app = vantrel::testing::command_app(std::string(argv[2]) == "window");
  app->log.on_add(
      [record](const std::vector<std::string>& words) { append(record, line_of(words)); });
  webshell::Responder responder([record](bool, nlohmann::json) { append(record, "answered"); });
  webshell::InvokeCall call{"quit_app", nlohmann::json::object(), "main", "main", app, responder};
  vantrel::commands::dispatch_command(std::move(call));
  append(record, "returned");
  return 7;
}
