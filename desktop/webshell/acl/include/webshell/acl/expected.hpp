#pragma once
// A value, or the text that says why there is none. The access layer reports
// its failures as values, so nothing throws out of it.

#include <string>
#include <utility>
#include <variant>

namespace webshell::acl {

struct Failure {
  std::string message;
};

template <class T>
class Expected {
 public:
  // Converting on purpose: a function returns its value or its failure as is.
  Expected(T value) : state_(std::move(value)) {}            // NOLINT(google-explicit-constructor)
  Expected(Failure failure) : state_(std::move(failure)) {}  // NOLINT(google-explicit-constructor)

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace webshell::acl
