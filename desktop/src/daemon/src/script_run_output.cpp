#include "daemon/script_run_output.hpp"

#include "base/utf8.hpp"

#include <json_text/compact.hpp>

namespace vantrel::daemon {
namespace {

std::string into_text(std::string&& bytes) {
  if (!base::utf8_error(bytes)) return std::move(bytes);
  std::string text = base::decode_utf8_lossy(bytes);
  std::string().swap(bytes);  // the raw copy goes before the caller keeps the text
  return text;
}

}  // namespace

ScriptRunOutput to_script_run_output(runtime::ExitOutput&& exited) {
  return {exited.exit_code, into_text(std::move(exited.out)), into_text(std::move(exited.err))};
}

RunOutcome to_run_outcome(runtime::RunResult&& run, const FailedStepPrefixes& prefixes) {
  const auto failed = [](std::string_view prefix, const std::error_code& reason) {
    return base::Fail{std::string(prefix) + reason.message()};
  };
  if (run.spawn_error) return failed(prefixes.spawn, run.spawn_error);
  if (run.write_error) return failed(prefixes.write, run.write_error);
  if (run.wait_error) return failed(prefixes.wait, run.wait_error);
  return to_script_run_output(std::move(run.output));
}

nlohmann::ordered_json script_run_output_json(ScriptRunOutput output) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // The members sit in a vector that copies them when it grows (their keys
  // are constant, so they cannot be moved): room for all three up front keeps
  // a large output from being copied when the next member goes in.
  json.get_ref<nlohmann::ordered_json::object_t&>().reserve(3);
  json["exit_code"] = output.exit_code;
  json["stdout"] = std::move(output.stdout_text);
  json["stderr"] = std::move(output.stderr_text);
  return json;
}

std::string serialize_script_run_output(const ScriptRunOutput& output) {
  return json_text::compact(script_run_output_json(output));
}

}  // namespace vantrel::daemon
