// The display screen creator's main loop: placing the cursor, typing names,
// defining and editing fields, and finishing.
#include "designer/screen_creator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/find_field.h"
#include "common/formats/display_screen_file.h"
#include "common/formats/text.h"
#include "common/formats/text_number.h"
#include "designer/designer_tones.h"
#include "designer/screen_saving.h"
#include "platform/number_text.h"

namespace kor9 {

namespace {

constexpr int last_row = 24;
constexpr int last_name_column = 78;
// The last data column is therefore 79; column 80 can only be the free place behind an area.
constexpr int right_limit = 80;  // a data area ends before this column
constexpr int message_row = Console::message_row;
constexpr char data_start_mark = 1;
constexpr int f2_scan_code = scan::f1 + 1;

constexpr Tone short_beep{444, 2};
constexpr Tone place_refused_beep{444, 7};
constexpr Tone duplicate_beep{220, 9};
constexpr Tone maximum_beep{440, 9};
constexpr Tone nothing_defined_beep{666, 7};

constexpr std::string_view width_question = "   HOW MANY BYTES FOR DATA FIELD?               ";
constexpr std::string_view duplicate_name = "DUPLICATE OR BLANK FIELD NAME";

struct Move {
  int scan_code;
  int rows;
  int columns;
};
// The four corner keys move diagonally: Home, for instance, goes one row up and one column left.
constexpr std::array<Move, 8> cursor_moves{{{scan::up, -1, 0},
                                            {scan::down, 1, 0},
                                            {scan::left, 0, -1},
                                            {scan::right, 0, 1},
                                            {scan::home, -1, -1},
                                            {scan::page_up, -1, 1},
                                            {scan::end, 1, -1},
                                            {scan::page_down, 1, 1}}};

std::optional<Move> cursor_move(int scan_code) {
  for (const Move& move : cursor_moves) {
    if (move.scan_code == scan_code) return move;
  }
  return std::nullopt;
}

// These codes are dropped silently, whereas the remaining control characters, apart from Enter and
// Backspace, are refused with a tone in act_on.
bool ignored_character(unsigned char c) {
  return c == 7 || c == 9 || c == 10 || c == 11 || c == 12 || (c >= 28 && c <= 31) || c == 255;
}

// A control character in a name would end its line or the file when the
// screen is read back, or at best show as a stray symbol.
bool holds_control_character(std::string_view text) {
  // The cast matters where char is signed: characters from 128 up would otherwise be negative and
  // count as control characters.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

}  // namespace

// The cast drops the fraction after clamping: 12.9 gives 12, 500 gives 80 and -7 gives -1. An
// answer of -0.5 gives 0, which makes a label.
int data_width_answer(std::string_view answer) {
  // Held inside the int range before the conversion: a width of 80 fits
  // nowhere and -1 is refused like any negative width, however large the
  // number typed.
  return static_cast<int>(std::clamp(number_value(answer), -1.0, double{right_limit}));
}

namespace {

// Collects fields as the user types a name, presses Enter and gives a width. The pending name sits
// in name_ and starts at row_ and column_, so the visible cursor stands behind it. Finished names
// and data areas are drawn in inverse, and that attribute on the screen is what later placement
// checks read; fields_ holds what will be saved. Anything drawn in the normal attribute leaves its
// place free.
class DisplayScreenCreator {
 public:
  explicit DisplayScreenCreator(Designer& designer)
      : designer_(designer), console_(designer.console), screen_(designer.machine.screen()) {}

  void run() {
    console_.normal_colours();
    screen_.clear();
    show_status();
    for (;;) {
      // Redrawn before every key, because the previous action may have changed the name, moved it
      // or left the cursor on the message row.
      show_name();
      if (act_on(designer_.machine.wait_key()) == ScreenCreatorNext::leave) return;
    }
  }

 private:
  enum class ScreenCreatorNext { stay, leave };

