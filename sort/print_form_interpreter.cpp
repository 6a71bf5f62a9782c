#include "sort/print_form_interpreter.h"

#include <charconv>
#include <optional>
#include <span>

#include "common/find_field.h"
#include "common/formats/text.h"
#include "common/formats/text_number.h"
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

DosStatus PrintHost::write_line(std::string_view text, std::string_view line_end) {
  joined_.assign(text);
  joined_.append(line_end);
  return write(joined_);
}

PrintFormInterpreter::PrintFormInterpreter(PrintHost& host, std::vector<ScreenField> fields,
                                           PrintRunSettings settings)
    : host_(host), fields_(std::move(fields)), settings_(std::move(settings)) {}

void PrintFormInterpreter::reset_run() { run_ = RunState{}; }

StepEnd PrintFormInterpreter::print_step(std::vector<std::string>& values) {
  run_.final_pass = false;
  return step(values);
}

StepEnd PrintFormInterpreter::final_step(std::vector<std::string>& values) {
  run_.final_pass = true;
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
  const std::size_t n = std::min({fields_.size(), values.size(), run_.grand_totals.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (!summed(fields_[i])) continue;
    run_.grand_totals[i] += record_numbers_[i];
    run_.form_subtotals[i] += record_numbers_[i];
  }
}

StepEnd PrintFormInterpreter::step(std::vector<std::string>& values) {
  if (values.size() < fields_.size()) values.resize(fields_.size());
  bool started_again = false;
  for (;;) {
    numbers_read_ = false;
    if (run_.break_state == Break::watching && pass_.break_field >= 0 &&
        values[static_cast<std::size_t>(pass_.break_field)] != pass_.break_value) {
      // The record that changes the group is held back for a pass of its own.
      run_.break_state = Break::pending;
    } else if (!run_.final_pass) {
      add_to_totals(values);
    }
    if (run_.skip_all && !run_.final_pass) {
      count_record();
      run_.form_in_progress = true;
      return StepEnd::done;
    }
    const bool resume = run_.form_in_progress;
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
          run_.break_state = Break::none;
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
  if (host_.reopen_form(form) != dos::ok || form == nullptr || form->page_length < 1) return Flow::end_run;
  pass_ = PassState(form, run_.records_printed - 1);
  run_.skip_all = false;
  // The subtotals count from the record that starts the pass.
  if (!numbers_read_) read_numbers(values);
  const std::size_t n = std::min({fields_.size(), values.size(), run_.form_subtotals.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (summed(fields_[i])) run_.form_subtotals[i] = record_numbers_[i];
  }
  if (settings_.printer_setup.empty()) return Flow::go;
  return write_line_retrying(settings_.printer_setup, settings_.to_out_file ? kOutFileLineEnd : "");
}

PrintFormInterpreter::Flow PrintFormInterpreter::write_line_retrying(std::string_view text,
                                                                     std::string_view line_end) {
  for (;;) {
    const DosStatus error = host_.write_line(text, line_end);
    if (error == dos::ok) return Flow::go;
    // A printer that is off or out of paper is put right while the message
    // waits; the poll lets the user give up on one that never comes back.
    if (error != dos::device_fault && error != dos::out_of_paper) return Flow::end_run;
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
    LineEnd outcome = LineEnd::complete;
    if (have_line) {
      outcome = run_line(values);
      have_line = false;
    } else {
      if (pass_.next_line >= pass_.form->lines.size()) return end_pass();
      const std::string& form_line = pass_.form->lines[pass_.next_line++];
      if (form_line.find(pass_.form->marker) == std::string::npos) {
        // Most lines of a letter name no field: they go out as the form has
        // them.
        outcome = finish_line(form_line);
      } else {
        line_.assign(form_line);
        pass_.scan = 0;
        outcome = run_line(values);
      }
    }
    switch (outcome) {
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
  const std::string& marker = pass_.form->marker;
  for (;;) {
    const std::size_t open = line_.find(marker, pass_.scan);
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
        pass_.scan = close != std::string::npos ? open + replacement_.size() : line_.size();
        break;
      case Resolved::next:
        line_.erase(open, end - open);
        pass_.scan = 0;
        run_.form_in_progress = true;
        return LineEnd::next;
      case Resolved::skip_all:
        // The scan goes on where the reference stood when the pass resumes.
        line_.erase(open, end - open);
        run_.form_in_progress = true;
        run_.skip_all = true;
        return LineEnd::skip_all;
      case Resolved::mismatch:
        number_.assign(marker);
        number_.append(pass_.last_reference);
        number_.append(marker);
        host_.mismatch(number_);
        return LineEnd::end_run;
    }
  }
  return finish_line(line_);
}

PrintFormInterpreter::LineEnd PrintFormInterpreter::finish_line(std::string_view text) {
  std::string_view line_end = line_end_text();
  if (pass_.no_return) {
    line_end = {};
    pass_.no_return = false;
    --pass_.line_counter;
  }
  if (all_blank(text)) text = {};
  for (;;) {
    if (const Flow flow = controls(); flow != Flow::go)
      return flow == Flow::restart ? LineEnd::restart : LineEnd::end_run;
    if (host_.write_line(text, line_end) == dos::ok) break;
  }
  ++pass_.line_counter;
  if (floor_mod(pass_.line_counter, pass_.form->page_length) == 0 && settings_.page_pause) host_.page_pause();
  return LineEnd::complete;
}

std::string_view PrintFormInterpreter::line_end_text() {
  line_end_.assign(settings_.line_feed);
  line_end_ += '\r';
  return line_end_;
}

PrintFormInterpreter::PassEnd PrintFormInterpreter::end_pass() {
  const int length = pass_.form->page_length;
  // A page of one line is full after every line: there is nothing to feed.
  const bool feed = length > 1 && !(settings_.to_out_file && pass_.last_reference == "?NORET");
  const std::string_view feed_end = settings_.to_out_file ? kOutFileLineEnd : "\r";
  while (feed && floor_mod(pass_.line_counter, length) != 1) {
    const bool written = host_.write_line(settings_.line_feed, feed_end) == dos::ok;
    if (written) ++pass_.line_counter;
    if (const Flow flow = controls(); flow != Flow::go)
      return flow == Flow::restart ? PassEnd::restart : PassEnd::end_run;
    // A failed feed stops the feeding unless the user paused to put it right.
    if (!written && last_control_ != PrintControl::paused) break;
  }
  run_.form_in_progress = false;
  if (settings_.page_pause) host_.page_pause();
  return after_pass();
}

PrintFormInterpreter::PassEnd PrintFormInterpreter::after_pass() {
  if (run_.break_state != Break::pending && !run_.final_pass) {
    count_record();
    return PassEnd::returned;
  }
  if (run_.final_pass) return PassEnd::returned;
  return PassEnd::again;
}

void PrintFormInterpreter::count_record() {
  host_.show_records_printed(run_.records_printed);
  ++run_.records_printed;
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
  if (!run_.skip_all && (run_.final_pass || run_.break_state == Break::pending))
    return;  // the record is not printed
  std::string& value = values[f];
  const int width = fields_[f].width;
  if (width <= 0) return;
  if (pass_.full_mode) {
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
  pass_.last_reference.assign(t);
  return result;
}

// A directive of the print form: its word, how a reference matches it and
// its handler.
struct PrintFormInterpreter::Directive {
  enum class Match {
    whole,   // the reference is the word
    begins,  // the reference begins with the word
    // The reference begins with the word and names a field one character
    // after it: taken apart, the reference is that name.
    names_field,
  };
  using Obey = Obeyed (PrintFormInterpreter::*)(std::string_view rest, const Values& values);
  std::string_view word;
  Match match;
  Obey obey;

  bool matches(std::string_view t) const { return match == Match::whole ? t == word : t.starts_with(word); }
};

namespace {

// The field name of a directive that names one: it starts one character
// after the word (a blank, or the operation of ?SUBTOTALON).
std::string_view named_field(std::string_view rest) { return after(rest, 1); }

}  // namespace

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_break_on(std::string_view rest,
                                                                 const Values& values) {
  const int f = field_index(named_field(rest));
  if (f < 0) return Resolved::mismatch;
  pass_.break_field = f;
  pass_.break_value = values[static_cast<std::size_t>(f)];
  run_.break_state = Break::watching;
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_records(std::string_view, const Values&) {
  append_digits(run_.records_printed - (held() ? 1 : 0));
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_subrecords(std::string_view, const Values&) {
  append_digits(run_.records_printed - pass_.form_start_count - (held() ? 1 : 0));
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_pause(std::string_view rest, const Values&) {
  host_.pause_with_text(rest.substr(0, kPauseTextLength));
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_page(std::string_view, const Values&) {
  append_digits(floor_div(pass_.line_counter, pass_.form->page_length) + 1);
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_new_page(std::string_view, const Values&) {
  // The page counts as full after this line.
  const int length = pass_.form->page_length;
  pass_.line_counter = (floor_div(pass_.line_counter, length) + 1) * length - 1;
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_full_on(std::string_view, const Values&) {
  pass_.full_mode = true;
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_full_off(std::string_view, const Values&) {
  pass_.full_mode = false;
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_date(std::string_view, const Values&) {
  replacement_ = date_text(host_.now());
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_count(std::string_view, const Values&) {
  append_digits(run_.running_count++);
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_time(std::string_view, const Values&) {
  const DateTime now = host_.now();
  replacement_ = time_text(now.hour, now.minute);
  replacement_ += 'M';
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_next(std::string_view, const Values&) {
  // A record held back is not printed: the pass goes on with it.
  return held() ? Resolved::text : Resolved::next;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_total(std::string_view rest, const Values&) {
  return named_total(rest, run_.grand_totals);
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_subtotal_on(std::string_view rest, const Values&) {
  const std::string_view name = named_field(rest);
  if (name.empty()) {
    format_total(pass_.subtotal_accumulator, pass_.dollar_mode, replacement_);
    return Resolved::text;
  }
  const int f = field_index(name);
  if (f < 0) return std::nullopt;
  const auto i = static_cast<std::size_t>(f);
  const double subtotal = i < run_.form_subtotals.size() ? run_.form_subtotals[i] : 0;
  // The character after the word is the operation.
  pass_.subtotal_accumulator += rest[0] == '-' ? -subtotal : subtotal;
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_subtotal(std::string_view rest, const Values&) {
  return named_total(rest, run_.form_subtotals);
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_skip_all(std::string_view, const Values&) {
  return Resolved::skip_all;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_dollar_on(std::string_view, const Values&) {
  pass_.dollar_mode = true;
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_dollar_off(std::string_view, const Values&) {
  pass_.dollar_mode = false;
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_top_of(std::string_view, const Values&) {
  replacement_ = '\f';
  return Resolved::text;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::obey_no_return(std::string_view, const Values&) {
  pass_.no_return = true;
  return Resolved::text;
}

std::span<const PrintFormInterpreter::Directive> PrintFormInterpreter::directives() {
  using enum Directive::Match;
  // In the order tried. The order is part of the rule in two places only:
  // ?SUBTOTALON comes before ?SUBTOTAL, whose word begins it; and a field
  // name that ?TOTAL, ?SUBTOTALON or ?SUBTOTAL cannot find is tried by the
  // directives after it (see resolve_text).
  static constexpr Directive table[] = {
      {"?BREAKON", names_field, &PrintFormInterpreter::obey_break_on},
      {"?RECORDS", whole, &PrintFormInterpreter::obey_records},
      {"?SUBRECORDS", whole, &PrintFormInterpreter::obey_subrecords},
      {"?PAUSE", begins, &PrintFormInterpreter::obey_pause},
      {"?PAGE", whole, &PrintFormInterpreter::obey_page},
      {"?NEWPAGE", whole, &PrintFormInterpreter::obey_new_page},
      {"?FULLON", whole, &PrintFormInterpreter::obey_full_on},
      {"?FULLOFF", whole, &PrintFormInterpreter::obey_full_off},
      {"?DATE", whole, &PrintFormInterpreter::obey_date},
      {"?COUNT", whole, &PrintFormInterpreter::obey_count},
      {"?TIME", whole, &PrintFormInterpreter::obey_time},
      {"?NEXT", whole, &PrintFormInterpreter::obey_next},
      {"?TOTAL", names_field, &PrintFormInterpreter::obey_total},
      {"?SUBTOTALON", names_field, &PrintFormInterpreter::obey_subtotal_on},
      {"?SUBTOTAL", names_field, &PrintFormInterpreter::obey_subtotal},
      {"?SKIPALL", whole, &PrintFormInterpreter::obey_skip_all},
      {"?DOLLARON", whole, &PrintFormInterpreter::obey_dollar_on},
      {"?DOLLAROFF", whole, &PrintFormInterpreter::obey_dollar_off},
      {"?TOPOF", whole, &PrintFormInterpreter::obey_top_of},
      {"?NORET", whole, &PrintFormInterpreter::obey_no_return},
  };
  return table;
}

PrintFormInterpreter::Resolved PrintFormInterpreter::resolve_text(std::string_view& t,
                                                                  std::vector<std::string>& values) {
  if (const int f = field_index(t); f >= 0) {
    field_value(static_cast<std::size_t>(f), values);
    return Resolved::text;
  }
  // The first directive that answers resolves the reference. One that names
  // a field no field has leaves t cut down to the name, and the directives
  // after it are tried with that.
  for (const Directive& directive : directives()) {
    if (!directive.matches(t)) continue;
    const std::string_view rest = after(t, directive.word.size());
    if (directive.match == Directive::Match::names_field) t = named_field(rest);
    if (const Obeyed obeyed = (this->*directive.obey)(rest, values)) return *obeyed;
  }
  return Resolved::mismatch;
}

PrintFormInterpreter::Obeyed PrintFormInterpreter::named_total(
    std::string_view rest, const std::array<double, kTotalFields>& totals) {
  const int f = field_index(named_field(rest));
  if (f < 0) return std::nullopt;
  total_text(f, totals);
  return Resolved::text;
}

bool PrintFormInterpreter::held() const { return run_.final_pass || run_.break_state == Break::pending; }

void PrintFormInterpreter::total_text(int f, const std::array<double, kTotalFields>& totals) {
  const auto i = static_cast<std::size_t>(f);
  if (summed(fields_[i]) && i < totals.size()) format_total(totals[i], pass_.dollar_mode, replacement_);
}

}  // namespace kor9
