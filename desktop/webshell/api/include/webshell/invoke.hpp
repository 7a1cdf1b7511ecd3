#pragma once
// One call from a page script to native code, as webshell delivers it to the
// application's invoke handler after the access check has admitted it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace webshell {

class AppHandle;

// Answers keep the key order their producer gave them: some answers are
// records whose members come in a fixed order.
using Json = nlohmann::ordered_json;

// The call's one-shot answer channel. It may be moved into a task and used
// from any thread; only the first answer reaches the page, later ones are
// dropped. Dropping every copy unanswered leaves the page's promise pending,
// so a handler that takes a call must answer it.
class Responder {
 public:
  using Sink = std::function<void(bool ok, Json value)>;
  Responder() = default;
  explicit Responder(Sink sink);

  void resolve(Json value) const { answer(true, std::move(value)); }
  void reject(Json error) const { answer(false, std::move(error)); }
  bool answered() const;

 private:
  void answer(bool ok, Json value) const;
  struct State;
  std::shared_ptr<State> state_;
};

using RawBytes = std::vector<std::uint8_t>;

struct InvokeCall {
  std::string command;
  // As a rule a JSON object of named arguments; the bridge can carry raw bytes instead.
  std::variant<nlohmann::json, RawBytes> payload;
  std::string window_label;
  std::string webview_label;
  std::shared_ptr<AppHandle> app;  // the application, reached through the calling webview
  Responder responder;
};

// Returns true when the handler took the call (and answers it, now or later);
// false leaves the call to webshell, which answers "Command {} not found".
using InvokeHandler = std::function<bool(InvokeCall&& call)>;

}  // namespace webshell
