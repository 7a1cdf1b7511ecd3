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

nlohmann::ordered_json script_output_json(rt::ExitOutput&& exited) {
  nlohmann::ordered_json answer = nlohmann::ordered_json::object();
  // The members sit in a vector that copies them when it grows (their keys
  // are constant, so they cannot be moved): room for all three up front keeps
  // a large output from being copied when the next member goes in.
  answer.get_ref<nlohmann::ordered_json::object_t&>().reserve(3);
  answer["exit_code"] = exited.exit_code;
  answer["stdout"] = into_text(std::move(exited.out));
  answer["stderr"] = into_text(std::move(exited.err));
  return answer;
}

}  // namespace vantrel::commands
