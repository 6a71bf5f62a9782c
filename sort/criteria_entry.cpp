/*
 * Asks the user for the criteria in two stages and writes them straight into the caller's
 * Criteria. First the fields are named on the drawn display screen, where marks show their roles;
 * then the order, ranges and texts are asked on scrolling rows for the fields already picked. A
 * "y" to a changes question in the first stage starts again from empty criteria, while in the
 * second it repeats only the questions just asked. F1 at a field, range or text input ends the
 * entry with false and may leave the criteria part filled, so the caller must not use them then.
 */
#include "sort/criteria_entry.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/find_field.h"
#include "common/formats/text_number.h"
#include "common/tones.h"
#include "sort/record_test.h"
#include "sort/sort_console.h"

namespace kor9 {

namespace {

constexpr int sort_role = 1, select_role = 2, search_role = 4;
constexpr unsigned char all_roles_shown = 14;
constexpr std::size_t name_places = 20;
constexpr std::size_t most_value_places = 60;
// A sort field this wide or wider is always compared as text.
constexpr int widest_numeric_sort = 12;
// A name that finds no field, or finds a label.
constexpr Tone no_such_field_tone{222, 10};

Field name_field(int column) { return Field{Console::message_row, column, std::string(name_places, '.')}; }

// Keeps references to the field table and the criteria, so both must outlive it. The field numbers
// it stores are positions in that same table and mean nothing for another.
class CriteriaEntry {
 public:
  CriteriaEntry(SortProgram& program, const std::vector<DataField>& fields, Criteria& criteria)
      : console_(program.console), screen_(program.machine.screen()), fields_(fields), criteria_(criteria) {}

  // False on F1 at a field question.
  bool run() {
    for (;;) {
      // The criteria are emptied together with the redrawing of the screen, so that no mark is
      // left for a field that is no longer picked, nor a field without its mark.
      criteria_ = Criteria{};
      draw_display_screen();
      if (!ask_sort_field() || !ask_select_fields()) return false;
      // The blanks wipe what is left of the last name input. The question has 56 characters and
      // ends at column 57, while the name places run from 42 to 61; 12 blanks reach column 69.
      if (changes_wanted("F1:menu   SORT/SELECT FIELDS PICKED -- any changes (y/n)" + std::string(12, ' '),
                         60))
        continue;
      if (!ask_search_fields()) return false;
      if (changes_wanted(
              "F1:menu   sort/select/SEARCH FIELDS PICKED -- any changes (y/n)" + std::string(6, ' '), 66))
        continue;
      break;
    }
    do {
      if (!ask_order_and_ranges()) return false;
    } while (changes_wanted("F1:menu   SORT/SELECT RANGES PICKED -- any changes (y/n)", 58));
    do {
      if (!ask_search_texts()) return false;
    } while (changes_wanted("F1:menu   SORT/SELECT/SEARCH RANGES PICKED -- any changes (y/n)", 66));
    return true;
  }

 private:
  void draw_display_screen() {
    console_.normal_colours();
    screen_.clear();
    for (const DataField& field : fields_) {
      // A width below zero would become a huge length in the cast, so it counts as 0 and the name
      // is drawn alone.
      screen_.write_direct(field.row, field.column,
                           field.name + std::string(static_cast<std::size_t>(std::max(field.width, 0)), '.'),
                           console_.inverse_attribute);
    }
  }

  // Writes the field's new mark over its whole data area.
  void mark(const DataField& field, int role) {
    const int column = field.data_column();
    // The roles a field already has are read back from the screen, not from criteria_, so nothing
    // may write over the first place of its data area before the last mark is made. The sort mark
    // comes first and starts from a plain dot.
    const unsigned char shown = role == sort_role ? '.' : screen_.cell(field.row, column).ch;
    const std::string area(static_cast<std::size_t>(field.width),
                           static_cast<char>(criteria_mark(shown, role)));
    screen_.write_direct(field.row, column, area, console_.normal_attribute);
  }

