#pragma once
// The answer of a reader of outside bytes: a value, or the reason the bytes
// were refused. Readers never throw on bad input; the caller shows the reason
// or acts on the refusal in its own words.
#include <optional>
#include <string>
#include <utility>

namespace kor9 {

template <class T>
struct ReadResult {
  std::optional<T> value;
  std::string reason;  // empty when value holds

  static ReadResult accept(T v) { return ReadResult{std::move(v), {}}; }
  static ReadResult refuse(std::string why) { return ReadResult{std::nullopt, std::move(why)}; }
  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

}  // namespace kor9
