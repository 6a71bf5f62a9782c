#include "main/add_records.h"

#include <algorithm>
#include <string>

#include "common/data_file.h"
#include "common/formats/text.h"
#include "common/record_form.h"
#include "main/change_loop.h"
#include "main/dialling.h"
#include "main/maintenance_mode.h"
#include "main/maintenance_selection.h"

namespace kor9 {

namespace {

constexpr const char* status_line = "F1:DONE  F6:DIAL  F9:NEXT  RECORD NUMBER:";
constexpr const char* really_done = "ARE YOU REALLY DONE? y/n   ";

class AddActivity {
 public:
  AddActivity(MainProgram& program, DataFile& file)
      : program_(program), console_(program.console), screen_(program.machine.screen()), file_(file) {}

  // The previous values start as the last record's; false when it cannot be read.
  bool take_previous_values() {
    if (file_.last_record_number() > 1 && !file_.read_record(file_.last_record_number())) return false;
    for (DataField& field : file_.fields()) {
      field.previous = file_.last_record_number() > 1 ? without_trailing_blanks(field.value) : std::string();
    }
    return true;
  }

  // Records one after another until the user is done or an error ends it.
  void run() {
    // The form's keys stay on through the change loop as well, where they
    // end an input as Enter does.
    console_.keys_on.fill(false);
    const Console::KeysOn form_keys(console_, {1, 6, 9});
    for (;;) {
      if (!key_in_record()) return;
      if (!change_loop(program_, file_, MaintenanceMode::add)) return;
    }
  }

 private:
  // The number the record being keyed in gets: from the header as it now
  // stands, since another copy of the program may be adding to the file too.
  // A header that cannot be read (reported) leaves the number shown before.
  void show_status_line() {
    file_.refresh_last_record_number();
    console_.show_on_message_row(1, status_line);
    screen_.print_number(file_.last_record_number());
  }

  bool really_done_answered_yes() {
    console_.blank_message_row(79);
    console_.show_on_message_row(1, really_done);
    if (console_.yes_no_question(25, 27, std::nullopt, true) == 'n') return false;
    file_.close();
    return true;
  }

  // One record on the form; true when it is finished (for the change loop),
  // false when the user is done.
  bool key_in_record() {
    std::vector<DataField>& fields = file_.fields();
    const int count = static_cast<int>(fields.size());
    for (DataField& field : fields) field.value.clear();
    show_status_line();
    // A form of labels alone has nothing to key in: the way out is asked
    // first, or F1 could never be pressed.
    if (std::none_of(fields.begin(), fields.end(), [](const DataField& f) { return !f.is_label(); })) {
      return !really_done_answered_yes();
    }
    int current = 0;
    int direction = 1;
    while (current < count) {
      if (current < 0) current = count - 1;
      DataField& field = fields[static_cast<std::size_t>(current)];
      if (field.is_label()) {
        current += direction;
        continue;
      }
      const FieldOutcome input = console_.field_input(
          field_area(field), field.value, FieldOptions{.up_down_leave = true, .repeat = field.previous});
      field.value = input.value;
      direction = input.leave == 0 ? 1 : input.leave;
      if (!input.value.empty()) field.previous = input.value;
      if (input.key_number == 1) {
        if (really_done_answered_yes()) return false;
        show_status_line();
        continue;
      }
      if (input.key_number == 9) return true;
      show_status_line();
      if (input.key_number == 6) {
        // Whatever key hung up, the same field goes on.
        dial(program_, fields);
        continue;
      }
      current += direction;
    }
    return true;
  }

  MainProgram& program_;
  Console& console_;
  Screen& screen_;
  DataFile& file_;
};

}  // namespace

void add_records(MainProgram& program) {
  for (;;) {
    std::optional<DataFile> file = data_file_selection(program, MaintenanceMode::add);
    if (!file) return;
    AddActivity activity(program, *file);
    if (!activity.take_previous_values()) continue;
    activity.run();
    return;
  }
}

}  // namespace kor9