  // A field named at a field question: nullopt for an empty answer, F1 sets
  // ended_. A name that finds no field, or a label, is asked for again.
  std::optional<std::size_t> ask_field(std::string_view question, int column) {
    console_.show_on_message_row(2, question);
    for (;;) {
      const FieldOutcome answer = console_.field_input_empty(name_field(column));
      // F1 is tested before the empty answer: both return nullopt, and only ended_ lets the caller
      // tell leaving the program part from having no more fields to name.
      if (answer.key_number == 1) {
        ended_ = true;
        return std::nullopt;
      }
      if (answer.value.empty()) return std::nullopt;
      const std::optional<std::size_t> found = find_field(fields_, answer.value);
      if (found && !fields_[*found].is_label()) return found;
      console_.machine().tone(no_such_field_tone);
    }
  }

  bool ask_sort_field() {
    const std::optional<std::size_t> field = ask_field("F1:menu   WHICH DATA FIELD TO SORT ON? ", 40);
    if (ended_) return false;
    criteria_.sort_field = field;
    if (field) mark(fields_[*field], sort_role);
    return true;
  }

  bool ask_select_fields() {
    // A field can be picked once, so with three fields and no label the questions stop by
    // themselves after the third. A label is refused but still counted in the size, and then an
    // empty answer has to end them.
    while (criteria_.select.size() < fields_.size()) {
      std::optional<std::size_t> field;
      for (;;) {
        field = ask_field("F1:menu   WHICH DATA FIELD TO SELECT ON? ", 42);
        if (!field || !selected(*field)) break;
        console_.machine().tone(tones::refusal);
      }
      if (ended_) return false;
      if (!field) break;
      criteria_.select.push_back({*field, "", ""});
      mark(fields_[*field], select_role);
    }
    return true;
  }

  bool selected(std::size_t field) const {
    return std::any_of(criteria_.select.begin(), criteria_.select.end(),
                       [&](const SelectEntry& e) { return e.field == field; });
  }

  bool ask_search_fields() {
    while (criteria_.search.size() < kMaxSearchEntries) {
      const std::optional<std::size_t> field = ask_field("F1:menu   WHICH DATA FIELD TO SEARCH ON? ", 42);
      if (ended_) return false;
      if (!field) break;
      // Looked up before the new entry is added, which would otherwise find itself. A field may be
      // searched twice but is marked once, since a second mark would add 4 again and turn 4 into
      // 8.
      const bool searched_before = std::any_of(criteria_.search.begin(), criteria_.search.end(),
                                               [&](const SearchEntry& e) { return e.field == *field; });
      criteria_.search.push_back({*field, "", ""});
      if (!searched_before) mark(fields_[*field], search_role);
    }
    return true;
  }

  // A review question on row 25: true for "y".
  bool changes_wanted(const std::string& question, int column) {
    console_.show_on_message_row(2, question);
    return console_.yes_no_question(Console::message_row, column) == 'y';
  }

  void line_ends(int n) {
    for (int i = 0; i < n; ++i) screen_.new_line();
  }

  // Shows text at row 24, column 2, then a line end: the question rows
  // scroll up like a terminal log.
  void log_line(std::string_view text) {
    console_.show_at(24, 2, text);
    screen_.new_line();
  }

  // A field input on row 24 for a value of the field; nullopt on F1.
  std::optional<std::string> ask_value(std::string_view prompt, const DataField& field) {
    console_.show_at(24, 2, prompt);
    // A field of width 5 gets 5 places and one of width 80 gets 60, which from column 16 end at
    // column 75 and stay on the row.
    const std::size_t places = std::min(static_cast<std::size_t>(field.width), most_value_places);
    const FieldOutcome answer = console_.field_input_empty(Field{24, 16, std::string(places, '.')});
    if (answer.key_number == 1) return std::nullopt;
    return answer.value;
  }

