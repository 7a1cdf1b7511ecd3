#include "commands/script_output.hpp"

#include <daemon/text.hpp>

#include <string>

namespace vantrel::commands {
namespace {

std::string into_text(std::string&& bytes) {
  if (!daemon::utf8_error(bytes)) return std::move(bytes);
  std::string text = daemon::decode_utf8_lossy(bytes);
  std::string().swap(bytes);  // the raw copy goes before the caller keeps the text
  return text;
}

}  // namespace

nlohmann::json script_output_json(rt::ExitOutput&& exited) {
  nlohmann::json answer = nlohmann::json::object();
  answer["exit_code"] = exited.exit_code;
  answer["stdout"] = into_text(std::move(exited.out));
  answer["stderr"] = into_text(std::move(exited.err));
  return answer;
}

}  // namespace vantrel::commands
