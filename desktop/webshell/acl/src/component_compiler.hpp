#pragma once
// One URL pattern component compiled to a matcher. Fixed text, named
// segments (":name", which stop at the component's delimiter) and "*" are
// supported, with their prefixes and suffixes; custom regular expressions and
// the "?", "*" and "+" modifiers are refused, so a pattern either means what
// the standard says or does not compile.

#include "base/outcome.hpp"
#include "webshell/acl/sequence_matcher.hpp"

#include "pattern_parser.hpp"

#include <string_view>

namespace webshell::acl {

base::Outcome<SequenceMatcher> compile_component(std::string_view pattern,
                                                 const ComponentOptions& options, Encoder encode);

}  // namespace webshell::acl
