#include "sqlite/like_filter.h"

#include "sqlite/value_bytes.h"

namespace kor9 {

namespace {

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text matches pattern (folded): % any run of characters, _ one.
// After a mismatch the last % takes one more character, and the rest of
// the pattern is tried from there.
bool matches(std::string_view pattern, std::string_view text) {
  constexpr std::size_t none = std::string_view::npos;
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t after_percent = none;  // in the pattern
  std::size_t taken_to = 0;          // in the text, by that %
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '%') {
      after_percent = ++p;
      taken_to = t;
    } else if (p < pattern.size() && (pattern[p] == '_' || pattern[p] == folded(text[t]))) {
      ++p;
      ++t;
    } else if (after_percent != none) {
      p = after_percent;
      t = ++taken_to;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  return p == pattern.size();
}

}  // namespace

LikeFilter::LikeFilter(std::size_t column, std::string_view pattern, std::size_t most_bytes)
    : column_(column), judged_(pattern.size() <= most_bytes) {
  pattern = pattern.substr(0, pattern.find('\0'));
  judged_ = judged_ && printable_ascii(pattern.data(), pattern.size());
  if (judged_)
    for (const char c : pattern) pattern_ += folded(c);
}

bool LikeFilter::may_match(std::string_view value) const {
  return !judged_ || !printable_ascii(value.data(), value.size()) || matches(pattern_, value);
}

}  // namespace kor9
