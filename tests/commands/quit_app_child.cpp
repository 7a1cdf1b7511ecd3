// A process that calls quit_app, for the test that checks how it ends. Its
// application handle writes what it was asked into the file argv[1]; argv[2]
// is "window" or "no-window".

#include "support/fake_app.hpp"

#include <commands/dispatch.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace {

using vantrel::commands::testing::FakeApp;

void append(const std::string& file, const std::string& line) {
  std::ofstream(file, std::ios::app) << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string record = argv[1];
  auto app = std::make_shared<FakeApp>(std::string(argv[2]) == "window");
  app->record->on_event = [record](const std::string& event) { append(record, event); };
  webshell::Responder responder([record](bool, nlohmann::json) { append(record, "answered"); });
  webshell::InvokeCall call{"quit_app", nlohmann::json::object(), "main", "main", app, responder};
  vantrel::commands::dispatch_command(std::move(call));
  append(record, "returned");
  return 7;
}
