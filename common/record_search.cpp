#include "common/record_search.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/dos_error.h"

namespace kor9 {

namespace {

// How common a byte is in records of names, addresses and numbers: the
// search looks for the needle's least common byte, whose hits are fewest.
int commonness(unsigned char c) {
  static constexpr std::string_view by_frequency = "etaoinsrhldcumfpgwybvkxjqz";
  if (c == ' ') return 255;
  if (c >= 'a' && c <= 'z') return 230 - 3 * static_cast<int>(by_frequency.find(static_cast<char>(c)));
  if (c >= '0' && c <= '9') return 150;
  if (c >= 'A' && c <= 'Z') {
    return 140 - 2 * static_cast<int>(by_frequency.find(static_cast<char>(c - 'A' + 'a')));
  }
  if (c == '.' || c == ',' || c == '-') return 120;
  return 50;
}

std::size_t rarest_position(std::string_view needle) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < needle.size(); ++i) {
    if (commonness(static_cast<unsigned char>(needle[i])) <
        commonness(static_cast<unsigned char>(needle[best]))) {
      best = i;
    }
  }
  return best;
}

}  // namespace

SearchSpan field_span(std::size_t offset, std::size_t width) { return {offset, offset + width}; }

SearchSpan whole_record_span(std::size_t record_length) {
  return {0, record_length > 0 ? record_length - 1 : 0};
}

std::size_t find_text(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return 0;
  if (needle.size() > haystack.size()) return std::string_view::npos;
  const std::size_t k = rarest_position(needle);
  const char rare = needle[k];
  const std::size_t last_start = haystack.size() - needle.size();
  // memchr on the rare byte is far faster than any byte-wise scan while that
  // byte is rare in the data; when it turns out common (a text of blanks, say)
  // the scan goes over to Horspool's skipping, which never degrades.
  std::size_t misses = 0;
  std::size_t from = k;
  while (true) {
    const std::size_t at = haystack.find(rare, from);
    if (at == std::string_view::npos || at - k > last_start) return std::string_view::npos;
    const std::size_t start = at - k;
    if (std::memcmp(haystack.data() + start, needle.data(), needle.size()) == 0) return start;
    from = at + 1;
    if (++misses > 64 + from / 16) break;
  }
  const std::size_t resume = from - k;
  const auto found = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(resume), haystack.end(),
                                 std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
  return found == haystack.end() ? std::string_view::npos
                                 : static_cast<std::size_t>(found - haystack.begin());
}

RecordFinder::RecordFinder(DataFileReader& file) : file_(file) {}

DosStatus RecordFinder::find(int first, int last, SearchSpan span, std::string_view text, int& found) {
  found = 0;
  first = std::max(first, 1);
  if (first > last || file_.record_length() < 1) return dos::ok;
  if (text.empty()) {
    found = first;
    return dos::ok;
  }
  const auto length = static_cast<std::size_t>(file_.record_length());
  span.end = std::min(span.end, length);
  if (span.begin >= span.end || span.end - span.begin < text.size()) return dos::ok;

  return file_.for_each_block(first, last, [&](int record, int, std::string_view block) {
    std::size_t pos = span.begin;
    while (pos < block.size()) {
      const std::size_t hit = find_text(block.substr(pos), text);
      if (hit == std::string_view::npos) break;
      const std::size_t at = pos + hit;
      const std::size_t index = at / length;
      const std::size_t offset = at % length;
      if (offset < span.begin) {
        pos = index * length + span.begin;
      } else if (offset + text.size() <= span.end) {
        found = record + static_cast<int>(index);
        return false;
      } else {
        // Every later occurrence in this record starts later and so also
        // runs past the span.
        pos = (index + 1) * length + span.begin;
      }
    }
    return true;
  });
}

}  // namespace kor9
