/*
 * Runs the editing of a form's text as one loop: show the status, edit the current slot as a
 * field, store it, then act on the key that ended the edit. The view decides which slot is current
 * and which rows show it; moves, searches and inserted or deleted lines redraw the rows when
 * needed. Search and margin setting happen inside the line edit, which then goes on, while the
 * other keys leave it. Column, insert mode and margins last from line to line, and the search text
 * is kept in the session.
 */
#include "designer/form_editing_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/formats/text.h"
#include "designer/designer_tones.h"
#include "designer/editing_view.h"
#include "designer/form_text.h"
#include "platform/number_text.h"

namespace kor9 {

namespace {

constexpr int ruler_row = 24;
constexpr char margin_mark = 24;
constexpr char width_mark = 18;
// A move past the first or last line, or an insert that would lose a line.
constexpr Tone edge_tone{666, 4};
// A margin that cannot go where it was moved, or a key margin setting does not take.
constexpr Tone margin_refused{444, 2};

constexpr std::string_view status_text = "F1:Done  F9:Field marker          Line number ";
constexpr std::string_view done_question = " Are You really done editing? y/n              ";
constexpr std::string_view search_question = " Search for                                    ";
constexpr std::string_view not_found = " NOT Found   ";

// A number as the status line shows it: its digits with one blank before.
std::string figure(int n) { return " " + std::to_string(n); }

class FormEditingScreen {
 public:
  FormEditingScreen(Designer& designer, FormSession& session)
      : designer_(designer),
        console_(designer.console),
        screen_(designer.machine.screen()),
        session_(session),
        text_(session.text),
        width_(text_.width()),
        right_margin_(width_ - 1) {}

  void run() {
    text_.mark_separators();
    console_.normal_colours();
    screen_.clear();
    draw_rows();
    draw_ruler();
    const Console::KeysOn f1(console_, {1});
    bool moving_up = false;
    bool after_enter = true;
    for (;;) {
      // Separators are not edited but passed over in the direction of the last move. Ctrl-Home,
      // which goes to slot 1, therefore ends on slot 2.
      if (text_.is_separator(view_.current)) {
        draw_row(view_.row());
        move(moving_up ? scan::up : scan::down);
        continue;
      }
      const int free_space = show_status();
      std::string line = padded(text_.slot(view_.current));
      // After Enter, and on entry, the cursor goes just behind the text but not left of the
      // margin: 6 characters give column 7, or 10 with the left margin at 10. After other keys it
      // keeps its column.
      if (after_enter)
        position_ = std::max(static_cast<int>(without_trailing_blanks(line).size()) + 1, left_margin_);
      const FieldOutcome edited = edit_line(line);
      // The slot is looked up after the edit, because a search inside edit_line can have made
      // another slot current.
      text_.slot(view_.current) = without_trailing_blanks(edited.value);
      int code = ending_code();
      after_enter = console_.last_key == Key(1, enter_key);
      // The free space is the figure measured before the edit. When it is low, whatever key ended
      // the line counts as F1, so the question whether to stop comes next; the line itself is
      // already stored.
      if (free_space < kLowTextSpace) {
        designer_.machine.report_failure(dos::out_of_memory);
        code = scan::f1;
      }
      moving_up = code == scan::up;
      if (code == scan::f1) {
        if (done()) return;
      } else if (code == scan::alt_l) {
        // The same key inserts a line in insert mode and otherwise deletes the current one,
        // keeping it in last_cut.
        if (insert_) {
          insert_line();
        } else {
          console_.last_cut = text_.delete_line(view_.current);
          position_ = 1;
          draw_rows();
        }
      } else {
        move(code);
      }
    }
  }

 private:
  // The scan code of the key that ended the line edit; Enter moves as Down.
  int ending_code() const {
    if (console_.last_key == Key(1, enter_key)) return scan::down;
    return scan_code(console_.last_key);
  }

  // Edits the current line until a key ends the edit; a search or the
  // margins go on with it afterwards.
  FieldOutcome edit_line(std::string line) {
    for (;;) {
      FieldOptions options;
      options.editor = EditorWay{left_margin_, right_margin_, text_.settings.marker, position_, insert_};
      const FieldOutcome edited =
          console_.field_input(Field{view_.row(), 1, std::string(width_, ' ')}, line, options);
      // Carried back so that the field, entered again after a search or a margin change, goes on
      // at the same column and in the same mode.
      position_ = edited.position;
      insert_ = edited.insert;
      const int code = scan_code(console_.last_key);
      if (code == scan::alt_s) {
        // Stored before the search, which may leave this slot; the line is then read again from
        // whichever slot is current. The status is shown again because the search wrote over its
        // row.
        text_.slot(view_.current) = without_trailing_blanks(edited.value);
        search();
        line = padded(text_.slot(view_.current));
        show_status();
      } else if (code == scan::alt_m) {
        // The slot does not change here, so the edited text is only carried on and is stored when
        // the edit ends.
        line = edited.value;
        set_margins();
      } else {
        return edited;
      }
    }
  }

