// The field input: one value edited in a dotted field, with the cut ring,
// the memory slots and the typing keys every question of a program shares;
// in its editor way, one line of a print form.
#include <algorithm>
#include <optional>
#include <span>

#include "common/console.h"
#include "common/formats/text.h"
#include "platform/disk.h"

namespace kor9 {

namespace {

// The editor way's margin bell, on every key while the cursor stands right of
// the right margin.
constexpr Tone margin_bell{444, 2};

// Keys the field input passes over without even showing the field again.
bool ignored_character(unsigned char c) {
  return c == 7 || c == 10 || c == 11 || c == 12 || (c >= 28 && c <= 31);
}

class FieldEditor {
 public:
  FieldEditor(Console& console, const Field& field, std::string value, const FieldOptions& options)
      : console_(console),
        screen_(console.machine().screen()),
        field_(field),
        options_(options),
        editor_(options.editor ? &*options.editor : nullptr),
        length_(static_cast<int>(field.templ.size())),
        value_(std::move(value)) {
    // A value longer than its field could not be shown or edited in it.
    if (static_cast<int>(value_.size()) > length_) value_.resize(length_);
    // In the editor way the line always keeps its W characters.
    if (editor_) value_.resize(length_, ' ');
  }

  FieldOutcome run() {
    console_.normal_colours();
    insert_ = false;
    block_cursor();
    if (editor_) {
      position_ = editor_->position;
      if (editor_->insert) insert_mode_on();
    } else {
      position_ = options_.cursor_at_start ? 1 : after_value();
    }
    print_template();
    show();
    for (;;) {
      const Key key = console_.machine().wait_key();
      console_.last_key = key;
      if (is_extended(key)) {
        if (extended(scan_code(key))) break;
      } else if (key.size() == 1) {
        const auto c = static_cast<unsigned char>(key[0]);
        if (ignored_character(c)) continue;
        if (c == static_cast<unsigned char>(enter_key)) break;
        if (c == static_cast<unsigned char>(backspace_key)) {
          if (position_ > 1) {
            value_.erase(position_ - 2, 1);
            --position_;
            fill_line();
          }
          show();
        } else {
          type(key);
        }
      }
    }
    return {value_, key_number_, leave_, position_, insert_};
  }

 private:
  // What an extended key's handler answers: a value when the key types a
  // text (true when typing ends the input) or ends the input itself; nullopt
  // when the field is only shown again.
  using Answer = std::optional<bool>;

  // Acts on an extended key; true when it ends the input.
  bool extended(int code) {
    if (editor_) {
      if (ends_line_edit(code)) {
        if (code == scan::alt_l && !insert_) console_.push_cut(trimmed_cut());
        return true;
      }
      // F9 delivers the marker as if its characters were typed.
      if (code == scan::f1 + 8) {
        for (char c : editor_->marker) type(std::string(1, c));
        return false;
      }
    }
    const std::span<const ExtendedKey> keys = extended_keys();
    const auto key =
        std::ranges::find_if(keys, [&](const ExtendedKey& k) { return code >= k.first && code <= k.last; });
    if (key != keys.end()) {
      if (const Answer ends = (this->*key->act)(code)) return *ends;
    }
    show();
    return false;
  }

  // F1 to F10 end the input when the question has switched them on.
  Answer function_key(int code) {
    const int n = code - scan::f1 + 1;
    if (!console_.key_on(n)) return std::nullopt;
    key_number_ = n;
    return true;
  }

  // Shift-F1 to F10 store the value in a memory slot, Alt-F1 to F10 type it
  // back.
  Answer store_in_slot(int code) {
    console_.memory_slots[code - scan::shift_f1] = value_;
    return std::nullopt;
  }

  Answer type_slot(int code) { return type(console_.memory_slots[code - scan::alt_f1]); }

  // Alt-1 to Alt-= type the last twelve cuts back, the latest first.
  Answer type_recent_cut(int code) {
    if (!console_.style().recall_ring) return std::nullopt;
    const int k = code - scan::alt_1 + 1;
    return type(console_.cut_ring[(console_.ring_index + 13 - k) % 12]);
  }

  Answer move_left(int) {
    if (position_ > 1) --position_;
    return std::nullopt;
  }

  Answer move_right(int) {
    if (position_ <= static_cast<int>(value_.size()) && position_ < length_) ++position_;
    return std::nullopt;
  }

