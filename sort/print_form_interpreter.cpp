#include "sort/print_form_interpreter.h"

#include <charconv>

#include "common/console.h"
#include "common/find_field.h"
#include "common/text.h"
#include "common/text_number.h"
#include "sort/print_number_format.h"

namespace kor9 {

namespace {

// Fields of these widths are numbers that can be summed.
bool summed(const ScreenField& field) { return field.width >= 1 && field.width <= 12; }

// Trailing blanks go, but a text that had characters keeps one.
void trim_keeping_one(std::string& text) {
  std::size_t n = text.size();
  while (n > 1 && text[n - 1] == ' ') --n;
  text.resize(n);
}

int floor_mod(int a, int b) {
  const int m = a % b;
  return m < 0 ? m + b : m;
}

int floor_div(int a, int b) { return (a - floor_mod(a, b)) / b; }

// The text after the first `skip` characters (empty when it is shorter).
std::string_view after(std::string_view text, std::size_t skip) {
  return text.size() > skip ? text.substr(skip) : std::string_view();
}

constexpr std::size_t kPauseTextLength = 60;
// Out files end their filling lines and the set-up text with CR LF, as out
// files always have, so that files made before and after stay comparable. On
// paper a filling line ends as a form line does and the set-up text has no
// line end: either would otherwise feed the paper a line that no counter
// knows of, and each page would start lower than the last.
constexpr std::string_view kOutFileLineEnd = "\r\n";

}  // namespace

PrintFormInterpreter::PrintFormInterpreter(PrintHost& host, std::vector<ScreenField> fields,
                                           PrintRunSettings settings)
    : host_(host), fields_(std::move(fields)), settings_(std::move(settings)) {}

void PrintFormInterpreter::reset_run() {
  records_printed_ = 1;
  running_count_ = 1;
  grand_totals_.fill(0);
  form_subtotals_.fill(0);
  break_ = Break::none;
  skip_all_ = false;
  form_in_progress_ = false;
  final_pass_ = false;
}

StepEnd PrintFormInterpreter::print_step(std::vector<std::string>& values) {
  final_pass_ = false;
  return step(values);
}

StepEnd PrintFormInterpreter::final_step(std::vector<std::string>& values) {
  final_pass_ = true;
  return step(values);
}

double PrintFormInterpreter::field_number(const std::string& value) {
  if (value.find(',') == std::string::npos) return number_value(value);
  number_.clear();
  for (const char c : value) {
    if (c != ',') number_ += c;
  }
  return number_value(number_);
}

void PrintFormInterpreter::read_numbers(const std::vector<std::string>& values) {
  const std::size_t n = std::min({fields_.size(), values.size(), record_numbers_.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (summed(fields_[i])) record_numbers_[i] = field_number(values[i]);
  }
  numbers_read_ = true;
}

void PrintFormInterpreter::add_to_totals(const std::vector<std::string>& values) {
  read_numbers(values);
  const std::size_t n = std::min({fields_.size(), values.size(), grand_totals_.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (!summed(fields_[i])) continue;
    grand_totals_[i] += record_numbers_[i];
    form_subtotals_[i] += record_numbers_[i];
  }
}

StepEnd PrintFormInterpreter::step(std::vector<std::string>& values) {
  if (values.size() < fields_.size()) values.resize(fields_.size());
  bool started_again = false;
  for (;;) {
    numbers_read_ = false;
    if (break_ == Break::watching && break_field_ >= 0 &&
        values[static_cast<std::size_t>(break_field_)] != break_value_) {
      // The record that changes the group is held back for a pass of its own.
      break_ = Break::pending;
    } else if (!final_pass_) {
      add_to_totals(values);
    }
    if (skip_all_ && !final_pass_) {
      count_record();
      form_in_progress_ = true;
      return StepEnd::done;
    }
    const bool resume = form_in_progress_;
    if (!resume) {
      if (const Flow flow = start_pass(values); flow != Flow::go) return to_step_end(flow);
    }
    switch (run_pass(values, resume)) {
      case PassEnd::returned:
        return StepEnd::done;
      case PassEnd::restart:
        return StepEnd::restart;
      case PassEnd::end_run:
        return StepEnd::end_run;
      case PassEnd::again:
        // A pass that began with the break pending and never came to its
        // ?BREAKON (the form changed on disk) would start again for ever.
        if (started_again) {
          break_ = Break::none;
          count_record();
          return StepEnd::done;
        }
        started_again = true;
        break;
    }
  }
}

StepEnd PrintFormInterpreter::to_step_end(Flow flow) {
  return flow == Flow::restart ? StepEnd::restart : flow == Flow::end_run ? StepEnd::end_run : StepEnd::done;
}

PrintFormInterpreter::Flow PrintFormInterpreter::start_pass(const std::vector<std::string>& values) {
  const PrintFormText* form = nullptr;
  if (host_.reopen_form(form) != 0 || form == nullptr || form->page_length < 1) return Flow::end_run;
  form_ = form;
  next_line_ = 0;
  line_counter_ = 1;
  form_start_count_ = records_printed_ - 1;
  full_mode_ = false;
  dollar_mode_ = true;
  no_return_ = false;
  subtotal_accumulator_ = 0;
  break_field_ = -1;
  break_value_.clear();
  line_.clear();
  scan_ = 0;
  last_reference_.clear();
  skip_all_ = false;
  // The subtotals count from the record that starts the pass.
  if (!numbers_read_) read_numbers(values);
  const std::size_t n = std::min({fields_.size(), values.size(), form_subtotals_.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (summed(fields_[i])) form_subtotals_[i] = record_numbers_[i];
  }
  if (settings_.printer_setup.empty()) return Flow::go;
  output_.assign(settings_.printer_setup);
  if (settings_.to_out_file) output_.append(kOutFileLineEnd);
  return write_line_retrying();
}

PrintFormInterpreter::Flow PrintFormInterpreter::write_line_retrying() {
  for (;;) {
    const int error = host_.write(output_);
    if (error == 0) return Flow::go;
    // A printer that is off or out of paper is put right while the message
    // waits; the poll lets the user give up on one that never comes back.
    if (error != 25 && error != 27) return Flow::end_run;
    if (const Flow flow = controls(); flow != Flow::go) return flow;
  }
}

PrintFormInterpreter::Flow PrintFormInterpreter::controls() {
  last_control_ = host_.poll();
  if (last_control_ == PrintControl::cancel) return Flow::end_run;
  if (last_control_ == PrintControl::restart) return Flow::restart;
  return Flow::go;
}

PrintFormInterpreter::PassEnd PrintFormInterpreter::run_pass(std::vector<std::string>& values, bool resume) {
  bool have_line = resume;
  for (;;) {
    if (!have_line) {
      if (next_line_ >= form_->lines.size()) return end_pass();
      line_.assign(form_->lines[next_line_++]);
      scan_ = 0;
    }
    have_line = false;
    switch (run_line(values)) {
      case LineEnd::complete:
        break;
      case LineEnd::next:
        count_record();
        return PassEnd::returned;
      case LineEnd::skip_all:
        return after_pass();
      case LineEnd::restart:
        return PassEnd::restart;
      case LineEnd::end_run:
        return PassEnd::end_run;
    }
  }
}

PrintFormInterpreter::LineEnd PrintFormInterpreter::run_line(std::vector<std::string>& values) {
  const std::string& marker = form_->marker;
  for (;;) {
    const std::size_t open = line_.find(marker, scan_);
    if (open == std::string::npos) break;
    const std::size_t name = open + marker.size();
    const std::size_t close = line_.find(marker, name);
    if (close != std::string::npos) {
      reference_.assign(line_, name, close - name);
    } else {
      reference_.assign(line_, std::min(name, line_.size()));
      trim_keeping_one(reference_);
    }
    // Where the reference with its markers ends in the line.
    const std::size_t end = close != std::string::npos ? close + marker.size() : line_.size();
    switch (resolve(values)) {
      case Resolved::text:
        line_.replace(open, end - open, replacement_);
        scan_ = close != std::string::npos ? open + replacement_.size() : line_.size();
        break;
      case Resolved::next:
        line_.erase(open, end - open);
        scan_ = 0;
        form_in_progress_ = true;
        return LineEnd::next;
      case Resolved::skip_all:
        // The scan goes on where the reference stood when the pass resumes.
        line_.erase(open, end - open);
        form_in_progress_ = true;
        skip_all_ = true;
        return LineEnd::skip_all;
      case Resolved::mismatch:
        number_.assign(marker);
        number_.append(last_reference_);
        number_.append(marker);
        host_.mismatch(number_);
        return LineEnd::end_run;
    }
  }
  std::string_view line_end = line_end_text();
  if (no_return_) {
    line_end = {};
    no_return_ = false;
    --line_counter_;
  }
  if (all_blank(line_)) line_.clear();
  line_.append(line_end);  // the line is done with once it is written
  for (;;) {
    if (const Flow flow = controls(); flow != Flow::go)
      return flow == Flow::restart ? LineEnd::restart : LineEnd::end_run;
    if (host_.write(line_) == 0) break;
  }
  ++line_counter_;
  if (floor_mod(line_counter_, form_->page_length) == 0 && settings_.page_pause) host_.page_pause();
  return LineEnd::complete;
}

std::string_view PrintFormInterpreter::line_end_text() {
  line_end_.assign(settings_.line_feed);
  line_end_ += '\r';
  return line_end_;
}

PrintFormInterpreter::PassEnd PrintFormInterpreter::end_pass() {
  const int length = form_->page_length;
  // A page of one line is full after every line: there is nothing to feed.
  const bool feed = length > 1 && !(settings_.to_out_file && last_reference_ == "?NORET");
  if (feed) {
    output_.assign(settings_.line_feed);
    output_.append(settings_.to_out_file ? kOutFileLineEnd : "\r");
  }
  while (feed && floor_mod(line_counter_, length) != 1) {
    const bool written = host_.write(output_) == 0;
    if (written) ++line_counter_;
    if (const Flow flow = controls(); flow != Flow::go)
      return flow == Flow::restart ? PassEnd::restart : PassEnd::end_run;
    // A failed feed stops the feeding unless the user paused to put it right.
    if (!written && last_control_ != PrintControl::paused) break;
  }
  form_in_progress_ = false;
  if (settings_.page_pause) host_.page_pause();
  return after_pass();
}

PrintFormInterpreter::PassEnd PrintFormInterpreter::after_pass() {
  if (break_ != Break::pending && !final_pass_) {
    count_record();
    return PassEnd::returned;
  }
  if (final_pass_) return PassEnd::returned;
  return PassEnd::again;
}

void PrintFormInterpreter::count_record() {
  host_.show_records_printed(records_printed_);
  ++records_printed_;
}

int PrintFormInterpreter::field_index(std::string_view name) const {
  const auto found = find_field(fields_, name);
  return found ? static_cast<int>(*found) : -1;
}

void PrintFormInterpreter::append_digits(long long n) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  replacement_.append(digits, result.ptr);
}

void PrintFormInterpreter::field_value(std::size_t f, std::vector<std::string>& values) {
  if (!skip_all_ && (final_pass_ || break_ == Break::pending)) return;  // the record is not printed
  std::string& value = values[f];
  const int width = fields_[f].width;
  if (width <= 0) return;
  if (full_mode_) {
    value.resize(static_cast<std::size_t>(width), ' ');
  } else {
    trim_keeping_one(value);
  }
  replacement_.assign(value);
}

PrintFormInterpreter::Resolved PrintFormInterpreter::resolve(std::vector<std::string>& values) {
  replacement_.clear();
  std::string_view t = reference_;
  const Resolved result = resolve_text(t, values);
  last_reference_.assign(t);
  return result;
}

PrintFormInterpreter::Resolved PrintFormInterpreter::resolve_text(std::string_view& t,
                                                                  std::vector<std::string>& values) {
  const bool held = final_pass_ || break_ == Break::pending;  // this record is not printed
  if (const int f = field_index(t); f >= 0) {
    field_value(static_cast<std::size_t>(f), values);
    return Resolved::text;
  }
  if (t.starts_with("?BREAKON")) {
    t = after(t, 9);
    const int f = field_index(t);
    if (f < 0) return Resolved::mismatch;
    break_field_ = f;
    break_value_ = values[static_cast<std::size_t>(f)];
    break_ = Break::watching;
    return Resolved::text;
  }
  if (t == "?RECORDS") {
    append_digits(records_printed_ - (held ? 1 : 0));
    return Resolved::text;
  }
  if (t == "?SUBRECORDS") {
    append_digits(records_printed_ - form_start_count_ - (held ? 1 : 0));
    return Resolved::text;
  }
  if (t.starts_with("?PAUSE")) {
    host_.pause_with_text(after(t, 6).substr(0, kPauseTextLength));
    return Resolved::text;
  }
  const int length = form_->page_length;
  if (t == "?PAGE") {
    append_digits(floor_div(line_counter_, length) + 1);
    return Resolved::text;
  }
  if (t == "?NEWPAGE") {
    line_counter_ = (floor_div(line_counter_, length) + 1) * length - 1;
    return Resolved::text;
  }
  if (t == "?FULLON" || t == "?FULLOFF") {
    full_mode_ = t == "?FULLON";
    return Resolved::text;
  }
  if (t == "?DATE") {
    replacement_ = date_text(host_.now());
    return Resolved::text;
  }
  if (t == "?COUNT") {
    append_digits(running_count_++);
    return Resolved::text;
  }
  if (t == "?TIME") {
    const DateTime now = host_.now();
    replacement_ = time_text(now.hour, now.minute);
    replacement_ += 'M';
    return Resolved::text;
  }
  if (t == "?NEXT") {
    if (!held) return Resolved::next;
    return Resolved::text;
  }
  if (t.starts_with("?TOTAL")) {
    t = after(t, 7);
    if (const int f = field_index(t); f >= 0) {
      total_text(f, grand_totals_);
      return Resolved::text;
    }
  }
  if (t.starts_with("?SUBTOTALON")) {
    const char operation = t.size() > 11 ? t[11] : '\0';
    t = after(t, 12);
    if (t.empty()) {
      format_total(subtotal_accumulator_, dollar_mode_, replacement_);
      return Resolved::text;
    }
    if (const int f = field_index(t); f >= 0) {
      const double subtotal = static_cast<std::size_t>(f) < form_subtotals_.size()
                                  ? form_subtotals_[static_cast<std::size_t>(f)]
                                  : 0;
      subtotal_accumulator_ += operation == '-' ? -subtotal : subtotal;
      return Resolved::text;
    }
  }
  if (t.starts_with("?SUBTOTAL")) {
    t = after(t, 10);
    if (const int f = field_index(t); f >= 0) {
      total_text(f, form_subtotals_);
      return Resolved::text;
    }
  }
  if (t == "?SKIPALL") return Resolved::skip_all;
  if (t == "?DOLLARON" || t == "?DOLLAROFF") {
    dollar_mode_ = t == "?DOLLARON";
    return Resolved::text;
  }
  if (t == "?TOPOF") {
    replacement_ = '\f';
    return Resolved::text;
  }
  if (t == "?NORET") {
    no_return_ = true;
    return Resolved::text;
  }
  return Resolved::mismatch;
}

void PrintFormInterpreter::total_text(int f, const std::array<double, kTotalFields>& totals) {
  const auto i = static_cast<std::size_t>(f);
  if (summed(fields_[i]) && i < totals.size()) format_total(totals[i], dollar_mode_, replacement_);
}

}  // namespace kor9
