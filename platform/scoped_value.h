#pragma once
// Gives a variable a value for as long as the guard lives and puts the old
// value back when it goes, however the scope is left.
#include <utility>

namespace kor9 {

template <typename T>
class [[nodiscard]] ScopedValue {
 public:
  ScopedValue(T& place, T value) : place_(place), saved_(std::exchange(place, std::move(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { place_ = std::move(saved_); }

 private:
  T& place_;
  T saved_;
};

}  // namespace kor9
