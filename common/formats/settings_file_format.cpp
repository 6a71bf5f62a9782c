// The bytes of color.dat, both ways.
#include <cmath>
#include <vector>

#include "common/formats/settings_file.h"
#include "common/formats/text_lines.h"
#include "common/formats/text_number.h"

namespace kor9 {

int colour_rule(double colour_number) {
  const double whole = std::trunc(colour_number);
  // Written so that NaN fails the test too: only a value already inside the
  // range is ever converted to int.
  return whole >= 1 && whole <= 15 ? static_cast<int>(whole) : 7;
}

SettingsFile parse_settings_file(std::string_view bytes) {
  const std::vector<std::string> lines = text_file_lines(bytes);
  auto line = [&lines](std::size_t n) { return n <= lines.size() ? lines[n - 1] : std::string(); };
  SettingsFile settings;
  settings.colour = colour_rule(lines.empty() ? 0 : number_value(lines[0]));
  settings.modem_predial = line(2);
  settings.modem_postdial = line(3);
  settings.modem_setup = line(4);
  settings.reserved_line = line(5);
  settings.dial_code = line(6);
  return settings;
}

std::string settings_file_text(const SettingsFile& settings) {
  std::string text = text_file_number(settings.colour) + kLineEnd;
  for (const std::string* line : {&settings.modem_predial, &settings.modem_postdial, &settings.modem_setup,
                                  &settings.reserved_line, &settings.dial_code}) {
    text += *line + kLineEnd;
  }
  return text + kEndOfFile;
}

}  // namespace kor9