  ScreenCreatorNext act_on(const Key& key) {
    if (is_extended(key)) return act_on_extended(scan_code(key));
    if (key.size() != 1) return ScreenCreatorNext::stay;
    const auto c = static_cast<unsigned char>(key[0]);
    if (ignored_character(c)) return ScreenCreatorNext::stay;
    if (c == static_cast<unsigned char>(enter_key)) {
      // Enter has three meanings: with nothing pending it goes to column 1 of the same row, after
      // a refused name it steps past the blanks, and otherwise it defines a field.
      if (name_.empty()) {
        column_ = 1;
      } else if (wiped()) {
        skip_wiped_name();
      } else {
        return define_field();
      }
    } else if (c == static_cast<unsigned char>(backspace_key)) {
      // With nothing pending, a space moves the cursor instead of starting a name with a blank.
      backspace();
    } else if (c == ' ' && name_.empty()) {
      move({0, 0, 1});
    } else if (c < ' ') {
      console_.input_refusal_beep();
    } else {
      type_into_name(static_cast<char>(c));
    }
    return ScreenCreatorNext::stay;
  }

  ScreenCreatorNext act_on_extended(int code) {
    // Left takes back the last character of a pending name. Over a wiped name it instead steps to
    // the end of the blanks and drops them.
    if (code == scan::left && !name_.empty()) {
      if (wiped()) {
        skip_wiped_name();
      } else {
        backspace();
      }
      return ScreenCreatorNext::stay;
    }
    // Right adds a blank inside a pending name, with the same fit check as a typed character.
    if (code == scan::right && !name_.empty() && !wiped()) {
      type_into_name(' ');
      return ScreenCreatorNext::stay;
    }
    const std::optional<Move> move_by = cursor_move(code);
    // A wiped name keeps its blanks while the cursor keys move it about.
    if (!name_.empty() && !(wiped() && move_by)) {
      beep(short_beep);
    } else if (move_by) {
      move(*move_by);
    } else if (code == scan::f1) {
      return finish();
    } else if (code == f2_scan_code) {
      edit_field();
    } else {
      beep(short_beep);
    }
    return ScreenCreatorNext::stay;
  }

  // --- the screen as the record of taken places ---

  bool taken(int row, int column) const {
    return column >= 1 && column <= Screen::columns &&
           screen_.cell(row, column).attr != console_.normal_attribute;
  }

  // The name at the cursor lies on free places left of column 79.
  bool name_fits(std::string_view name) const {
    // From column 70 a name can have nine characters, filling 70 to 78; a tenth would need column
    // 79.
    for (int i = 0; i < static_cast<int>(name.size()); ++i) {
      if (column_ + i > last_name_column || taken(row_, column_ + i)) return false;
    }
    return true;
  }

  // The data area and the place just past it are free, and it ends before
  // the right limit.
  bool data_area_fits(int row, int data_column, int width) const {
    // From data column 70 a width of 10 passes, as 70 + 10 is 80, and columns 70 to 80 must then
    // be free. A width of 11 is refused before the screen is looked at.
    if (data_column + width > right_limit) return false;
    for (int column = data_column; column <= data_column + width; ++column) {
      if (taken(row, column)) return false;
    }
    return true;
  }

  // Writes text in the normal colours on the free places it covers only.
  void write_on_free_places(int row, int column, std::string_view text) {
    for (int i = 0; i < static_cast<int>(text.size()) && column + i <= Screen::columns; ++i) {
      if (!taken(row, column + i)) {
        screen_.write_direct(row, column + i, text.substr(static_cast<std::size_t>(i), 1),
                             console_.normal_attribute);
      }
    }
  }

  // --- the cursor and the name buffer ---

  // A name refused at Enter leaves blanks of its length in the buffer.
  bool wiped() const { return !name_.empty() && all_blank(name_); }

  void show_name() {
    block_cursor(designer_);
    // The normal attribute keeps the pending name from counting as taken, so name_fits can check
    // the same places again with the next character.
    write_on_free_places(row_, column_, name_);
    screen_.locate(row_, std::min(column_ + static_cast<int>(name_.size()), Screen::columns));
  }

  void move(const Move& by) {
    const int row = row_ + by.rows;
    const int column = column_ + by.columns;
    // A diagonal step is refused whole: Home in row 1 does not slide left along the row.
    if (row < 1 || row > last_row || column < 1 || column > last_name_column) {
      beep(short_beep);
      return;
    }
    row_ = row;
    column_ = column;
  }

  void type_into_name(char c) {
    // The longer name is tried on a copy, so a refusal leaves the pending name as it was.
    const std::string longer = name_ + c;
    if (!name_fits(longer)) {
      beep(place_refused_beep);
      return;
    }
    name_ = longer;
  }