  Answer move_five_left(int) {
    if ((console_.style().shift_tab || editor_) && position_ > 5) position_ -= 5;
    return std::nullopt;
  }

  // Up and Down leave the field for the one above or below, where the
  // question lets them.
  Answer leave(int direction) {
    if (!console_.style().up_down_leave || !options_.up_down_leave) return std::nullopt;
    leave_ = direction;
    return true;
  }

  Answer leave_up(int) { return leave(-1); }

  Answer leave_down(int) { return leave(1); }

  Answer move_to_end(int) {
    to_end();
    return std::nullopt;
  }

  Answer move_to_start(int) {
    position_ = editor_ ? editor_->left_margin : 1;
    return std::nullopt;
  }

  Answer switch_insert(int) {
    if (!insert_) {
      insert_mode_on();
    } else {
      insert_ = false;
      block_cursor();
      print_template();
    }
    return std::nullopt;
  }

  Answer delete_at_cursor(int) {
    insert_ = false;
    block_cursor();
    if (position_ <= static_cast<int>(value_.size())) value_.erase(position_ - 1, 1);
    fill_line();
    return std::nullopt;
  }

  Answer type_time(int) { return type(console_.time_text() + "M"); }

  Answer type_date(int) { return type(date_text(console_.machine().clock().now())); }

  // Ctrl-Left cuts up to the cursor, Ctrl-Right from it, Ctrl-End all.
  Answer cut_to_cursor(int) {
    const std::size_t cut = std::min<std::size_t>(position_, value_.size());
    console_.push_cut(value_.substr(0, cut));
    value_.erase(0, cut);
    fill_line();
    to_end();
    return std::nullopt;
  }

  Answer cut_from_cursor(int) {
    const std::size_t kept = std::min<std::size_t>(position_ - 1, value_.size());
    console_.push_cut(value_.substr(kept));
    value_.resize(kept);
    fill_line();
    to_end();
    return std::nullopt;
  }

  Answer cut_all(int) {
    console_.push_cut(ctrl_end_cut());
    value_.clear();
    fill_line();
    position_ = editor_ ? editor_->left_margin : 1;
    return std::nullopt;
  }

  Answer type_last_cut(int) { return type(console_.last_cut); }

  Answer type_repeat(int) {
    if (!console_.style().alt_r || !options_.repeat) return std::nullopt;
    return type(*options_.repeat);
  }

  // An extended key, or a run of them (the function keys), and its handler,
  // which gets the key's scan code. No two entries share a code.
  struct ExtendedKey {
    int first;
    int last;
    Answer (FieldEditor::*act)(int code);
  };

  static std::span<const ExtendedKey> extended_keys() {
    static constexpr ExtendedKey table[] = {
        {scan::f1, scan::f1 + 9, &FieldEditor::function_key},
        {scan::shift_f1, scan::shift_f1 + 9, &FieldEditor::store_in_slot},
        {scan::alt_f1, scan::alt_f1 + 9, &FieldEditor::type_slot},
        {scan::alt_1, scan::alt_equals, &FieldEditor::type_recent_cut},
        {scan::left, scan::left, &FieldEditor::move_left},
        {scan::right, scan::right, &FieldEditor::move_right},
        {scan::shift_tab, scan::shift_tab, &FieldEditor::move_five_left},
        {scan::up, scan::up, &FieldEditor::leave_up},
        {scan::down, scan::down, &FieldEditor::leave_down},
        {scan::end, scan::end, &FieldEditor::move_to_end},
        {scan::alt_z, scan::alt_z, &FieldEditor::move_to_start},
        {scan::insert, scan::insert, &FieldEditor::switch_insert},
        {scan::del, scan::del, &FieldEditor::delete_at_cursor},
        {scan::alt_t, scan::alt_t, &FieldEditor::type_time},
        {scan::alt_d, scan::alt_d, &FieldEditor::type_date},
        {scan::ctrl_left, scan::ctrl_left, &FieldEditor::cut_to_cursor},
        {scan::ctrl_right, scan::ctrl_right, &FieldEditor::cut_from_cursor},
        {scan::ctrl_end, scan::ctrl_end, &FieldEditor::cut_all},
        {scan::alt_u, scan::alt_u, &FieldEditor::type_last_cut},
        {scan::alt_r, scan::alt_r, &FieldEditor::type_repeat},
    };
    return table;
  }