  void move(int code) {
    const MoveOutcome outcome = move_view(view_, code, text_.capacity);
    if (outcome.at_edge) designer_.machine.tone(edge_tone);
    if (outcome.redraw) draw_rows();
  }

  void insert_line() {
    // The line the insert would push off the end of the text holds text.
    if (!text_.insert_line(view_.current)) {
      designer_.machine.tone(edge_tone);
      return;
    }
    position_ = 1;
    draw_rows();
  }

  bool done() {
    console_.show_on_message_row(1, done_question);
    return console_.yes_no_question(Console::message_row, 38) == 'y';
  }

  void search() {
    console_.show_on_message_row(1, search_question);
    {
      const FieldOutcome answer =
          console_.field_input(Field{Console::message_row, 15, std::string(20, '.')}, session_.search_text);
      session_.search_text = answer.value;
    }
    if (session_.search_text.empty()) return;
    // Starts below the current line and does not go round to the top, so repeating a search goes
    // on to the next line that holds the text.
    for (int n = view_.current + 1; n <= text_.capacity; ++n) {
      if (text_.is_separator(n)) continue;
      const std::size_t at = text_.slot(n).find(session_.search_text);
      if (at == std::string::npos) continue;
      // Puts the found line on row 1, since n - (n - 1) is 1. The match's index counts from 0 and
      // the column from 1, so index 4 gives column 5.
      view_ = {n, n - 1};
      position_ = static_cast<int>(at) + 1;
      draw_rows();
      return;
    }
    console_.show_on_message_row(1, not_found);
    designer_.machine.tone(designer_tones::refused);
    // Holds the message until a key is pressed; edit_line writes the status over it right after.
    console_.wait_for_any_key();
  }

  // Left and Right move the margin within low to high (both taken); Enter
  // fixes it.
  void set_margin(int& margin, int low, int high) {
    for (;;) {
      screen_.locate(ruler_row, margin);
      const Key key = designer_.machine.wait_key();
      if (key == Key(1, enter_key)) return;
      const int code = scan_code(key);
      // 0 stands for a key that moves nothing. No real column is lost by this, as low is at least
      // 1 in both calls.
      const int moved = code == scan::left ? margin - 1 : code == scan::right ? margin + 1 : 0;
      if (moved != 0 && moved >= low && moved <= high) {
        margin = moved;
        draw_ruler();
        console_.show_editor_column(margin);
      } else {
        designer_.machine.tone(margin_refused);
      }
    }
  }

  void set_margins() {
    draw_ruler();
    // Each margin is bounded by the other, which keeps left below right. With a width of 60 and
    // right at 59, left can go from 1 to 58; once it is 10, right can go from 11 to 60.
    set_margin(left_margin_, 1, right_margin_ - 1);
    set_margin(right_margin_, left_margin_ + 1, width_);
  }

  std::string padded(std::string line) const {
    // Only lengthens: a line longer than the width keeps all its characters.
    line.resize(std::max(line.size(), static_cast<std::size_t>(width_)), ' ');
    return line;
  }

  void draw_row(int row) {
    const int n = view_.top + row;
    // Slot capacity + 1 is still drawn, and rows below it are blank without asking for a slot.
    // With a capacity of 66 and top at 65, row 2 shows slot 67 and row 3 is blank.
    const std::string shown = n <= text_.capacity + 1 ? padded(text_.slot(n)) : padded("");
    screen_.write_direct(row, 1, shown, console_.normal_attribute);
  }

  void draw_rows() {
    for (int row = 1; row <= kTextRows; ++row) draw_row(row);
  }

  void draw_ruler() {
    std::string ruler(79, ' ');
    // Written first, so that a right margin standing at the full width shows its own mark there.
    ruler[static_cast<std::size_t>(width_ - 1)] = width_mark;
    ruler[static_cast<std::size_t>(left_margin_ - 1)] = margin_mark;
    ruler[static_cast<std::size_t>(right_margin_ - 1)] = margin_mark;
    screen_.write_direct(ruler_row, 1, ruler, console_.normal_attribute);
  }

  // The status line of the current slot; answers the free text space it shows.
  int show_status() {
    const int free_space = text_.free_text_space();
    const int length = text_.length();
    std::string status = std::string(status_text) + figure((view_.current - 1) % length) + "   Page number " +
                         figure((view_.current - 1) / length + 1) + number_text(free_space);
    status.resize(79, ' ');
    console_.show_on_message_row(1, status);
    return free_space;
  }

  Designer& designer_;
  Console& console_;
  Screen& screen_;
  FormSession& session_;
  FormText& text_;
  // Must stay declared after text_ and before right_margin_: members are initialised in that
  // order, and each of these is worked out from the one before.
  const int width_;
  EditingView view_;
  int left_margin_ = 1;
  int right_margin_;
  int position_ = 1;
  bool insert_ = false;
};

}  // namespace

// The screen object lives for this call only, so margins, column and insert mode start afresh each
// time.
void edit_form_text(Designer& designer, FormSession& session) { FormEditingScreen(designer, session).run(); }

}  // namespace kor9
