#pragma once
// Steps that can fail return a value or the error text that tells the page
// what failed (daemon control's Outcome). Only the command's last step turns
// it into the call's answer.

#include <daemon/outcome.hpp>

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <utility>

namespace vantrel::commands {

using daemon::Outcome;

// What a command answers: a JSON value (members in the order they were
// written), or an error text.
using Answer = Outcome<nlohmann::ordered_json>;

// A failure that becomes an Outcome of whatever type the step returns, so a
// step can write `return Fail{"open: ..."};`.
struct Fail {
  std::string text;
  template <class T>
  operator Outcome<T>() && {  // NOLINT(google-explicit-constructor)
    return Outcome<T>::failure(std::move(text));
  }
};

template <class T>
requires(!std::is_same_v<std::decay_t<T>, nlohmann::json>) Outcome<std::decay_t<T>> succeed(
    T&& value) {
  return Outcome<std::decay_t<T>>::success(std::forward<T>(value));
}

// A value read with the sorting reader answers its members in key order.
template <class T>
requires std::is_same_v<std::decay_t<T>, nlohmann::json> Answer succeed(T&& value) {
  return Answer::success(nlohmann::ordered_json(std::forward<T>(value)));
}

// A step's JSON outcome as the command's answer.
inline Answer answer_of(Outcome<nlohmann::json>&& outcome) {
  if (!outcome.ok()) return Fail{outcome.error()};
  return succeed(std::move(outcome).value());
}

}  // namespace vantrel::commands
