#pragma once
// The print form interpreter: merges records into a print form line by line,
// obeys its directives (@?NEXT@, @?BREAKON field@, @?TOTAL field@ ...) and
// writes the lines to the output, keeping the page arithmetic, the counts and
// the totals of one print run. Everything it needs from the screen, the
// keyboard, the clock and the output comes through PrintHost, so the same
// code is tested byte for byte over a form text and records.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "platform/clock.h"
#include "platform/dos_error.h"
#include "sort/print_form_text.h"

namespace kor9 {

// What the print controls poll found.
enum class PrintControl {
  none,     // no key, another key, or a cancel the user took back
  paused,   // F2: the user paused and went on
  restart,  // F3: the run starts again
  cancel,   // F1 answered y: the run ends
};

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // Writes bytes to the output as they are; the DOS error after the error
  // handler has shown it, or ok.
  virtual DosStatus write(std::string_view bytes) = 0;
  // Writes a line's text and its line end as one write: both go or neither
  // does. A host that can take the two as they are (the out file's block)
  // overrides it; for the others they are joined first.
  virtual DosStatus write_line(std::string_view text, std::string_view line_end);
  // The print controls poll: reads a key if one is waiting (F1 cancel, F2
  // pause, F3 restart) and never waits for one otherwise.
  virtual PrintControl poll() = 0;
  // The pause of a full page (and of ?PAUSE).
  virtual void page_pause() = 0;
  // ?PAUSE: shows text on the pause row, pauses, blanks the row.
  virtual void pause_with_text(std::string_view text) = 0;
  // The number of the record now being printed, shown as each one is done.
  virtual void show_records_printed(int count) = 0;
  // The form refers to what the data file does not have: the reference is
  // shown between two markers, the user presses a key and the run ends.
  virtual void mismatch(std::string_view marked_reference) = 0;
  // Closes the print form and opens it again at every form pass; form points
  // at its text when it answers ok. Any other answer (after the error handler,
  // a not-ready drive already retried) ends the run.
  virtual DosStatus reopen_form(const PrintFormText*& form) = 0;
  virtual DateTime now() = 0;

 private:
  std::string joined_;  // kept so that its room is reused from line to line
};

struct PrintRunSettings {
  std::string line_feed;    // "\n" or empty, before each carriage return
  bool page_pause = false;  // pause when a page is full
  // An out file: ?NORET at the end of a pass feeds no page, and the filling
  // lines and the set-up text end in CR LF.
  bool to_out_file = false;
  std::string printer_setup;  // sent at the start of every pass
};

enum class StepEnd {
  done,     // the record is printed (or counted, or held for the next)
  restart,  // F3 at a poll: the run goes back to its setup screen
  end_run,  // cancelled, a mismatch or a failure: back to the data file screen
};

class PrintFormInterpreter {
 public:
  static constexpr int kTotalFields = 100;
  // fields: the field tables of the data file; widths 1 to 12 are summed.
  PrintFormInterpreter(PrintHost& host, std::vector<ScreenField> fields, PrintRunSettings settings);

  // The run state back to its start: counts 1, totals 0, no pass in progress.
  void reset_run();
  // Prints what the form makes of one record; values are the record's field
  // values, exactly width bytes each, and are changed as references change
  // them (full mode pads, out of it trailing blanks go).
  StepEnd print_step(std::vector<std::string>& values);
  // The one extra step after the last record when a pass is in progress,
  // with the last record's values.
  StepEnd final_step(std::vector<std::string>& values);

  bool form_in_progress() const { return run_.form_in_progress; }
  int records_printed() const { return run_.records_printed; }
  const PrintRunSettings& settings() const { return settings_; }
  PrintRunSettings& settings() { return settings_; }

 private:
  enum class Break { none, watching, pending };
  enum class Flow { go, restart, end_run };
  enum class LineEnd { complete, next, skip_all, restart, end_run };
  enum class PassEnd { returned, again, restart, end_run };
  enum class Resolved { text, next, skip_all, mismatch };