  void backspace() {
    if (name_.empty()) return;
    name_.pop_back();
    // The name is already shorter here, so the blank falls on the character removed: for AB at
    // column 10 it goes to column 11.
    write_on_free_places(row_, column_ + static_cast<int>(name_.size()), " ");
  }

  void skip_wiped_name() {
    column_ = std::min(column_ + static_cast<int>(name_.size()), Screen::columns);
    name_.clear();
  }

  // --- fields ---

  void show_status() {
    console_.blank_message_row();
    console_.show_on_message_row(2, "F1:DONE   F2:EDIT   Fields " +
                                        number_text(static_cast<double>(fields_.size())) + "   Bytes " +
                                        number_text(sum_of_widths(fields_)));
  }

  void beep(Tone t) { designer_.machine.tone(t); }
  void edit_refused() { designer_.machine.tone(designer_tones::refused); }

  void draw_name(const ScreenField& field, std::uint8_t attribute) {
    screen_.write_direct(field.row, field.column, field.name, attribute);
  }

  bool duplicate_of_another(std::size_t index) const {
    // The field is already in the list when this runs, so its own index is skipped.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i != index && fields_[i].name == fields_[index].name) return true;
    }
    return false;
  }

  // The width of the data area from data_column, asked until it fits: 0
  // (also no number) makes a label; a negative width fits nowhere.
  int ask_width(int row, int data_column, const std::string& start) {
    for (;;) {
      console_.show_on_message_row(1, width_question);
      const FieldOutcome answer = console_.field_input(Field{message_row, 35, ".."}, start);
      const int width = data_width_answer(answer.value);
      // Zero is accepted without a fit check because a label occupies no data places.
      if (width == 0 || (width > 0 && data_area_fits(row, data_column, width))) return width;
      beep(place_refused_beep);
    }
  }

  // Draws the data area of a field whose width was just given, over the
  // mark at its start.
  void place_data_area(const ScreenField& field) {
    if (field.width == 0) {
      // Only the start mark is blanked for a label; a place that belongs to another field keeps
      // its contents.
      write_on_free_places(field.row, field.data_column(), " ");
    } else {
      screen_.write_direct(field.row, field.data_column(),
                           std::string(static_cast<std::size_t>(field.width), '.'),
                           console_.inverse_attribute);
    }
  }

  // Turns the pending name into a field: checks the place behind it, adds it with width 0, rejects
  // a duplicate, then asks for the width. A refusal leaves the buffer filled, either with blanks
  // or with the name to be changed.
  ScreenCreatorNext define_field() {
    const int data_column = column_ + static_cast<int>(name_.size());
    if (taken(row_, data_column)) {
      beep(place_refused_beep);
      write_on_free_places(row_, column_, std::string(name_.size(), ' '));
      // Keeping the length lets the next Enter or Left step past the refused place, while the
      // cursor keys can carry the blanks elsewhere.
      name_.assign(name_.size(), ' ');
      return ScreenCreatorNext::stay;
    }
    fields_.push_back(ScreenField{name_, row_, column_, 0});
    draw_name(fields_.back(), console_.inverse_attribute);
    if (duplicate_of_another(fields_.size() - 1)) {
      // Back to normal colours before the field is dropped, or its places would stay taken and the
      // still pending name could not grow or be redrawn there.
      draw_name(fields_.back(), console_.normal_attribute);
      fields_.pop_back();
      beep(duplicate_beep);
      console_.show_on_message_row(2, std::string(duplicate_name) + " - " + press_any_key);
      console_.wait_for_any_key();
      show_status();
      return ScreenCreatorNext::stay;  // the name stays pending, to be changed
    }
    // The mark must be in normal colours: the width check starts at this very column, and an
    // inverse mark would make it refuse every positive width.
    screen_.write_direct(row_, data_column, std::string(1, data_start_mark), console_.normal_attribute);
    ScreenField& field = fields_.back();
    field.width = ask_width(row_, data_column, "");
    place_data_area(field);
    // A four-letter name at column 10 has its data at 14; with width 6 the cursor goes on at
    // column 20.
    column_ = data_column + field.width;
    name_.clear();
    // Checked after the last field has its width, so that field is saved complete. Saving follows
    // without the question that finish asks.
    if (static_cast<int>(fields_.size()) == kMaxScreenFields) {
      beep(maximum_beep);
      console_.blank_message_row();
      console_.show_on_message_row(
          1, std::string("You have defined the maximum fields allowed - ") + press_any_key);
      console_.wait_for_any_key();
      save_display_screen(designer_, fields_, save_name_);
      return ScreenCreatorNext::leave;
    }
    show_status();
    return ScreenCreatorNext::stay;
  }

