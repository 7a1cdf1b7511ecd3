#include "component_compiler.hpp"

namespace webshell::acl {
namespace {

// "." in the standard's regular expressions: any character but a line end.
ByteSet full_wildcard_bytes() {
  return any_byte().reset('\n').reset('\r');
}

ByteSet segment_bytes(const ComponentOptions& options) {
  ByteSet bytes = any_byte();
  if (options.delimiter) bytes.reset(static_cast<unsigned char>(options.delimiter));
  return bytes;
}

base::Outcome<bool> add_part(const Part& part, const ComponentOptions& options,
                             SequenceMatcher& matcher) {
  if (part.modifier != PartModifier::none) return base::Fail{"modifiers are not supported"};
  switch (part.type) {
    case PartType::fixed_text:
      matcher.add_literal(part.value);
      return true;
    case PartType::regexp:
      return base::Fail{"regular expression groups are not supported"};
    case PartType::segment_wildcard:
      matcher.add_literal(part.prefix);
      matcher.add_once(segment_bytes(options));
      matcher.add_repeated(segment_bytes(options));
      matcher.add_literal(part.suffix);
      return true;
    case PartType::full_wildcard:
      matcher.add_literal(part.prefix);
      matcher.add_repeated(full_wildcard_bytes());
      matcher.add_literal(part.suffix);
      return true;
  }
  return base::Fail{"unknown part"};
}

}  // namespace

base::Outcome<SequenceMatcher> compile_component(std::string_view pattern,
                                                 const ComponentOptions& options, Encoder encode) {
  auto parts = parse_pattern_string(pattern, options, encode);
  if (!parts) return base::Fail{parts.error()};
  SequenceMatcher matcher;
  for (const Part& part : parts.value()) {
    auto added = add_part(part, options, matcher);
    if (!added) return base::Fail{added.error()};
  }
  return matcher;
}

}  // namespace webshell::acl
