// Reading the modem setup text.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "platform/core/setting_text.h"
#include "platform/serial.h"

namespace kor9 {

namespace {

// Waits go up to 99999 milliseconds.
constexpr std::size_t longest_wait_digits = 5;
// At most 9999999, which fits an int, so the length check in digits already rules out overflow.
constexpr std::size_t longest_speed_digits = 7;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Splits at the commas and keeps empty items, so positions hold: "9600,,8,1" gives four items, the
// second empty. Even an empty text gives one item.
std::vector<std::string> items_of(std::string_view text) {
  std::vector<std::string> items;
  for (;;) {
    const std::size_t comma = text.find(',');
    items.push_back(lowercase(trimmed(text.substr(0, comma))));
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

// A whole number of 1 to max_digits digits and nothing else: no sign.
std::optional<int> digits(std::string_view s, std::size_t max_digits) {
  // The length is checked first, then the characters, because from_chars alone would accept a
  // minus sign.
  if (s.empty() || s.size() > max_digits) return std::nullopt;
  if (!std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// cs, ds or cd with its wait; no number is no wait.
bool take_wait(std::string_view item, std::string_view name, int& wait) {
  // "cs500" sets the wait to 500 and "cs" sets it to 0, while "csx" is refused. The wait is
  // changed only when the item is taken.
  if (!item.starts_with(name)) return false;
  item.remove_prefix(name.size());
  if (item.empty()) {
    wait = 0;
    return true;
  }
  const std::optional<int> ms = digits(item, longest_wait_digits);
  if (!ms) return false;
  wait = *ms;
  return true;
}

bool take_option(std::string_view item, SerialSetup& setup) {
  // The assignment is meant: it sets the option and returns true, so the item counts as taken.
  if (item == "rs") return setup.suppress_request_to_send = true;
  if (item == "lf") return setup.line_feed_after_return = true;
  if (item == "pe") return setup.parity_check = true;
  return take_wait(item, "cs", setup.clear_to_send_ms) || take_wait(item, "ds", setup.data_set_ready_ms) ||
         take_wait(item, "cd", setup.carrier_detect_ms);
}

}  // namespace

// Takes text such as "com1:9600,n,8,1,cs500,lf". Speed, parity, data bits and stop bits must stand
// in this order; options follow in any order, and a wait given twice keeps its last value. One bad
// item refuses the whole text.
std::optional<SerialSetup> parse_serial_setup(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string port = lowercase(trimmed(text.substr(0, colon)));
  if (port != "com1" && port != "com2") return std::nullopt;
  const std::vector<std::string> items = items_of(text.substr(colon + 1));
  if (items.size() < 4) return std::nullopt;

  SerialSetup setup;
  setup.port = port == "com1" ? 1 : 2;
  const std::optional<int> speed = digits(items[0], longest_speed_digits);
  if (!speed || *speed < 1) return std::nullopt;
  setup.speed = *speed;
  // The size is tested first, so an empty item is never indexed.
  if (items[1].size() != 1 || std::string_view("neoms").find(items[1][0]) == std::string_view::npos) {
    return std::nullopt;
  }
  // Upper case, because parity_flags in the device code compares with 'E', 'O', 'M' and 'S'; 'N'
  // falls to its default, no parity.
  setup.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(items[1][0])));
  const std::optional<int> data_bits = digits(items[2], 1);
  // 4 is accepted as setup text, but opening a terminal device with it fails in character_size.
  if (!data_bits || *data_bits < 4 || *data_bits > 8) return std::nullopt;
  setup.data_bits = *data_bits;
  const std::optional<int> stop_bits = digits(items[3], 1);
  if (!stop_bits || (*stop_bits != 1 && *stop_bits != 2)) return std::nullopt;
  setup.stop_bits = *stop_bits;

  for (std::size_t i = 4; i < items.size(); ++i) {
    if (!take_option(items[i], setup)) return std::nullopt;
  }
  // Without Request To Send the modem never answers it with Clear To Send.
  if (setup.suppress_request_to_send) setup.clear_to_send_ms = 0;
  return setup;
}

}  // namespace kor9