  char order_question(std::string_view question, int column, const DataField& field) {
    console_.show_at(23, 2, question);
    console_.show_at(24, 1, field.name);
    const char answer = console_.yes_no_question(23, column, 'y');
    line_ends(3);
    return answer;
  }

  void nothing_picked(std::string_view text) {
    log_line(text);
    press_any_key_box(console_, 24, 2);
    line_ends(1);
  }

  void start_question_rows() {
    console_.normal_colours();
    screen_.clear();
    console_.show_on_message_row(2, "F1:menu   ");
  }

  bool ask_order_and_ranges() {
    // Stays false when there is no sort field or when it is too wide for the question: width 12 is
    // still asked about, width 13 is not.
    criteria_.numeric = false;
    start_question_rows();
    if (criteria_.sort_field) {
      const DataField& field = fields_[*criteria_.sort_field];
      criteria_.ascending = order_question("Sort in Ascending Order? y/n ", 31, field) == 'y';
      if (field.width <= widest_numeric_sort)
        criteria_.numeric = order_question("Sort by Numeric Value? y/n ", 29, field) == 'y';
    }
    if (criteria_.select.empty()) {
      nothing_picked("No select fields selected.......");
      return true;
    }
    for (SelectEntry& entry : criteria_.select) {
      const DataField& field = fields_[entry.field];
      log_line(field.name);
      const std::optional<std::string> from = ask_value("select from: ", field);
      if (!from) return false;
      entry.from = *from;
      line_ends(1);
      // Only the upper end is asked again after a refusal; the lower one stands. A user who
      // mistyped the lower end can leave this one empty, which is always accepted, and answer "y"
      // to the changes question.
      for (;;) {
        const std::optional<std::string> to = ask_value("select to:   ", field);
        if (!to) return false;
        entry.to = *to;
        if (acceptable_range(entry.from, entry.to)) break;
        console_.machine().tone(tones::input_refusal);
      }
      screen_.print("\n");
      line_ends(1);
    }
    return true;
  }

  bool ask_search_texts() {
    start_question_rows();
    if (criteria_.search.empty()) {
      nothing_picked("No search fields selected.......");
      return true;
    }
    for (SearchEntry& entry : criteria_.search) {
      const DataField& field = fields_[entry.field];
      log_line(field.name);
      const std::optional<std::string> search_for = ask_value("search for: ", field);
      if (!search_for) return false;
      entry.search_for = *search_for;
      // The length is given because a plain "\0" literal would make an empty string and print
      // nothing.
      screen_.print(std::string(1, '\0'));
      line_ends(1);
      const std::optional<std::string> search_not = ask_value("search not: ", field);
      if (!search_not) return false;
      entry.search_not = *search_not;
      screen_.print("\n");
      line_ends(1);
    }
    return true;
  }

  Console& console_;
  Screen& screen_;
  const std::vector<DataField>& fields_;
  Criteria& criteria_;
  bool ended_ = false;
};

}  // namespace

unsigned char criteria_mark(unsigned char shown, int role) {
  // A dot stands for no role yet, so its own code is left out of the sum. Sort gives 1, select on
  // the same field 1 + 2 = 3, and search 3 + 4 = 7, which becomes 14.
  const int code = (shown == '.' ? 0 : shown) + role;
  return code == 7 ? all_roles_shown : static_cast<unsigned char>(code);
}

bool acceptable_range(const std::string& from, const std::string& to) {
  if (to.empty()) return true;
  // Only the upper end decides how the two are compared. From "9" to "10" stands because 9 is not
  // above 10, though as text "9" comes after "10".
  if (numeric_start(to)) return number_value(from) <= number_value(to);
  return !text_before(to, from);
}

bool criteria_entry(SortProgram& program, const std::vector<DataField>& fields, Criteria& criteria) {
  // Held in a named object so that it lasts until run() has returned; the inputs inside tell F1 by
  // key number 1.
  const Console::KeysOn f1(program.console, {1});
  return CriteriaEntry(program, fields, criteria).run();
}

}  // namespace kor9
