#include "daemon/script_run_output.hpp"

#include "compact_json.hpp"
#include "daemon/text.hpp"

namespace vantrel::daemon {

ScriptRunOutput to_script_run_output(const rt::ExitOutput& exited) {
  return {exited.exit_code, decode_utf8_lossy(exited.out), decode_utf8_lossy(exited.err)};
}

nlohmann::ordered_json script_run_output_json(const ScriptRunOutput& output) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["exit_code"] = output.exit_code;
  json["stdout"] = output.stdout_text;
  json["stderr"] = output.stderr_text;
  return json;
}

std::string serialize_script_run_output(const ScriptRunOutput& output) {
  return compact_json(script_run_output_json(output));
}

}  // namespace vantrel::daemon
