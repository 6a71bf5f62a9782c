#pragma once
// The console routines every screen talks through: field input, waits for
// keys, yes/no questions, drive prompts and file lists. One Console serves
// each program; its ConsoleStyle carries the small ways in which the three
// programs' routines differ.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/tones.h"
#include "platform/machine.h"
#include "platform/scoped_value.h"

namespace kor9 {

// How this program's routines differ from the main program's.
struct ConsoleStyle {
  bool up_down_leave = true;      // Up/Down may end an input (when the caller asks)
  bool alt_r = true;              // Alt-R types the repeat text (when the caller allows)
  bool shift_tab = true;          // Shift-Tab moves five places left
  bool cuts_to_ring = true;       // cuts go into the ring (else only into the last cut text)
  bool recall_ring = true;        // Alt-1 .. Alt-equals recall the cut ring
  bool trimmed_ctrl_end = false;  // Ctrl-End cuts without trailing blanks, never fewer than before the cursor
  bool direct_write = false;      // the field and the message row are written with the direct video write

  static ConsoleStyle main_program() { return {}; }
  static ConsoleStyle designer() {
    ConsoleStyle s;
    s.up_down_leave = false;
    s.alt_r = false;
    s.shift_tab = false;
    s.trimmed_ctrl_end = true;
    s.direct_write = true;
    return s;
  }
  static ConsoleStyle sort_program() {
    ConsoleStyle s;
    s.up_down_leave = false;
    s.alt_r = false;
    s.cuts_to_ring = false;
    s.recall_ring = false;
    return s;
  }
};

// Where a field stands and what an empty one shows: its length is the most
// characters the value may hold.
struct Field {
  int row = 1;
  int column = 1;
  std::string templ;  // normally a row of dots
};

// The field input's editor way, for one line of a print form in the editing
// screen: the line always keeps its W characters, insert uses only the blanks
// at its end, the cursor keeps to the margins, the moves between lines end
// the edit, and the cursor column is shown on the message row.
struct EditorWay {
  int left_margin = 1;
  int right_margin = 78;  // past it every key rings the margin bell
  std::string marker;     // what F9 types
  int position = 1;       // where the cursor starts, 1 = on the first character
  bool insert = false;    // insert mode at the start (it goes on from line to line)
};

struct FieldOptions {
  bool up_down_leave = false;           // the up/down-leave flag "y"
  std::optional<std::string> repeat{};  // Alt-R allowed, with this text
  bool cursor_at_start = false;         // the cursor starts on the first character, not after the value
  bool file_name_only = false;          // only file-name characters may be typed
  std::optional<EditorWay> editor{};    // the editor way
};

struct FieldOutcome {
  std::string value;    // not trimmed
  int key_number = 0;   // 0 Enter, 1..10 the function key that ended it
  int leave = 0;        // -1 Up, +1 Down, 0 otherwise
  int position = 1;     // where the cursor stood at the end
  bool insert = false;  // insert mode at the end
};

// The standard text that ends every message that waits for a key.
inline constexpr const char* press_any_key = "Press any key to continue";

class Console {
 public:
  Console(Machine& machine, ConsoleStyle style = ConsoleStyle::main_program());

  Machine& machine() { return machine_; }

  // Working settings the routines use (set by the program's start-up).
  int colour = 7;
  std::uint8_t normal_attribute = 7;
  std::uint8_t inverse_attribute = 0x70;
  int cursor_bottom_line = 7;
  std::string drive_letters = "aAbBcC";  // the drive letter table

  // Sets the colour number and both attributes from it.
  void set_colour(int colour_number);
  // COLOR colour number on black for what is printed next.
  void normal_colours();
  void inverse_colours();

