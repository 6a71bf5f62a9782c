#pragma once
// The text of a print form while the editor holds it: the form settings and
// the line slots (slot 1 and every slot 1 + k*L a page separator, slot C + 1
// the end mark), with what the editing screen does to them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/print_form_file.h"
#include "common/formats/read_result.h"

namespace kor9 {

// The text space the free figure on the status line is measured in: a full
// form (1400 slots of 79 characters) and the 2000 bytes the editor keeps in
// reserve fit into it with room to spare.
inline constexpr int kTextSpaceBudget = 131072;
// Less free text space than this is reported as short memory.
inline constexpr int kLowTextSpace = 2000;

inline constexpr char kSeparatorCharacter = '-';
inline constexpr char kEndMarkCharacter = '*';

struct FormText {
  PrintFormSettings settings;
  int capacity = kSlotCapacity;
  std::vector<std::string> slots;  // slots[0] is slot 1; capacity + 1 entries

  // An empty text for the settings, with the capacity their page length gives.
  static FormText empty(const PrintFormSettings& settings);

  int width() const { return settings.page_width; }
  int length() const { return settings.page_length; }
  std::string& slot(int n) { return slots[static_cast<std::size_t>(n - 1)]; }
  const std::string& slot(int n) const { return slots[static_cast<std::size_t>(n - 1)]; }
  // Separators and the end mark are shown but never edited.
  bool is_separator(int n) const { return n > capacity || is_separator_slot(n, length()); }

  // The text space left after what the slots hold.
  int free_text_space(int budget = kTextSpaceBudget) const;

  // Fills the separators with rows of "-" and the end mark with "*", as the
  // editing screen shows them.
  void mark_separators();
  // Empties the separators and the end mark again before the text is saved.
  void empty_separators();

  // Inserts a blank line of W blanks at slot current: the text slots from
  // C - 2 down to current move one text slot down, over separators. Refused
  // (false, nothing changes) when that would lose text: the text slot the
  // last of them moves onto, or the current slot when nothing moves.
  bool insert_line(int current);
  // Removes the current slot's text: the later text slots move one text slot
  // up, over separators, and slot C becomes W blanks. Returns the text removed.
  std::string delete_line(int current);

  // The text slot after n (over a separator), or 0 past C.
  int next_text_slot(int n) const;
};

// A file read for editing, and what the reading had to tell the user.
struct LoadedText {
  FormText text;
  // Lines were put into slot C, one over the other: for want of slots, or
  // because free text space ran short.
  bool lines_lost = false;
};

// Reads a file's bytes for editing as the editing reader does; the rest of
// the file goes into slot C once the free text space of budget falls under
// kLowTextSpace. Refused when the header cannot be read.
ReadResult<LoadedText> load_form_text(std::string_view bytes, EditMode mode, int budget = kTextSpaceBudget);

// The file's bytes for the text (separators emptied), or nullopt when no
// slot holds text and nothing is to be written.
std::optional<std::string> form_file_bytes(FormText& text, EditMode mode);

}  // namespace kor9
