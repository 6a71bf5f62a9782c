/*
 * Turns the arguments into a Kor9csvCommand in one pass from left to right that ends at the first
 * problem. Options with a value go to take_value(), other options to take_flag(), and the rest are
 * files; both functions write into the command and return an empty string on success. The caller
 * must have checked that the first argument is export or import, since whatever is not import is
 * treated as export here.
 */
#include "csv/kor9csv_options.h"

#include <string_view>

#include "platform/cp437.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

std::string quoted(std::string_view argument) { return "'" + shown_text(argument) + "'"; }

// With auto, the comma is a placeholder until the header is read. from_header is set on each call,
// so a later --delimiter=';' undoes an earlier auto.
std::optional<ValueSeparator> delimiter_named(std::string_view value, bool& from_header) {
  from_header = value == "auto";
  if (from_header) return ValueSeparator::comma;
  // The second form is a backslash and a t as typed. Values may be quoted here, which --tsv does
  // not allow.
  if (value == "tab" || value == "\\t") return ValueSeparator{'\t', true};
  // The size is in bytes, so a character that takes two in UTF-8 is refused, as is an empty value.
  if (value.size() != 1 || value[0] == '"' || value[0] == '\r' || value[0] == '\n') return std::nullopt;
  return ValueSeparator{value[0], true};
}

// Takes the value of an import's option; the problem when it is no value
// of the option.
std::string take_value(std::string_view option, const std::string& value, ImportSource& source) {
  PcConversion& conversion = source.conversion;
  if (option == "--encoding") {
    const std::optional<TextEncoding> encoding = encoding_named(value);
    if (!encoding)
      return "unknown encoding " + quoted(value) + " (utf-8, cp1252, latin1, iso-8859-15 or cp437)";
    conversion.encoding = *encoding;
  } else if (option == "--replace") {
    const std::optional<std::string> pc = utf8_to_cp437(value);
    // The size is taken after conversion: é is two bytes in UTF-8 but one in the PC set, so it
    // passes.
    if (!pc || pc->size() != 1)
      return "--replace " + quoted(value) + ": not one character of the PC character set";
    conversion.replacement = pc->front();
  } else if (option == "--delimiter") {
    const std::optional<ValueSeparator> separator = delimiter_named(value, source.separator_from_header);
    if (!separator)
      return "--delimiter " + quoted(value) +
             ": one byte (, ; | and the like, tab) or auto; not a quote or a line end";
    source.separator = *separator;
  } else {
    // What is left is --join-lines; an option added to takes_value() needs its own branch above.
    std::optional<std::string> pc = utf8_to_cp437(value);
    if (!pc) return "--join-lines " + quoted(value) + ": not text of the PC character set";
    conversion.join_lines = std::move(pc);
  }
  return {};
}

// Takes an option of command; the problem when it is none of its options.
std::string take_flag(std::string_view option, Kor9csvCommand& command) {
  const bool import = command.import;
  ImportSource& source = command.import_source;
  if (option == "--tsv") {
    command.export_options.separator = source.separator = ValueSeparator::tab;
  } else if (option == "--skip-blank" && !import) {
    command.export_options.skip_blank = true;
  } else if (option == "--allow-missing" && import) {
    source.allow_missing = true;
  } else if (option == "--ignore-unknown" && import) {
    source.ignore_unknown = true;
  } else if (option == "--substitute" && import) {
    source.conversion.substitute = true;
  } else {
    return "unknown option " + quoted(option) + " for " + (import ? "import" : "export");
  }
  return {};
}

bool takes_value(std::string_view option) {
  return option == "--encoding" || option == "--replace" || option == "--delimiter" ||
         option == "--join-lines";
}

}  // namespace

std::optional<Kor9csvCommand> parse_kor9csv_command(const std::vector<std::string>& arguments,
                                                    std::string& problem) {
  Kor9csvCommand command;
  command.import = arguments.front() == "import";
  bool tsv = false;
  bool delimiter = false;
  for (std::size_t i = 1; i < arguments.size() && problem.empty(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" is a file name, which an import reads as standard input.
    if (argument.size() < 2 || argument[0] != '-') {
      command.files.push_back(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string option = argument.substr(0, equals);
    if (!command.import || !takes_value(option)) {
      // An argument with "=" is passed whole, so --tsv=x matches no flag and is refused.
      problem = equals == std::string::npos ? take_flag(option, command) : take_flag(argument, command);
      tsv = tsv || option == "--tsv";
      continue;
    }
    if (equals == std::string::npos && i + 1 == arguments.size()) {
      problem = option + " takes a value";
      break;
    }
    // The next argument is taken whatever it starts with, so "--replace -" gives a hyphen.
    problem = take_value(option, equals == std::string::npos ? arguments[++i] : argument.substr(equals + 1),
                         command.import_source);
    delimiter = delimiter || option == "--delimiter";
  }
  // Both options set the import's separator, so without this check the later one would win
  // silently.
  if (problem.empty() && tsv && delimiter) problem = "--tsv or --delimiter, not both";
  if (!problem.empty()) return std::nullopt;
  return command;
}

}  // namespace kor9
