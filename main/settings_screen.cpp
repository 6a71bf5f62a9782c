/*
 * Walks the user through time, date, colour and the text fields, then asks whether to save.
 * Accepted answers take effect at once: time and date go to the machine's clock, the colour to the
 * console and the texts to the program's settings, so leaving later with F1 undoes none of them.
 * run repeats walk_fields while it returns start_again and reaches ask_and_save only after a full
 * walk.
 */
#include "main/settings_screen.h"

#include <string>

#include "common/formats/settings_file.h"
#include "main/settings_rules.h"

namespace kor9 {

namespace {

constexpr int label_column = 12;
constexpr Tone refused{444, 5};
constexpr Tone colour_refused{444, 2};

// The field starts where its label ends: label_column 12 plus the 15 characters of "Present time -
// " is column 27. A changed label text needs a changed column, here and in text_fields.
const Field time_field{6, 27, "......."};
constexpr int time_half_column = 34;  // the "M" after the field
const Field date_field_at{8, 27, ".........."};
const Field colour_field{10, 28, ".."};

struct Label {
  int row;
  std::string_view text;
};
constexpr Label time_label{6, "Present time - "};
constexpr Label date_label{8, "Present date - "};
constexpr Label colour_label{10, "Present Color - "};

// The texts the screen edits one after another, with their fields.
struct TextField {
  Label label;
  int column;
  std::size_t length;
  // The member of MainSettings the field shows and changes. A further text needs a row in
  // text_fields, and a place in ask_and_save if it is to be saved.
  std::string MainSettings::*setting;
};
const TextField text_fields[] = {
    {{12, "F7:Present dial prenumber - "}, 40, 16, &MainSettings::dial_prenumber},
    {{13, "F8:Present dial code - "}, 35, 16, &MainSettings::dial_code},
    {{15, "Present modem predial code - "}, 41, 16, &MainSettings::modem_predial},
    {{16, "Present modem postdial code - "}, 42, 16, &MainSettings::modem_postdial},
    {{17, "Present modem setup - "}, 34, 36, &MainSettings::modem_setup},
};

constexpr std::string_view is_this_correct = "Is this correct? y/n ";
constexpr std::string_view save_this = "Save this to disk? y/n ";

enum class SettingsScreenNext { go_on, start_again, main_menu };

class SettingsScreen {
 public:
  explicit SettingsScreen(MainProgram& program)
      : program_(program),
        console_(program.console),
        machine_(program.machine),
        settings_(program.settings),
        // Only F1 is on while the screen is shown; a date or time the clock
        // refuses is this screen's to answer, without a message.
        only_f1_(console_.keys_on, Console::KeyTable{true}),
        clock_refusals_(program.errors, dos::illegal_function_call) {}

  void run() {
    for (;;) {
      const SettingsScreenNext next = walk_fields();
      if (next == SettingsScreenNext::main_menu) return;
      if (next == SettingsScreenNext::go_on) break;
    }
    ask_and_save();
  }

 private:
  // Once through the fields, up to the check question.
  SettingsScreenNext walk_fields() {
    const std::string time = shown_time();
    draw(time);
    if (const SettingsScreenNext next = take_time(time); next != SettingsScreenNext::go_on) return next;
    if (!take_date() || !take_colour()) return SettingsScreenNext::main_menu;
    for (const TextField& field : text_fields) {
      const FieldOutcome edited = console_.field_input(
          Field{field.label.row, field.column, std::string(field.length, '.')}, settings_.*field.setting);
      if (edited.key_number == 1) return SettingsScreenNext::main_menu;
      settings_.*field.setting = edited.value;
    }
    console_.show_at(20, label_column, is_this_correct);
    // After "n" the walk begins again at the time, and the texts entered so far are offered for
    // editing.
    return console_.yes_no_question(20, 34) == 'n' ? SettingsScreenNext::start_again
                                                   : SettingsScreenNext::go_on;
  }

  // The time text of the clock, two digits of hours always.
  std::string shown_time() const {
    std::string time = console_.time_text();
    // "1:30:P" has six characters and becomes "01:30:P". twenty_four_hour_value relies on two
    // digits of hours, as it cuts the minutes out from position 2.
    if (time.size() == 6) time.insert(0, "0");
    return time;
  }

