#pragma once
// The result of an operation whose failure is an expected answer, not an
// exception: either a value or an error text that callers hand on as they are
// ("spawn launchctl: ...", "daemon control: timeout").

#include <string>
#include <utility>
#include <variant>

namespace vantrel::daemon {

template <class T>
class Outcome {
 public:
  // co_spawn wants a default-constructible result: a success holding T{}.
  Outcome() = default;
  static Outcome success(T value) { return Outcome(std::in_place_index<0>, std::move(value)); }
  static Outcome failure(std::string error) {
    return Outcome(std::in_place_index<1>, Failure{std::move(error)});
  }

  bool ok() const { return held_.index() == 0; }
  // Only on ok().
  const T& value() const& { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  // Only on !ok().
  const std::string& error() const { return std::get<1>(held_).text; }

 private:
  struct Failure {
    std::string text;
  };
  template <std::size_t I, class V>
  Outcome(std::in_place_index_t<I> which, V&& v) : held_(which, std::forward<V>(v)) {}

  std::variant<T, Failure> held_;
};

}  // namespace vantrel::daemon
