/*
 * Reads a print form file for editing or for printing, and writes one from edited slots. Both
 * readers share read_print_form_header, which judges no values: editing replaces an unusable width
 * or length by a default, while printing refuses the file. For editing, SlotFiller spreads the
 * text over slots and steps past the separator slot that begins each page; write_print_form turns
 * the slots back into lines. Slot numbers count from 1 and vector indexes from 0, hence the slot -
 * 1 in the lookups.
 */
#include "common/formats/print_form_file.h"

#include <algorithm>
#include <cmath>

#include "common/formats/text.h"
#include "common/formats/text_lines.h"
#include "common/formats/text_number.h"

namespace kor9 {

namespace {

constexpr int kMinWidth = 4, kMaxWidth = 79;
constexpr int kMinLength = 2, kMaxLength = 99;
constexpr std::size_t kMaxMarker = 3;
constexpr double kItemLimit = 999999;

// A missing item counts as 0. The clamp comes before the cast so that a huge number cannot
// overflow int; halves round away from zero, so 65.5 becomes 66.
int whole_item(const std::vector<std::string>& items, std::size_t index) {
  if (index >= items.size()) return 0;
  return static_cast<int>(std::round(std::clamp(number_value(items[index]), -kItemLimit, kItemLimit)));
}

// Unquoted, the header reader would cut the marker at a comma, drop blanks
// around it, or take a leading double quote as the start of a quoted item.
bool needs_quotes(std::string_view marker) {
  return !marker.empty() && (marker.front() == ' ' || marker.front() == '"' || marker.back() == ' ' ||
                             marker.find(',') != std::string_view::npos);
}

}  // namespace

ReadResult<PrintFormHeader> read_print_form_header(std::string_view bytes) {
  const std::vector<std::string> lines = text_file_lines(bytes);
  if (lines.empty()) return ReadResult<PrintFormHeader>::refuse("the file is empty");
  const std::vector<std::string> items = line_items(lines.front());
  PrintFormHeader header;
  // Relies on line_items giving at least one item, even for an empty first line.
  header.marker = items.front();
  header.page_width = whole_item(items, 1);
  header.page_length = whole_item(items, 2);
  header.lines_per_inch = whole_item(items, 3);
  return ReadResult<PrintFormHeader>::accept(std::move(header));
}

std::vector<std::string> print_form_body_lines(std::string_view bytes) {
  std::vector<std::string> lines = text_file_lines(bytes);
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// With a page length of 66, slots 1, 67 and 133 are separators. A length below 1 leaves slot 1 as
// the only one, and is handled first because the remainder by 0 is undefined.
bool is_separator_slot(int slot, int page_length) {
  if (page_length < 1) return slot == 1;
  return slot >= 1 && (slot - 1) % page_length == 0;
}

int slot_capacity(int page_length) { return page_length < 10 ? kShortPageSlotCapacity : kSlotCapacity; }

// The lower bounds keep the filler working on bad settings: with a width of 0 the loop in add_line
// would never advance, and a capacity of 1 would leave no slot beyond the first separator.
SlotFiller::SlotFiller(int page_width, int page_length, int capacity)
    : width_(std::max(page_width, 1)),
      length_(page_length),
      capacity_(std::max(capacity, 2)),
      slots_(static_cast<std::size_t>(capacity_) + 1) {}

void SlotFiller::place(std::string_view text) {
  // With a page length of 5 and next_ at 6, text goes to slot 7 and slot 6 stays empty. On the
  // last slot there is nowhere further to step, so text is put there even if it is a separator.
  if (!text.empty() && is_separator_slot(next_, length_) && next_ < capacity_) ++next_;
  std::string& slot = slots_[static_cast<std::size_t>(next_ - 1)];
  // next_ stays on the last slot once it gets there, so each further piece replaces the one
  // before. The first piece to arrive there is no overflow; the second is.
  if (next_ == capacity_) {
    overflowed_ = overflowed_ || last_slot_filled_;
    last_slot_filled_ = true;
  }
  // held_ counts the bytes now in the slots, so text replaced in the last slot has to be taken off
  // again.
  held_ += text.size();
  held_ -= slot.size();
  slot = text;
  if (next_ < capacity_) ++next_;
}

void SlotFiller::add_line(std::string_view line) {
  if (line.empty()) {
    place(line);  // on a separator slot it is that separator
    return;
  }
  const auto width = static_cast<std::size_t>(width_);
  // A line wider than the page continues in the following slots: 100 bytes at width 40 become
  // pieces of 40, 40 and 20. The cut is by bytes and pays no heed to words.
  for (std::size_t start = 0; start < line.size(); start += width) place(line.substr(start, width));
}

ReadResult<EditedForm> read_print_form_for_editing(std::string_view bytes, EditMode mode,
                                                   const ShortOfSpace& short_of_space) {
  const ReadResult<PrintFormHeader> header = read_print_form_header(bytes);
  if (!header) return ReadResult<EditedForm>::refuse(header.reason);
  EditedForm form;
  form.settings.marker = header->marker.empty() || header->marker.size() > kMaxMarker
                             ? std::string(kDefaultMarker)
                             : header->marker;
  form.settings.page_width = header->page_width < kMinWidth || header->page_width > kMaxWidth
                                 ? kDefaultPageWidth
                                 : header->page_width;
  form.settings.lines_per_inch = header->lines_per_inch;
  // Uses the length as stored, before it is judged. A first line of plain text without a third
  // item counts as length 0 and so gets the short-page capacity.
  form.capacity = slot_capacity(header->page_length);
  // The page length alone decides whether the first line is a header. If it is not, the line stays
  // part of the text and is placed in the slots like the others.
  form.had_header = header->page_length >= kMinLength && header->page_length <= kMaxLength;
  std::vector<std::string> text;
  if (form.had_header) {
    form.settings.page_length = header->page_length;
    text = print_form_body_lines(bytes);
  } else {
    // The first line is text, so its fourth item is no setting of the form.
    form.settings.lines_per_inch = kDefaultLinesPerInch;
    // Outside print_form mode the page is as long as the capacity, which leaves slot 1 as the only
    // separator.
    form.settings.page_length = mode == EditMode::print_form ? kDefaultPageLength : form.capacity;
    text = text_file_lines(bytes);
  }
  SlotFiller filler(form.settings.page_width, form.settings.page_length, form.capacity);
  for (const std::string& line : text) {
    filler.add_line(line);
    // The loop goes on after the caller reports too little space, so the remaining lines still
    // pass through the filler and count towards the overflow answer. Without a callback there is
    // no such limit.
    if (short_of_space && short_of_space(filler.held_bytes())) {
      form.short_of_space = true;
      filler.jump_to_last_slot();
    }
  }
  form.overflowed = filler.overflowed();
  form.slots = std::move(filler.slots());
  return ReadResult<EditedForm>::accept(std::move(form));
}

ReadResult<PrintableForm> read_print_form_for_printing(std::string_view bytes) {
  const ReadResult<PrintFormHeader> header = read_print_form_header(bytes);
  if (!header) return ReadResult<PrintableForm>::refuse(header.reason);
  if (header->page_width < kMinWidth || header->page_width > kMaxWidth)
    return ReadResult<PrintableForm>::refuse("the page width " + std::to_string(header->page_width) +
                                             " is outside 4 to 79");
  if (header->page_length < kMinLength || header->page_length > kMaxLength)
    return ReadResult<PrintableForm>::refuse("the page length " + std::to_string(header->page_length) +
                                             " is outside 2 to 99");
  PrintableForm form;
  // Filled by position, so the order must match the members of PrintFormSettings. The marker and
  // the lines per inch are passed on unchecked.
  form.settings = {header->marker, header->page_width, header->page_length, header->lines_per_inch};
  form.lines = print_form_body_lines(bytes);
  return ReadResult<PrintableForm>::accept(std::move(form));
}

std::string print_form_header_line(const PrintFormSettings& settings) {
  const std::string marker = needs_quotes(settings.marker) ? '"' + settings.marker + '"' : settings.marker;
  return marker + "," + text_file_number(settings.page_width) + "," + text_file_number(settings.page_length) +
         "," + text_file_number(settings.lines_per_inch) + kLineEnd;
}

// Searches backwards for the last slot with text that will be written; blank slots and whatever
// stands on a separator do not count. Slot 1 is a separator at any page length, so the search
// stops at 2, and 0 means there is no text.
int last_text_slot(const std::vector<std::string>& slots, int page_length) {
  for (int slot = static_cast<int>(slots.size()); slot >= 2; --slot) {
    if (!is_separator_slot(slot, page_length) && !all_blank(slots[static_cast<std::size_t>(slot - 1)]))
      return slot;
  }
  return 0;
}

std::optional<std::string> write_print_form(const PrintFormSettings& settings,
                                            const std::vector<std::string>& slots, EditMode mode) {
  const int last = last_text_slot(slots, settings.page_length);
  // A form without text gives no file contents at all, not an empty file, so the caller must test
  // the result before writing.
  if (last == 0) return std::nullopt;
  std::string out = mode == EditMode::print_form ? print_form_header_line(settings) : std::string();
  // Slot 1 has no line in the file: the header or the start of the file stands before slot 2.
  // Blank slots after the last text are dropped.
  for (int slot = 2; slot <= last; ++slot) {
    // A separator is always an empty line, so that every page keeps its L lines in the file.
    if (!is_separator_slot(slot, settings.page_length)) out += slots[static_cast<std::size_t>(slot - 1)];
    out += kLineEnd;
  }
  out += kEndOfFile;
  return out;
}

bool marker_reads_back(std::string_view marker) {
  if (marker.empty() || marker.size() > kMaxMarker) return false;
  // Any of these bytes would end the header line or the file inside the marker.
  if (marker.find_first_of(std::string(kLineEnd) + kEndOfFile) != std::string_view::npos) return false;
  // The writer puts quotes round a marker without doing anything about a quote inside it. So a"b
  // passes, as it needs no quotes, while a", is refused because its comma does.
  return !needs_quotes(marker) || marker.find('"') == std::string_view::npos;
}

}  // namespace kor9