  // The keys that end the editor way's line edit for the editing screen to
  // act on (Alt-S and Alt-M go on with the line afterwards).
  static bool ends_line_edit(int code) {
    switch (code) {
      case scan::up:
      case scan::down:
      case scan::page_up:
      case scan::page_down:
      case scan::home:
      case scan::ctrl_home:
      case scan::alt_l:
      case scan::alt_s:
      case scan::alt_m:
        return true;
      default:
        return false;
    }
  }

  std::string ctrl_end_cut() const { return console_.style().trimmed_ctrl_end ? trimmed_cut() : value_; }

  // The designer keeps a cut free of trailing blanks, but never shorter
  // than the part before the cursor.
  std::string trimmed_cut() const {
    const std::size_t trimmed = without_trailing_blanks(value_).size();
    return value_.substr(0, std::min(value_.size(), std::max<std::size_t>(trimmed, position_ - 1)));
  }

  // The editor way's line gets blanks at its end for what was taken out.
  void fill_line() {
    if (editor_) value_.resize(length_, ' ');
  }

  // Types text at the cursor; never ends the input.
  bool type(std::string text) {
    if (position_ > length_) {
      console_.refusal_beep();
      show();
      return false;
    }
    if (options_.file_name_only && !file_name_text(text)) {
      console_.input_refusal_beep();
      return false;
    }
    if (text == std::string(1, tab_key)) text = "     ";
    const auto before = static_cast<std::size_t>(position_ - 1);
    if (insert_ && editor_) {
      // Only the blanks at the end of the line make room.
      const std::size_t used = std::max(without_trailing_blanks(value_).size(), before);
      text.resize(std::min<std::size_t>(text.size(), length_ - used));
      value_.insert(before, text);
      value_.resize(length_);
    } else if (insert_) {
      text.resize(std::min<std::size_t>(text.size(), length_ - value_.size()));
      value_.insert(before, text);
    } else {
      text.resize(std::min<std::size_t>(text.size(), length_ - before));
      const std::string rest =
          before + text.size() < value_.size() ? value_.substr(before + text.size()) : "";
      value_ = value_.substr(0, before) + text + rest;
    }
    position_ += static_cast<int>(text.size());
    if (text.empty()) console_.field_full_beep();
    show();
    return false;
  }

  bool file_name_text(const std::string& text) const {
    return Disk::file_name_characters.find(text) != std::string_view::npos;
  }

  // The editor's line is full of blanks: its end is after the last of its
  // text, but not left of the left margin.
  int after_value() const {
    if (editor_)
      return std::max(static_cast<int>(without_trailing_blanks(value_).size()) + 1, editor_->left_margin);
    return static_cast<int>(value_.size()) + 1;
  }

  void to_end() {
    insert_ = false;
    block_cursor();
    position_ = after_value();
    print_template();
  }

  void insert_mode_on() {
    insert_ = true;
    const int bottom = console_.cursor_bottom_line;
    screen_.set_cursor_shape({bottom / 2, bottom});
  }

  void block_cursor() { screen_.set_cursor_shape({0, console_.cursor_bottom_line}); }

  void print_template() {
    screen_.set_cursor_visible(false);
    screen_.locate(field_.row, field_.column);
    screen_.print(field_.templ);
  }

  void show() {
    screen_.set_cursor_visible(false);
    const std::string shown = value_ + field_.templ.substr(value_.size());
    if (console_.style().direct_write) {
      screen_.write_direct(field_.row, field_.column, shown, console_.normal_attribute);
    } else {
      screen_.locate(field_.row, field_.column);
      screen_.print(shown);
    }
    key_number_ = 0;
    if (editor_) {
      console_.show_editor_column(position_);
      if (position_ > editor_->right_margin) console_.machine().tone(margin_bell);
    }
    screen_.locate(field_.row, field_.column + position_ - 1);
    screen_.set_cursor_visible(true);
  }

  Console& console_;
  Screen& screen_;
  const Field& field_;
  const FieldOptions& options_;
  const EditorWay* editor_;
  const int length_;
  std::string value_;
  int position_ = 1;
  bool insert_ = false;
  int key_number_ = 0;
  int leave_ = 0;
};

}  // namespace

FieldOutcome Console::field_input(const Field& field, std::string value, const FieldOptions& options) {
  return FieldEditor(*this, field, std::move(value), options).run();
}

FieldOutcome Console::field_input_empty(const Field& field, const FieldOptions& options) {
  return field_input(field, std::string(), options);
}

}  // namespace kor9
