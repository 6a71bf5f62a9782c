#include "main/review_records.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/data_file.h"
#include "common/formats/text_number.h"
#include "common/record_form.h"
#include "common/record_search.h"
#include "main/change_loop.h"
#include "main/dialling.h"
#include "main/maintenance_mode.h"
#include "main/maintenance_selection.h"

namespace kor9 {

namespace {

constexpr std::string_view search_by_what_field = "SEARCH BY WHAT FIELD? ";
constexpr std::string_view search_for_what = "SEARCH FOR WHAT?                         ";
constexpr std::string_view searched_through_all = "SEARCHED THROUGH ALL RECORDS -";
constexpr std::string_view really_done = "  ARE YOU REALLY DONE?  y/n";
constexpr std::string_view review_legend = "  F1:DONE  F2:CONT  F3:NEXT  F4:PREV  F6:DIAL ";
constexpr std::string_view change_legend = "  F1:DONE  F2:CONT  F3:NEXT  F4:PREV  F5:CHNG  F6:DIAL  ";

constexpr int first_data_record = 2;
constexpr std::size_t longest_search_text = 20;
constexpr std::size_t status_text_shown = 16;
// The character the search field's data area is filled with (a face).
constexpr char search_field_mark = '\x01';

constexpr Tone ordinal_out_of_range{222, 2};
constexpr Tone no_previous_record{444, 7};

enum class Leave { selection, menu };

// The search screen on one open data file: the steps from choosing the
// search field to stepping through the records found.
class SearchScreen {
 public:
  SearchScreen(MainProgram& program, DataFile& file, MaintenanceMode mode)
      : program_(program),
        console_(program.console),
        file_(file),
        mode_(mode),
        finder_(file.reader()),
        keys_(console_, {}) {}
  SearchScreen(const SearchScreen&) = delete;
  SearchScreen& operator=(const SearchScreen&) = delete;

  Leave run() {
    Step step = Step::choose_field;
    while (true) {
      switch (step) {
        case Step::choose_field:
          step = choose_search_field();
          break;
        case Step::ask_text:
          step = ask_search_text();
          break;
        case Step::end_message:
          show_end_message();
          step = Step::choose_field;
          break;
        case Step::shown:
          step = act_on_record();
          break;
        case Step::selection:
          return Leave::selection;
        case Step::menu:
          return Leave::menu;
      }
    }
  }

 private:
  enum class Step { choose_field, ask_text, end_message, shown, selection, menu };

  Screen& screen() { return program_.machine.screen(); }
  int last() const { return file_.last_record_number(); }
  void key(int number, bool on) { console_.switch_key(number, on); }

  void show_status_line() {
    console_.blank_message_row(70);
    const std::string_view legend = mode_ == MaintenanceMode::change ? change_legend : review_legend;
    console_.show_on_message_row(8, std::string(legend) + search_text_.substr(0, status_text_shown));
  }

  // Which field the text must lie in, or (F10 on an empty answer) the whole
  // record; the chosen field's data area is marked.
  Step choose_search_field() {
    while (true) {
      current_ = first_data_record;
      key(1, true);
      key(10, true);
      search_text_.clear();
      console_.blank_message_row(79);
      console_.show_on_message_row(5, search_by_what_field);
      const FieldOutcome answer = console_.field_input_empty(Field{25, 27, std::string(14, '.')});
      if (answer.key_number == 1) return Step::selection;
      if (answer.value.empty()) {
        if (answer.key_number != 10) return Step::selection;
        span_ = whole_record_span(static_cast<std::size_t>(file_.record_length()));
        text_width_ = longest_search_text;
        return Step::ask_text;
      }
      const std::vector<DataField>& fields = file_.fields();
      const std::optional<std::size_t> found = find_typed_field(console_, fields, answer.value);
      if (!found || refuse_label(console_, fields[*found])) continue;
      const DataField& field = fields[*found];
      const auto width = static_cast<std::size_t>(field.width);
      span_ = field_span(field.offset, width);
      text_width_ = std::min(width, longest_search_text);
      screen().write_direct(field.row, field.data_column(), std::string(width, search_field_mark),
                            console_.normal_attribute);
      return Step::ask_text;
    }
  }