  void draw(const std::string& time) {
    console_.normal_colours();
    machine_.screen().clear();
    show_label(time_label, time);
    console_.show_at(time_field.row, time_half_column, "M");
    show_label(date_label, date_text(machine_.clock().now()));
    show_label(colour_label, std::to_string(console_.colour));
    for (const TextField& field : text_fields)
      show_label(field.label, (settings_.*field.setting).substr(0, field.length));
    console_.show_on_message_row(1, return_to_main_menu);
  }

  void show_label(const Label& label, std::string_view value) {
    console_.show_at(label.row, label_column, std::string(label.text) + std::string(value));
  }

  SettingsScreenNext take_time(const std::string& shown) {
    std::string value = shown;
    for (;;) {
      const FieldOutcome typed = console_.field_input(time_field, value);
      value = typed.value;
      // Tested before the key, so even F1 leaves the field only with a value that ends in a, A, p
      // or P.
      if (!ends_in_half_of_day(value)) {
        machine_.tone(refused);
        continue;
      }
      if (typed.key_number == 1) return SettingsScreenNext::main_menu;
      // A value without hours reads as 0, and so does "00:10:A"; midnight is typed with 12.
      // Starting again replaces the typed text with the clock's time.
      if (typed_hours(value) == 0) {
        machine_.tone(refused);
        return SettingsScreenNext::start_again;
      }
      // "02:45:P" reaches the clock as 14 and 45. A time that cannot be read or that the clock
      // refuses stays in the field for correcting.
      const std::optional<TimeOfDay> time = clock_time(twenty_four_hour_value(value));
      if (time && machine_.set_time(time->hour, time->minute, 0) == dos::ok) return SettingsScreenNext::go_on;
      machine_.tone(refused);
    }
  }

  // False when F1 ended the date (which has been set all the same).
  bool take_date() {
    std::string value = date_text(machine_.clock().now());
    for (;;) {
      const FieldOutcome typed = console_.field_input(date_field_at, value);
      value = typed.value;
      const std::optional<CalendarDate> date = clock_date(value);
      // The clock is called only with a date that could be read. While the date is refused the
      // field is asked again, even after F1.
      if (date && machine_.set_date(date->year, date->month, date->day) == dos::ok) {
        return typed.key_number != 1;
      }
      machine_.tone(refused);
    }
  }

  // The colour is in force at once: every later field and screen is drawn
  // in it. False for F1.
  bool take_colour() {
    std::string value = std::to_string(console_.colour);
    for (;;) {
      const FieldOutcome typed = console_.field_input(colour_field, value);
      if (typed.key_number == 1) return false;
      const std::optional<int> colour = colour_choice(typed.value);
      // A refused number puts colour 7 in force and offers it as the next value: after 16 the
      // field comes back in colour 7 with "7" in it.
      console_.set_colour(colour.value_or(7));
      if (colour) return true;
      machine_.tone(colour_refused);
      value = "7";
    }
  }

  void ask_and_save() {
    for (;;) {
      console_.set_colour(console_.colour);
      console_.show_at(21, label_column, save_this);
      if (console_.yes_no_question(21, 36) == 'n') return;
      // Filled by position, so the order must follow the members of SettingsFile. reserved_line
      // has no field on this screen and is passed through so that saving keeps it; the dial
      // prenumber is not written.
      const SettingsFile file{console_.colour,       settings_.modem_predial, settings_.modem_postdial,
                              settings_.modem_setup, settings_.reserved_line, settings_.dial_code};
      // Written whole under another name first: a failure leaves the file
      // the user had, and the question comes again.
      if (write_settings_file(machine_, file) == dos::ok) return;
    }
  }

  MainProgram& program_;
  Console& console_;
  Machine& machine_;
  MainSettings& settings_;
  // Members are initialised in the order of their declaration, so console_ has to stay above this
  // one, whose initialiser uses it.
  const ScopedValue<Console::KeyTable> only_f1_;
  const ErrorHandler::Silence clock_refusals_;
};

}  // namespace

void settings_screen(MainProgram& program) { SettingsScreen(program).run(); }

}  // namespace kor9
