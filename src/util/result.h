// The outcome of a fallible call: its value, or the error that says why there is none.
// Every fallible call of the core answers this way (see the README's error rules), so a
// caller never has to guess whether false, nullopt or an empty text meant a failure.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace gamelogin {

// The usual error: one line for the log saying what failed and why, for example
// "cannot write /a/b: No space left on device".
struct Failure {
  std::string Reason;
};

template <typename T, typename E = Failure>
class [[nodiscard]] Result {
 public:
  Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return outcome_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Only when Ok().
  const T& Value() const& { return std::get<0>(outcome_); }
  T&& Value() && { return std::get<0>(std::move(outcome_)); }
  const T& operator*() const& { return Value(); }
  const T* operator->() const { return &Value(); }

  // Only when !Ok().
  const E& Error() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, E> outcome_;
};

// A call with no value to give: success (a default-made Result), or the error.
template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)), ok_(false) {}

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }

  // Only when !Ok().
  const E& Error() const { return error_; }

 private:
  E error_{};
  bool ok_ = true;
};

}  // namespace gamelogin