  // The text to look for (or, with F10, the record ordinal to start at).
  Step ask_search_text() {
    int start = first_data_record;
    console_.blank_message_row(78);
    console_.show_on_message_row(5, search_for_what);
    FieldOutcome answer;
    while (true) {
      key(10, true);
      answer = console_.field_input(Field{25, 22, std::string(text_width_, '.')}, search_text_,
                                    FieldOptions{.cursor_at_start = true});
      if (answer.value != search_text_) {
        current_ = first_data_record;
      } else if (answer.key_number == 1) {
        return Step::selection;
      }
      if (answer.key_number != 10) break;
      start = start_record(answer.value);
    }
    if (last() <= 1) return Step::end_message;
    search_text_ = answer.value;
    current_ = std::max(current_, start);
    key(10, false);
    show_status_line();
    // A search continued past the last record starts again at the first, once.
    if (current_ > last()) current_ = first_data_record;
    return search();
  }

  // The record number an ordinal typed with F10 names; out of range, a short
  // tone and the first record.
  int start_record(std::string_view typed) {
    const double ordinal = number_value(typed);
    if (ordinal >= 1 && ordinal < last()) return static_cast<int>(ordinal) + 1;
    program_.machine.tone(ordinal_out_of_range);
    return first_data_record;
  }

  // Looks from the current record on; the first record found is shown, none
  // found ends with the message that every record has been searched.
  Step search() {
    int found = 0;
    if (finder_.find(current_, last(), span_, search_text_, found) != dos::ok) return Step::menu;
    if (found == 0) return Step::end_message;
    current_ = found;
    return show_current();
  }

  // Reads the current record and shows it, with its ordinal on row 25.
  Step show_current() {
    if (!file_.read_record(current_)) return Step::menu;
    show_record(console_, file_.fields());
    console_.show_on_message_row(2, file_.drive_prefix());
    screen().print_number(current_ - 1);
    return Step::shown;
  }

  // F3 and F4 step to a record without searching; past the last one there is
  // nothing more to show.
  Step step_to_current() { return current_ > last() ? Step::end_message : show_current(); }

  // The keys of a shown record: done, continue the search, next, previous,
  // change (in the change activity only), dial.
  Step act_on_record() {
    for (const int number : {1, 2, 3, 4, 6}) key(number, true);
    key(5, mode_ == MaintenanceMode::change);
    key(9, false);
    while (true) {
      int pressed = console_.wait_for_function_key();
      if (pressed == 6) {
        // The key that hung up acts as if pressed here; without a telephone
        // field, or with a port that failed, the record waits again.
        const DialResult dialled = dial(program_, file_.fields());
        if (!dialled.dialled) continue;
        pressed = dialled.key;
      }
      switch (pressed) {
        case 1:
          console_.blank_message_row(79);
          console_.show_on_message_row(1, really_done);
          if (console_.yes_no_question(25, 28) == 'y') return Step::choose_field;
          show_status_line();
          break;
        case 2:
          ++current_;
          return Step::ask_text;
        case 3:
          ++current_;
          return step_to_current();
        case 4:
          if (current_ > first_data_record) {
            --current_;
            return step_to_current();
          }
          program_.machine.tone(no_previous_record);
          break;
        case 5:
          if (!change_loop(program_, file_, MaintenanceMode::change, current_)) return Step::menu;
          show_status_line();
          break;
        default:
          break;
      }
    }
  }

  void show_end_message() {
    console_.blank_message_row(79);
    console_.show_on_message_row(3, std::string(searched_through_all) + press_any_key);
    console_.wait_for_any_key();
  }

  MainProgram& program_;
  Console& console_;
  DataFile& file_;
  MaintenanceMode mode_;
  RecordFinder finder_;
  // The menus set their own keys, but nothing this screen switches on may
  // outlive it.
  const Console::KeysOn keys_;

  int current_ = first_data_record;
  SearchSpan span_;
  std::size_t text_width_ = longest_search_text;
  std::string search_text_;
};

}  // namespace

void review_records(MainProgram& program, bool change_allowed) {
  const MaintenanceMode mode = change_allowed ? MaintenanceMode::change : MaintenanceMode::review;
  if (change_allowed) {
    program.console.normal_colours();
    program.machine.screen().clear();
  }
  while (true) {
    std::optional<DataFile> file = data_file_selection(program, mode);
    if (!file) return;
    if (SearchScreen(program, *file, mode).run() == Leave::menu) return;
  }
}

}  // namespace kor9
