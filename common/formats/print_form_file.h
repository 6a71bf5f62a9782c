#pragma once
// The print form file (".FRM"): a header line "marker, width, length, lines
// per inch", then the text as line slots. With page length L, slot 1 and every
// slot 1 + k*L is a page separator (an empty line in the file); page p is
// slots (p-1)*L + 2 to p*L. The file holds slots 2 up to the last slot that is
// neither empty nor all blanks.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/read_result.h"

namespace kor9 {

inline constexpr std::string_view kDefaultMarker = "@";
inline constexpr int kDefaultPageWidth = 79;
inline constexpr int kDefaultPageLength = 66;
inline constexpr int kDefaultLinesPerInch = 6;
inline constexpr int kSlotCapacity = 1400;
inline constexpr int kShortPageSlotCapacity = 900;  // page length under 10

struct PrintFormSettings {
  std::string marker{kDefaultMarker};
  int page_width = kDefaultPageWidth;
  int page_length = kDefaultPageLength;
  int lines_per_inch = kDefaultLinesPerInch;
  bool operator==(const PrintFormSettings&) const = default;
};

// The four header items as read from the first line, nothing checked yet.
// Missing items are empty or 0; numbers are read with number_value and taken
// to the nearest whole number (held within +-999999).
struct PrintFormHeader {
  std::string marker;
  int page_width = 0;
  int page_length = 0;
  int lines_per_inch = 0;
};

// The header read fails only when the file has no first line at all.
ReadResult<PrintFormHeader> read_print_form_header(std::string_view bytes);

// The lines after the header line.
std::vector<std::string> print_form_body_lines(std::string_view bytes);

// Slot arithmetic (slots counted from 1).
bool is_separator_slot(int slot, int page_length);
int slot_capacity(int page_length);

// Puts a file's lines into consecutive slots from slot 2 on: a line longer than
// the width is cut into pieces of the width; a non-empty line or piece that
// would fall on a separator slot goes to the slot after it; an empty line on a
// separator slot stays there as the separator. The slot never passes the
// capacity: once it is reached every further line replaces slot C. The editor
// feeds it line by line so that it can jump to the last slot when memory runs
// short.
class SlotFiller {
 public:
  SlotFiller(int page_width, int page_length, int capacity);
  void add_line(std::string_view line);
  void jump_to_last_slot() { next_ = capacity_; }
  int next_slot() const { return next_; }
  // True once a line has replaced text already put into slot C: the file
  // held more than the slots can.
  bool overflowed() const { return overflowed_; }
  // The characters the slots hold.
  std::size_t held_bytes() const { return held_; }
  // slots[0] is slot 1; there are capacity + 1 entries (slot C + 1 stays empty).
  std::vector<std::string>& slots() { return slots_; }

 private:
  void place(std::string_view text);
  int width_, length_, capacity_;
  int next_ = 2;
  bool last_slot_filled_ = false;
  bool overflowed_ = false;
  std::size_t held_ = 0;
  std::vector<std::string> slots_;
};

enum class EditMode { print_form, other_file };

struct EditedForm {
  PrintFormSettings settings;
  bool had_header = false;  // false: the whole file was read as text
  int capacity = kSlotCapacity;
  std::vector<std::string> slots;  // as SlotFiller::slots()
  bool overflowed = false;         // lines past the capacity went into slot C
  bool short_of_space = false;     // the reader jumped to slot C for want of text space
};

// Asked after each line read, with the characters the slots hold: true when
// text space runs short, so that the rest of the file goes into slot C.
using ShortOfSpace = std::function<bool(std::size_t held_bytes)>;

// The editing reader: refuses only a file whose header cannot be read. An empty
// marker or one longer than 3 characters becomes "@", a width outside 4 to 79
// becomes 79. A length outside 2 to 99 means there is no header: the whole file
// is text, with the length 66 (print form) or the capacity (other file, so the
// text is one page), and the lines per inch are 6. A length under 10 gives the
// capacity 900.
ReadResult<EditedForm> read_print_form_for_editing(std::string_view bytes, EditMode mode,
                                                   const ShortOfSpace& short_of_space = {});

struct PrintableForm {
  PrintFormSettings settings;
  std::vector<std::string> lines;  // after the header, unchanged
};

// The printing reader: refuses a file whose header cannot be read, or whose
// width lies outside 4 to 79 or length outside 2 to 99.
ReadResult<PrintableForm> read_print_form_for_printing(std::string_view bytes);

// The header line with its CR LF: marker, then " width , length , lpi " as
// text-file numbers, bare commas between. A marker that would not be read back
// as it is (one holding a comma, or beginning or ending with a blank) is
// written between double quotes, which the header reader takes off again.
std::string print_form_header_line(const PrintFormSettings& settings);

// The last slot from the end down to 2 that is not a separator and neither
// empty nor all blanks; 0 when there is none.
int last_text_slot(const std::vector<std::string>& slots, int page_length);

// The file from scratch: the header line (unless other_file), slots 2 to the
// last text slot (separator slots as empty lines, text slots as they are), and
// the closing byte 26. nullopt when no slot holds text: nothing is written.
std::optional<std::string> write_print_form(const PrintFormSettings& settings,
                                            const std::vector<std::string>& slots, EditMode mode);

// True when a header written with this marker reads back with it: 1 to 3
// characters, none of the bytes that end a line or the file (LF, CR, 26), and,
// when it needs the double quotes, none inside it. Every marker the readers
// give back qualifies; the editor may refuse the others.
bool marker_reads_back(std::string_view marker);

}  // namespace kor9