  StepEnd step(std::vector<std::string>& values);
  static StepEnd to_step_end(Flow flow);
  double field_number(const std::string& value);
  // The number values of the record's summed fields, read once a record.
  void read_numbers(const std::vector<std::string>& values);
  void add_to_totals(const std::vector<std::string>& values);
  Flow start_pass(const std::vector<std::string>& values);
  // Writes text and line_end again after a printer fault until they go or
  // the user leaves at the poll.
  Flow write_line_retrying(std::string_view text, std::string_view line_end);
  Flow controls();
  PassEnd run_pass(std::vector<std::string>& values, bool resume);
  LineEnd run_line(std::vector<std::string>& values);
  // Writes a line whose references are all resolved, with its line end, and
  // counts it on its page.
  LineEnd finish_line(std::string_view text);
  std::string_view line_end_text();
  PassEnd end_pass();
  PassEnd after_pass();
  void count_record();
  // Resolves the reference in reference_ into replacement_; t is what is
  // left of it once its rule has taken it apart.
  Resolved resolve(std::vector<std::string>& values);
  Resolved resolve_text(std::string_view& t, std::vector<std::string>& values);
  // The directives, each with its word, how a reference matches it and its
  // handler, in the order tried.
  struct Directive;
  static std::span<const Directive> directives();
  // The directives' handlers, one a word: rest is the reference after the
  // word. One that names a field answers nullopt when no field has the name.
  using Obeyed = std::optional<Resolved>;
  using Values = std::vector<std::string>;
  Obeyed obey_break_on(std::string_view rest, const Values& values);
  Obeyed obey_records(std::string_view rest, const Values& values);
  Obeyed obey_subrecords(std::string_view rest, const Values& values);
  Obeyed obey_pause(std::string_view rest, const Values& values);
  Obeyed obey_page(std::string_view rest, const Values& values);
  Obeyed obey_new_page(std::string_view rest, const Values& values);
  Obeyed obey_full_on(std::string_view rest, const Values& values);
  Obeyed obey_full_off(std::string_view rest, const Values& values);
  Obeyed obey_date(std::string_view rest, const Values& values);
  Obeyed obey_count(std::string_view rest, const Values& values);
  Obeyed obey_time(std::string_view rest, const Values& values);
  Obeyed obey_next(std::string_view rest, const Values& values);
  Obeyed obey_total(std::string_view rest, const Values& values);
  Obeyed obey_subtotal_on(std::string_view rest, const Values& values);
  Obeyed obey_subtotal(std::string_view rest, const Values& values);
  Obeyed obey_skip_all(std::string_view rest, const Values& values);
  Obeyed obey_dollar_on(std::string_view rest, const Values& values);
  Obeyed obey_dollar_off(std::string_view rest, const Values& values);
  Obeyed obey_top_of(std::string_view rest, const Values& values);
  Obeyed obey_no_return(std::string_view rest, const Values& values);
  // A record held back (the final pass, or a break pending) is not printed.
  bool held() const;
  // ?TOTAL and ?SUBTOTAL: the total of the field named after the word, or
  // nullopt when no field has that name.
  Obeyed named_total(std::string_view rest, const std::array<double, kTotalFields>& totals);
  void field_value(std::size_t f, std::vector<std::string>& values);
  void total_text(int f, const std::array<double, kTotalFields>& totals);
  int field_index(std::string_view name) const;
  void append_digits(long long n);

  PrintHost& host_;
  std::vector<ScreenField> fields_;
  PrintRunSettings settings_;

  // What a print run keeps from record to record, as a run starts with it.
  struct RunState {
    int records_printed = 1;
    long long running_count = 1;
    std::array<double, kTotalFields> grand_totals{};
    std::array<double, kTotalFields> form_subtotals{};
    Break break_state = Break::none;
    bool skip_all = false;
    bool form_in_progress = false;
    bool final_pass = false;
  };
  RunState run_;

  // The record's number values, read once a record.
  std::array<double, kTotalFields> record_numbers_{};
  bool numbers_read_ = false;

  // What a pass through the form keeps from line to line, as a pass starts
  // with it (but for the form and the count it starts from).
  struct PassState {
    PassState() = default;
    PassState(const PrintFormText* form_in, int form_start_count_in)
        : form(form_in), form_start_count(form_start_count_in) {}

    const PrintFormText* form = nullptr;
    std::size_t next_line = 0;
    int line_counter = 1;
    int form_start_count = 0;
    bool full_mode = false;
    bool dollar_mode = true;
    bool no_return = false;
    double subtotal_accumulator = 0;
    int break_field = -1;
    std::string break_value;
    std::size_t scan = 0;  // in the line, where the marker search goes on
    std::string last_reference;
  };
  PassState pass_;

  // Working texts, kept so that their room is reused from line to line.
  std::string line_;  // the line being built
  std::string reference_;
  std::string replacement_;
  std::string number_;
  std::string line_end_;
  PrintControl last_control_ = PrintControl::none;
};

}  // namespace kor9
