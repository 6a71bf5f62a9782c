/*
 * Turns the argument list of a kor9 table into a TableArguments, or into a refusal with a message
 * for the user. Each argument is first classed as key=value or as the data file's path, then
 * stripped of its quotes, so quoting decides the class. The order of arguments is free, the first
 * problem found ends the parse, and a repeated key keeps its last value.
 */
#include "sqlite/table_arguments.h"

#include <string>

#include "platform/shown_text.h"

namespace kor9 {

namespace {

using Result = ReadResult<TableArguments>;

// The text of a quoted SQL literal ('it''s' is it's), or the text itself
// with its surrounding blanks dropped.
std::string unquoted(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // A lone quote is its own front and back, hence the size test. Unmatched quotes stay in the
  // text.
  if (text.size() < 2 || (text.front() != '\'' && text.front() != '"') || text.back() != text.front())
    return std::string(text);
  const char quote = text.front();
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    out += text[i];
    // Skips the second of a doubled quote. The loop's bound keeps i + 1 on the closing quote at
    // the latest.
    if (text[i] == quote && text[i + 1] == quote) ++i;
  }
  return out;
}

// A yes or no argument's value into flag, or why it is neither.
std::string read_yes_no(const std::string& key, const std::string& value, bool& flag) {
  // The match is exact: YES or an empty value is refused, and flag keeps its default.
  if (value != "yes" && value != "no") return key + " is yes or no, not '" + shown_text(value) + "'";
  flag = value == "yes";
  return {};
}

}  // namespace

ReadResult<TableArguments> parse_table_arguments(const std::vector<std::string_view>& arguments) {
  TableArguments parsed;
  bool have_data_file = false;
  for (const std::string_view argument : arguments) {
    // key=value: a bare word and an equals sign first. A path is quoted, or
    // holds a character no key does.
    const std::size_t start = argument.find_first_not_of(' ');
    const std::size_t equals = argument.find('=');
    // For an all-blank argument start and end are both npos, so neither the loop nor the option
    // test reads it, and it ends as an empty path.
    std::size_t end = start;
    while (end < argument.size() && argument[end] >= 'a' && argument[end] <= 'z') ++end;
    // screen = 'a=b' is an option with value a=b; 'x=y.ADA' is a path, since its quote stops the
    // key at once.
    const bool option =
        equals != std::string_view::npos && end > start && argument.find_first_not_of(' ', end) == equals;
    const std::string key = option ? std::string(argument.substr(start, end - start)) : std::string();
    const std::string whole = unquoted(argument);
    if (option) {
      const std::string value = unquoted(argument.substr(equals + 1));
      if (key == "screen") {
        parsed.screen = value;
      } else if (key == "conf") {
        parsed.conf = value;
      } else if (key == "trim" || key == "truncate" || key == "substitute") {
        bool& flag = key == "trim" ? parsed.trim : key == "truncate" ? parsed.truncate : parsed.substitute;
        const std::string problem = read_yes_no(key, value, flag);
        if (!problem.empty()) return Result::refuse(problem);
      } else {
        // The key holds only a to z, so it needs no shown_text.
        return Result::refuse("unknown argument '" + key +
                              "' (the data file's path, screen=, conf=, trim=, truncate=, substitute=)");
      }
      continue;
    }
    if (have_data_file)
      return Result::refuse("one data file a table: '" + shown_text(whole) + "' is a second");
    if (whole.empty()) return Result::refuse("an empty path for the data file");
    parsed.data_file = whole;
    have_data_file = true;
  }
  if (!have_data_file)
    return Result::refuse("no data file: USING kor9('A/CONTACTS.ADA') names the data file's path");
  return Result::accept(std::move(parsed));
}

}  // namespace kor9