  void edit_field() {
    console_.show_on_message_row(1, " Edit what?                                      ");
    const FieldOutcome what = console_.field_input_empty(Field{message_row, 14, std::string(20, '.')});
    if (!what.value.empty()) {
      if (const std::optional<std::size_t> index = find_field(fields_, what.value)) {
        // The name comes first because resize redraws it in inverse, over what the name input left
        // on the screen.
        rename(*index);
        resize(fields_[*index]);
      } else {
        console_.show_on_message_row(1, " NOT Found ");
        edit_refused();
        console_.wait_for_any_key();
      }
    }
    name_.clear();
    show_status();
  }

  // Edits the name in place; it keeps its length, blanks filling the right.
  void rename(std::size_t index) {
    ScreenField& field = fields_[index];
    const std::size_t length = field.name.size();
    for (;;) {
      std::string name =
          console_.field_input(Field{field.row, field.column, std::string(length, '_')}, field.name).value;
      // The fixed length keeps the data area where it is, since its column follows from the name's
      // start and length.
      name.resize(length, ' ');
      if (all_blank(name)) {
        edit_refused();
        continue;
      }
      if (holds_control_character(name)) {
        console_.input_refusal_beep();
        continue;
      }
      // Stored before the check because duplicate_of_another compares entries of fields_. A
      // duplicate is then offered again for changing, and the loop does not end until the name is
      // unique.
      field.name = name;
      if (!duplicate_of_another(index)) return;
      console_.show_on_message_row(50, duplicate_name);
      edit_refused();
      console_.wait_for_any_key();
      console_.show_on_message_row(50, std::string(duplicate_name.size(), ' '));
    }
  }

  void resize(ScreenField& field) {
    draw_name(field, console_.inverse_attribute);
    const int data_column = field.data_column();
    // The old area is returned to normal colours first; otherwise the field would block itself and
    // even its present width would be refused. A width of 5 becomes the mark and four blanks.
    if (field.width > 0) {
      screen_.write_direct(
          field.row, data_column,
          std::string(1, data_start_mark) + std::string(static_cast<std::size_t>(field.width - 1), ' '),
          console_.normal_attribute);
    } else {
      // A label has no area of its own: its start may be another field's.
      write_on_free_places(field.row, data_column, std::string(1, data_start_mark));
    }
    // The present width is offered as the starting answer. Changing it to 0 turns the field into a
    // label.
    field.width = ask_width(field.row, data_column, std::to_string(field.width));
    place_data_area(field);
  }

  ScreenCreatorNext finish() {
    // With no fields there is nothing to save, so the creator leaves after a key without asking.
    if (fields_.empty()) {
      console_.show_on_message_row(1, "         NO SCREEN DEFINED/PRESS ANY KEY TO RETURN TO MENU    ");
      beep(nothing_defined_beep);
      console_.wait_for_any_key();
      return ScreenCreatorNext::leave;
    }
    console_.show_on_message_row(1, std::string(60, ' '));
    console_.show_on_message_row(2, "ARE YOU REALLY DONE? y/n  ");
    // Any answer but y goes back to defining with the fields kept; the status line replaces the
    // question.
    if (console_.yes_no_question(message_row, 27) != 'y') {
      name_.clear();
      show_status();
      return ScreenCreatorNext::stay;
    }
    save_display_screen(designer_, fields_, save_name_);
    return ScreenCreatorNext::leave;
  }

  Designer& designer_;
  Console& console_;
  Screen& screen_;
  std::vector<ScreenField> fields_;
  // Where the pending name starts, or where the next one will.
  int row_ = 1;
  int column_ = 1;
  std::string name_;
  std::string save_name_;
};

}  // namespace

// Each call works on a fresh creator, so fields and the save name do not carry over to the next
// screen.
void create_display_screen(Designer& designer) { DisplayScreenCreator(designer).run(); }

}  // namespace kor9
