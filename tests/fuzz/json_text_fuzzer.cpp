// Feeds the JSON reader bytes of every shape, depth and length and checks
// what the application relies on: no crash whatever comes; a value only when
// the bytes are one JSON value with no NUL byte and no byte-order mark; and a
// value that survives the walks made over every answer (conversion to the
// ordered type, compact writing) and reads back as itself.

#include <json_text/one_value.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void broken(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", what,
               static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = json_text::parse_one_value(text);
  if (!parsed.value) {
    if (parsed.error.empty()) broken("a refusal without a message", text);
    return 0;
  }
  if (text.find('\0') != std::string_view::npos) broken("a NUL byte was accepted", text);
  if (text.starts_with("\xEF\xBB\xBF")) broken("a byte-order mark was accepted", text);
  const nlohmann::ordered_json ordered(*parsed.value);
  const std::string written = ordered.dump();
  auto again = json_text::parse_one_value(written);
  if (!again.value || *again.value != *parsed.value) broken("written differently", text);
  return 0;
}
