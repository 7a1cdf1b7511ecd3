#pragma once
// Steps that can fail return a value or the error text that tells the page
// what failed (base::Outcome). Only the command's last step turns it into the
// call's answer.

#include <base/outcome.hpp>

#include <nlohmann/json.hpp>

#include <type_traits>
#include <utility>

namespace vantrel::commands {

// What a command answers: a JSON value (members in the order they were
// written), or an error text.
using Answer = base::Outcome<nlohmann::ordered_json>;

// A value read with the sorting reader answers its members in key order.
template <class T>
requires std::is_same_v<std::decay_t<T>, nlohmann::json> Answer succeed(T&& value) {
  return nlohmann::ordered_json(std::forward<T>(value));
}

// A step's JSON outcome as the command's answer.
inline Answer answer_of(base::Outcome<nlohmann::json>&& outcome) {
  if (!outcome.ok()) return base::Fail{outcome.error()};
  return succeed(std::move(outcome).value());
}

}  // namespace vantrel::commands
