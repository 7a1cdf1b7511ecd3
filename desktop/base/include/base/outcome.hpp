#pragma once
// The result of an operation whose failure is an expected answer, not an
// exception: either a value or an error text that callers hand on as they are.
// Nothing throws out of the layers that use it.

#include <string>
#include <utility>
#include <variant>

namespace base {

// A failure that becomes the Outcome of whatever type a step returns, so a
// step can write `return Fail{"open: ..."};`.
struct Fail {
  std::string text;
};

template <class T>
class Outcome {
 public:
  // co_spawn wants a default-constructible result: a success holding T{}.
  Outcome() = default;
  // Converting on purpose: a function returns its value or its failure as is.
  // NOLINTNEXTLINE(google-explicit-constructor)
  Outcome(T value) : held_(std::in_place_index<0>, std::move(value)) {}
  // NOLINTNEXTLINE(google-explicit-constructor)
  Outcome(Fail failure) : held_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only on ok().
  T& value() & { return std::get<0>(held_); }
  const T& value() const& { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  // Only on !ok().
  const std::string& error() const { return std::get<1>(held_).text; }

 private:
  std::variant<T, Fail> held_;
};

}  // namespace base
