/*
 * Keeps a form's text as numbered line slots and moves whole lines among them, stepping over the
 * page separators between pages. Loading turns file bytes into slots, marking fills the separators
 * for display, and saving empties them again before the slots are written. The line operations
 * share next_text_slot, where 0 means there is no further text slot.
 */
#include "designer/form_text.h"

#include "common/formats/text.h"

namespace kor9 {

FormText FormText::empty(const PrintFormSettings& settings) {
  const int capacity = slot_capacity(settings.page_length);
  return FormText{settings, capacity, std::vector<std::string>(static_cast<std::size_t>(capacity) + 1)};
}

int FormText::free_text_space(int budget) const {
  std::size_t held = 0;
  for (const std::string& text : slots) held += text.size();
  return budget - static_cast<int>(held);
}

void FormText::mark_separators() {
  const auto w = static_cast<std::size_t>(width());
  for (int n = 1; n <= capacity; n += length()) slot(n) = std::string(w, kSeparatorCharacter);
  slot(capacity + 1) = std::string(w, kEndMarkCharacter);
}

void FormText::empty_separators() {
  for (int n = 1; n <= capacity; n += length()) slot(n).clear();
  slot(capacity + 1).clear();
}

// One extra step is enough because pages have at least two lines. With length 4, slot 4 leads over
// separator 5 to slot 6.
int FormText::next_text_slot(int n) const {
  int next = n + 1;
  if (is_separator_slot(next, length())) ++next;
  return next <= capacity ? next : 0;
}

bool FormText::insert_line(int current) {
  // The last text slot that moves, and so the slot whose text nothing takes
  // along: the one it moves onto, or the current slot when nothing moves.
  int last_moved = 0;
  // With length 4 and capacity 12, inserting at 7 moves 7, 8 and 10, so slot 11 must be blank and
  // slot 12 stays untouched.
  for (int n = current; n <= capacity - 2; n = next_text_slot(n)) last_moved = n;
  const int overwritten = last_moved != 0 ? next_text_slot(last_moved) : current;
  if (!all_blank(slot(overwritten))) return false;
  std::vector<int> moved;
  for (int n = current; n != 0 && n <= last_moved; n = next_text_slot(n)) moved.push_back(n);
  // Copies from the bottom up, so a slot's text has moved on before it is overwritten.
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) slot(next_text_slot(*it)) = slot(*it);
  slot(current) = std::string(static_cast<std::size_t>(width()), ' ');
  return true;
}

std::string FormText::delete_line(int current) {
  std::string removed = slot(current);
  int n = current;
  for (int next = next_text_slot(n); next != 0; n = next, next = next_text_slot(n)) slot(n) = slot(next);
  slot(capacity) = std::string(static_cast<std::size_t>(width()), ' ');
  return removed;
}

ReadResult<LoadedText> load_form_text(std::string_view bytes, EditMode mode, int budget) {
  auto form = read_print_form_for_editing(bytes, mode, [budget](std::size_t held) {
    return budget - static_cast<long long>(held) < kLowTextSpace;
  });
  if (!form) return ReadResult<LoadedText>::refuse(form.reason);
  EditedForm& read = *form.value;
  LoadedText loaded{FormText{read.settings, read.capacity, std::move(read.slots)},
                    read.overflowed || read.short_of_space};
  return ReadResult<LoadedText>::accept(std::move(loaded));
}

std::optional<std::string> form_file_bytes(FormText& text, EditMode mode) {
  // This changes the caller's text: mark_separators must run again before it is next shown.
  text.empty_separators();
  return write_print_form(text.settings, text.slots, mode);
}

}  // namespace kor9