  // The function key table, F1 first.
  using KeyTable = std::array<bool, 10>;
  KeyTable keys_on{};
  bool key_on(int number) const { return keys_on[static_cast<std::size_t>(number - 1)]; }
  void switch_key(int number, bool on) { keys_on[static_cast<std::size_t>(number - 1)] = on; }
  // Switches keys on (by number, 1 to 10) for as long as it lives.
  class KeysOn : ScopedValue<KeyTable> {
   public:
    KeysOn(Console& console, std::initializer_list<int> keys);
    KeysOn(Console& console, int first, int last);
  };

  // Field input: edit value (or start empty) in the field.
  FieldOutcome field_input(const Field& field, std::string value, const FieldOptions& options = {});
  FieldOutcome field_input_empty(const Field& field, const FieldOptions& options = {});

  // Blocks for a function key that is on; refuses every other key.
  int wait_for_function_key();
  // Blocks for any key; it is also kept as last_key.
  Key wait_for_any_key();
  // 1 when key is F1, else 0.
  static int f1_check(std::string_view key);
  // A waiting key if any ("" if none), then the F1 check.
  int key_poll();
  Key last_key;

  // "y" or "n", asked at row, column with the template ".". With a preset
  // answer the field starts holding it and Enter takes it; a refused answer
  // asks again with an empty field. With up_down_leave, Up and Down end the
  // answer as Enter does (nothing typed is refused like any other answer).
  char yes_no_question(int row, int column, std::optional<char> preset = std::nullopt,
                       bool up_down_leave = false);
  // The drive typed at the dot before the ":" of a shown question (row,
  // column of the dot): the letter as typed, or nullopt for an empty
  // answer or one ended by a function key (back to the caller's menu;
  // f1_check(last_key) tells F1). Function key taking_key ends an answer as
  // Enter does (last_key tells which).
  std::optional<char> drive_prompt(int row, int column, int taking_key = 0);
  // Shows question at row, column, then the drive prompt on the place before
  // the question's last ":".
  std::optional<char> ask_drive(int row, int column, std::string_view question, int taking_key = 0);
  // Shows question at row, column, then takes a file name of at most 8 file
  // name characters, starting from start, in the field that ends two places
  // before the question's extension (the last "." of ".ADA").
  FieldOutcome ask_file_name(int row, int column, std::string_view question, std::string start = "");
  // Lists the drive's files with extension (".ADA") from column 1 of the row
  // after heading_row; the caller has cleared the screen and shows the
  // heading. Returns the error (53 after the handler when nothing matched).
  DosStatus file_list(char drive, std::string_view extension, int heading_row);
  // "Present data files" at row 1 and the drive's data files from row 2;
  // retries while the drive is not ready.
  DosStatus present_data_files_list(char drive);

  // The cut ring and the memory slots live for the whole run.
  std::array<std::string, 12> cut_ring{};
  int ring_index = 0;
  std::string last_cut;
  std::array<std::string, 10> memory_slots{};
  void push_cut(std::string text);

  // Shows text at row, column in the normal colours. Printed, it leaves the
  // cursor after the text; with the direct write the cursor stays where it
  // was.
  void show_at(int row, int column, std::string_view text);
  // Row 25, where the screens show their status lines, messages and short
  // questions.
  static constexpr int message_row = 25;
  // Blanks columns 1 to blanks of the message row in the normal colours.
  void blank_message_row(int blanks = 79);
  // Shows text on the message row from column on (row 25 never scrolls).
  void show_on_message_row(int column, std::string_view text) { show_at(message_row, column, text); }

  // The cursor column the print form editor shows on the message row while
  // a line or a margin is edited.
  void show_editor_column(int column);
  static constexpr int editor_column_at = 27;

  // The time text of the clock ("09:05:A", "1:30:P").
  std::string time_text() const;

  void refusal_beep() { machine_.tone(tones::refusal); }
  void input_refusal_beep() { machine_.tone(tones::input_refusal); }
  void field_full_beep() { machine_.tone(tones::field_full); }

  const ConsoleStyle& style() const { return style_; }

 private:
  Machine& machine_;
  ConsoleStyle style_;
};

}  // namespace kor9
