/*
 * Splits bytes into rows with one forward cursor, at_, which next() shares with quoted_value() and
 * plain_value(). The first byte of a value decides which of the two reads it, and the byte where
 * it stopped decides between another value, the row's end and a fault. Line ends inside quotes are
 * counted too, so the line numbers in messages stay those of the text.
 */
#include "csv/csv_reader.h"

namespace kor9 {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::string_view bytes, ValueSeparator separator)
    : bytes_(bytes), separator_(separator.byte), quoting_(separator.quoting) {
  if (bytes_.substr(0, byte_order_mark.size()) == byte_order_mark) at_ = byte_order_mark.size();
}

// Moving at_ to the end makes a later next() return false as well; a non-empty problem_ tells this
// from a plain end.
bool CsvReader::fail(std::string problem) {
  problem_ = "line " + std::to_string(line_) + ": " + std::move(problem);
  at_ = bytes_.size();
  return false;
}

// From just after the opening quote to just after the closing one.
bool CsvReader::quoted_value(std::string& value) {
  const int opened_on = line_;
  for (;;) {
    const std::size_t quote = bytes_.find('"', at_);
    if (quote == std::string_view::npos) {
      // The message names the line where the quote opened.
      line_ = opened_on;
      return fail("a quoted value is not closed");
    }
    const std::string_view part = bytes_.substr(at_, quote - at_);
    for (const char c : part) line_ += c == '\n';
    value.append(part);
    at_ = quote + 1;
    if (at_ < bytes_.size() && bytes_[at_] == '"') {
      value += '"';
      ++at_;
      continue;
    }
    return true;
  }
}

void CsvReader::plain_value(std::string& value) {
  std::size_t end = at_;
  while (end < bytes_.size() && bytes_[end] != separator_ && bytes_[end] != '\n') ++end;
  std::size_t value_end = end;
  // A CR is dropped when LF follows it directly; at the end of the bytes or inside a value it
  // stays.
  if (end < bytes_.size() && bytes_[end] == '\n' && value_end > at_ && bytes_[value_end - 1] == '\r')
    --value_end;
  value.append(bytes_.substr(at_, value_end - at_));
  at_ = value_end;
}

bool CsvReader::next(std::vector<std::string>& values) {
  // The row's strings are used again, so a long file is read without a
  // new allocation for every value.
  std::size_t count = 0;
  const auto next_value = [&]() -> std::string& {
    if (count == values.size()) values.emplace_back();
    std::string& value = values[count++];
    value.clear();
    return value;
  };
  const auto done = [&](bool row) {
    values.resize(count);
    return row;
  };
  if (at_ >= bytes_.size()) return done(false);
  row_line_ = line_;
  for (;;) {
    std::string& value = next_value();
    if (quoting_ && bytes_[at_] == '"') {
      ++at_;
      if (!quoted_value(value)) return done(false);
    } else {
      plain_value(value);
    }
    // What may follow a value: a separator, the row's end, the bytes' end.
    if (at_ >= bytes_.size()) return done(true);
    const char c = bytes_[at_];
    if (c == separator_) {
      ++at_;
      // A separator as the last byte still opens one more, empty value: "a,b," gives three.
      if (at_ >= bytes_.size()) {
        next_value();
        return done(true);
      }
      continue;
    }
    if (c == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n') ++at_;
    if (bytes_[at_] == '\n') {
      ++at_;
      ++line_;
      return done(true);
    }
    return done(fail("text after the closing quote of a value"));
  }
}

}  // namespace kor9
