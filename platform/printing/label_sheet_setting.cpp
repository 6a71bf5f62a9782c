/*
 * Turns the text of the two label settings into measures in inches, or into nothing when a part is
 * malformed or out of range. label_sheet tries the named sheets first, then splits the value into
 * words, reads each pair through count_pair or measure_pair, and lets fits judge the finished
 * sheet. label_offset shares only inches with it. No state is kept between calls.
 */
#include "platform/printing/label_sheet_setting.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

namespace kor9 {

namespace {

// Measures in millimetres come out a hair off in inches.
constexpr double tolerance = 1e-6;

// The sheets most people buy.
std::optional<LabelSheet> known_sheet(std::string_view name) {
  // Named sheets are returned without passing through fits, so their numbers must fit as written:
  // the right edge here is 0.1875 + 2 * 2.75 + 2.625 = 8.3125 of 8.5 inches, the bottom 0.5 + 9 *
  // 1 + 1 = 10.5 of 11.
  if (name == "letter-30") return LabelSheet{"", Paper::letter, 3, 10, 2.625, 1, 0.1875, 0.5, 2.75, 1};
  constexpr double mm = 1 / mm_per_inch;
  if (name == "a4-21")
    return LabelSheet{"", Paper::a4, 3, 7, 63.5 * mm, 38.1 * mm, 7.2 * mm, 15.15 * mm, 66 * mm, 38.1 * mm};
  return std::nullopt;
}

// A measure: a number of inches, or of millimetres with "mm" after it
// ("in" after it is inches too). unit_of_pair is the unit when it has none.
std::optional<double> inches(std::string_view text, std::string_view unit_of_pair = {}) {
  std::string_view unit = unit_of_pair;
  // A unit written on the number itself wins over unit_of_pair.
  if (text.ends_with("mm") || text.ends_with("in")) {
    unit = text.substr(text.size() - 2);
    text.remove_suffix(2);
  }
  double n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character it cannot use, so the end must be checked too: "2.5cm"
  // reads 2.5 and is refused for its rest.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return unit == "mm" ? n / mm_per_inch : n;
}

// Two measures AxB; a unit after B alone is A's unit too.
std::optional<std::pair<double, double>> measure_pair(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::string_view second = text.substr(x + 1);
  // Only "mm" needs handing back to A, as a bare number is inches already: "66x38.1mm" is
  // millimetres twice, while "66mmx1" leaves B in inches.
  const std::string_view unit = second.ends_with("mm") ? "mm" : "";
  const auto a = inches(text.substr(0, x), unit);
  const auto b = inches(second);
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

// Two whole numbers AxB, from 1 to 100.
std::optional<std::pair<int, int>> count_pair(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int counts[2] = {0, 0};
  const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int i = 0; i < 2; ++i) {
    const auto [end, ec] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), counts[i]);
    // At least 1 keeps page_place from dividing by zero; at most 100 keeps its across * down
    // within an int.
    if (ec != std::errc{} || end != parts[i].data() + parts[i].size() || counts[i] < 1 || counts[i] > 100)
      return std::nullopt;
  }
  return std::pair{counts[0], counts[1]};
}

// The words of the value, blanks around an "x" taken out ("3 x 10" is 3x10).
std::vector<std::string> words_of(std::string_view value) {
  std::vector<std::string> words;
  for (std::size_t start = value.find_first_not_of(" \t"); start != std::string_view::npos;) {
    const std::size_t end = std::min(value.find_first_of(" \t", start), value.size());
    const std::string_view word = value.substr(start, end - start);
    // "3 x 10" grows in one entry: "x" joins "3" because it starts with x, then "10" joins "3x"
    // because that ends with x.
    if (!words.empty() && (words.back().ends_with('x') || word.starts_with('x'))) {
      words.back() += word;
    } else {
      words.emplace_back(word);
    }
    start = value.find_first_not_of(" \t", end);
  }
  return words;
}

// Whether the labels are apart from each other and on the paper.
bool fits(const LabelSheet& s) {
  const PaperSize paper = paper_size(s.paper);
  // Each test states what must hold, so a NaN, which from_chars accepts as "nan", fails them.
  const bool sizes = s.width > 0 && s.height > 0 && s.left >= 0 && s.top >= 0;
  const bool apart = s.pitch_across + tolerance >= s.width && s.pitch_down + tolerance >= s.height;
  // The last label's far edge is enough, since no pitch is negative once sizes and apart hold.
  const double right = s.left + (s.across - 1) * s.pitch_across + s.width;
  const double bottom = s.top + (s.down - 1) * s.pitch_down + s.height;
  return sizes && apart && right <= paper.width + tolerance && bottom <= paper.height + tolerance;
}

}  // namespace

std::optional<LabelSheet> label_sheet(std::string_view value) {
  if (std::optional<LabelSheet> known = known_sheet(value)) return known;
  const std::vector<std::string> words = words_of(value);
  if (words.size() != 4 && words.size() != 5) return std::nullopt;
  LabelSheet sheet;
  if (words[0] != "letter" && words[0] != "a4") return std::nullopt;
  sheet.paper = words[0] == "a4" ? Paper::a4 : Paper::letter;
  const auto counts = count_pair(words[1]);
  const auto size = measure_pair(words[2]);
  const auto corner = measure_pair(words[3]);
  // Without a fifth word the labels touch: the pitch is the label's own size, which fits accepts
  // as apart.
  const auto pitch = words.size() == 5 ? measure_pair(words[4]) : size;
  if (!counts || !size || !corner || !pitch) return std::nullopt;
  std::tie(sheet.across, sheet.down) = *counts;
  std::tie(sheet.width, sheet.height) = *size;
  std::tie(sheet.left, sheet.top) = *corner;
  std::tie(sheet.pitch_across, sheet.pitch_down) = *pitch;
  if (!fits(sheet)) return std::nullopt;
  return sheet;
}

std::optional<std::pair<double, double>> label_offset(std::string_view value) {
  const auto comma = value.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto trimmed = [](std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
  };
  // Each half carries its own unit: "2mm,0.1" is 2 millimetres right and 0.1 inch down. An empty
  // half is refused by inches.
  const auto right = inches(trimmed(value.substr(0, comma)));
  const auto down = inches(trimmed(value.substr(comma + 1)));
  const auto within_an_inch = [](double n) { return n >= -1 - tolerance && n <= 1 + tolerance; };
  if (!right || !down || !within_an_inch(*right) || !within_an_inch(*down)) return std::nullopt;
  return std::pair{*right, *down};
}

}  // namespace kor9
