/*
 * Checks the print form format: a header line with marker, page width, page length and lines per
 * inch, then lines of text and the byte 26. For editing, the text lives in numbered slots, of
 * which the first of each page is a separator; the writer turns slots into lines, and SlotFiller
 * puts lines back into slots. The reader for editing mends a bad header or takes it as text, while
 * the reader for printing refuses it and hands the text lines on unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/formats/print_form_file.h"

namespace kor9 {
namespace {

std::string hex(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Slots from a list of (slot, text) pairs, the others empty.
std::vector<std::string> slots_with(int capacity, std::initializer_list<std::pair<int, std::string>> texts) {
  // Slot n is stored at index n - 1, and there is one entry more than the capacity. The
  // comparisons below include the size of the vector, so this extra empty entry has to be there.
  std::vector<std::string> slots(static_cast<std::size_t>(capacity) + 1);
  for (const auto& [slot, text] : texts) slots[static_cast<std::size_t>(slot - 1)] = text;
  return slots;
}

TEST(PrintFormFile, DefaultHeaderIsByteExact) {
  // Numbers are written with a blank on both sides and the marker with none, which gives "@, 79 ,
  // 66 , 6 " and the line end.
  EXPECT_EQ(print_form_header_line(PrintFormSettings{}),
            hex({0x40, 0x2C, 0x20, 0x37, 0x39, 0x20, 0x2C, 0x20, 0x36, 0x36, 0x20, 0x2C, 0x20, 0x36, 0x20,
                 0x0D, 0x0A}));
}

TEST(PrintFormFile, PagesAreSeparatedByAnEmptyLine) {
  const PrintFormSettings settings{"@", 79, 3, 6};
  // Page length 3: slot 1 and slot 4 are separators; page 1 is slots 2-3, page 2 slots 5-6.
  const auto slots = slots_with(900, {{2, "A"}, {3, "B"}, {5, "C"}});
  // Slot 1 is left out of the file although it is a separator too; slot 4 gives the empty line
  // between B and C.
  EXPECT_EQ(write_print_form(settings, slots, EditMode::print_form),
            "@, 79 , 3 , 6 \r\nA\r\nB\r\n\r\nC\r\n\x1A");
}

TEST(PrintFormFile, BlankSlotsAtTheEndAreNotWritten) {
  const PrintFormSettings settings{"##", 40, 66, 8};
  // The writer stops after the last slot that holds more than blanks, here slot 2. The blanks in
  // slots 3 and 70 are therefore lost and do not come back on reading.
  const auto slots = slots_with(1400, {{2, "Dear @NAME@,"}, {3, "   "}, {70, "     "}});
  const auto bytes = write_print_form(settings, slots, EditMode::print_form);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "##, 40 , 66 , 8 \r\nDear @NAME@,\r\n\x1A");
  const auto read = read_print_form_for_editing(*bytes, EditMode::print_form);
  ASSERT_TRUE(read) << read.reason;
  EXPECT_EQ(read->settings, settings);
  EXPECT_TRUE(read->had_header);
  EXPECT_EQ(read->slots, slots_with(1400, {{2, "Dear @NAME@,"}}));
}

// When the slots hold nothing but blanks there is no result at all, not even a header line.
TEST(PrintFormFile, NothingIsWrittenWithoutText) {
  EXPECT_EQ(write_print_form({}, slots_with(1400, {{2, "  "}, {9, ""}}), EditMode::print_form), std::nullopt);
}

TEST(PrintFormFile, OtherFilesAreWrittenWithoutHeader) {
  // The page length equals the capacity, so slot 1 is the one separator and slot 3 is written as
  // an ordinary empty line.
  EXPECT_EQ(
      write_print_form({"@", 79, 1400, 6}, slots_with(1400, {{2, "x"}, {4, "y"}}), EditMode::other_file),
      "x\r\n\r\ny\r\n\x1A");
}

TEST(PrintFormFile, LongLinesAreCutToTheWidth) {
  // One line of the file can take several slots: these 100 characters are split into 40, 40 and 20
  // for slots 2 to 4, and the next line follows in slot 5.
  const std::string line = std::string(40, 'a') + std::string(40, 'b') + std::string(20, 'c');
  const auto read =
      read_print_form_for_editing("@, 40 , 66 , 6 \r\n" + line + "\r\nnext\r\n\x1A", EditMode::print_form);
  ASSERT_TRUE(read) << read.reason;
  EXPECT_EQ(read->slots, slots_with(1400, {{2, std::string(40, 'a')},
                                           {3, std::string(40, 'b')},
                                           {4, std::string(20, 'c')},
                                           {5, "next"}}));
}

TEST(PrintFormFile, TextNeverFallsOnASeparator) {
  // Page length 3: the empty third line is page 1's separator (slot 4); "D" on slot 4 moves to slot 5;
  // a piece of a cut line moves past slot 7 the same way.
  SlotFiller filler(4, 3, 900);
  for (const char* line : {"A", "B", "", "C", "D", "EEEEFF"}) filler.add_line(line);
  // After A and B the empty line uses up slot 4, so C and D take slots 5 and 6. Slot 7 is a
  // separator and is skipped, and EEEEFF, cut at width 4, fills slots 8 and 9.
  EXPECT_EQ(filler.slots(),
            slots_with(900, {{2, "A"}, {3, "B"}, {5, "C"}, {6, "D"}, {8, "EEEE"}, {9, "FF"}}));

  SlotFiller shifted(79, 3, 900);
  // Here no empty line uses up the separator, so C would land on slot 4 and moves on to slot 5.
  for (const char* line : {"A", "B", "C"}) shifted.add_line(line);
  EXPECT_EQ(shifted.slots(), slots_with(900, {{2, "A"}, {3, "B"}, {5, "C"}}));
}

TEST(PrintFormFile, SlotsStopAtTheCapacity) {
  SlotFiller filler(79, 66, 5);
  for (const char* line : {"1", "2", "3", "4", "5", "6"}) filler.add_line(line);
  EXPECT_EQ(filler.slots(), slots_with(5, {{2, "1"}, {3, "2"}, {4, "3"}, {5, "6"}}));
  EXPECT_TRUE(filler.overflowed());
  filler.jump_to_last_slot();
  EXPECT_EQ(filler.next_slot(), 5);

  SlotFiller exact(79, 66, 5);
  // Four lines fill the slots exactly, which is not yet an overflow. The 4 held bytes below are
  // the text alone, without line ends.
  for (const char* line : {"1", "2", "3", "4"}) exact.add_line(line);
  EXPECT_FALSE(exact.overflowed());
  EXPECT_EQ(exact.held_bytes(), 4u);
}

TEST(PrintFormFile, WriteThenReadGivesThePagesBack) {
  const PrintFormSettings settings{"@", 79, 3, 6};
  const auto slots = slots_with(900, {{2, "A"}, {3, "B"}, {5, "C"}});
  const auto read = read_print_form_for_editing(*write_print_form(settings, slots, EditMode::print_form),
                                                EditMode::print_form);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->capacity, 900);
  EXPECT_EQ(read->slots, slots);
}

TEST(PrintFormFile, EditingReaderMendsUnusableHeaderItems) {
  // A marker that is empty or has four or more characters becomes @, and the widths 3 and 80
  // become 79. A page length of 100 is not mended in this way: the line then counts as text and
  // not as a header.
  const struct {
    const char* header;
    PrintFormSettings settings;
    bool had_header;
    int capacity;
  } cases[] = {
      {", 40 , 20 , 8 ", {"@", 40, 20, 8}, true, 1400},
      {"ABCD, 40 , 20 , 8 ", {"@", 40, 20, 8}, true, 1400},
      {"ABCDEFGHIJKLMNOPQRST, 40 , 20 , 8 ", {"@", 40, 20, 8}, true, 1400},
      {"#, 3 , 20 , 6 ", {"#", 79, 20, 6}, true, 1400},
      {"#, 80 , 5 , 6 ", {"#", 79, 5, 6}, true, 900},
      {"#, 40 , 100 , 6 ", {"#", 40, 66, 6}, false, 1400},
      {"Dear Sir", {"Dear Sir", 79, 66, 0}, false, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const auto read =
        read_print_form_for_editing(std::string(c.header) + "\r\nline\r\n\x1A", EditMode::print_form);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->had_header, c.had_header);
    // The last two rows both end with page length 66, yet their capacities differ: 1400 where the
    // line gave 100, and 900 where it gave no length.
    EXPECT_EQ(read->capacity, c.capacity);
    if (c.had_header) {
      EXPECT_EQ(read->settings, c.settings);
      EXPECT_EQ(read->slots[1], "line");
    } else {
      // No header: the first line is text too.
      EXPECT_EQ(read->settings.page_length, 66);
      EXPECT_EQ(read->slots[1], c.header);
      EXPECT_EQ(read->slots[2], "line");
    }
  }
}

TEST(PrintFormFile, FileWithoutHeaderIsReadWhole) {
  std::string bytes;
  for (int i = 1; i <= 10; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  const auto as_form = read_print_form_for_editing(bytes, EditMode::print_form);
  ASSERT_TRUE(as_form);
  EXPECT_FALSE(as_form->had_header);
  EXPECT_EQ(as_form->settings.page_length, 66);
  EXPECT_EQ(as_form->settings.marker, "@");
  EXPECT_EQ(as_form->settings.lines_per_inch, 6);
  // Index 1 is slot 2, the first slot below the separator, so this also shows that the first line
  // was not swallowed as a header.
  EXPECT_EQ(as_form->slots[1], "line 1");
  EXPECT_EQ(as_form->slots[10], "line 10");
  const auto as_text = read_print_form_for_editing(bytes, EditMode::other_file);
  ASSERT_TRUE(as_text);
  EXPECT_EQ(as_text->settings.page_length, as_text->capacity);  // the whole text is one page
}

TEST(PrintFormFile, RefusesAFileWithoutAHeaderLine) {
  // The third text has a usable header, but it stands behind the byte 26, where the content has
  // already ended.
  for (const char* bytes : {"", "\x1A", "\x1A@, 79 , 66 , 6 \r\n"}) {
    EXPECT_FALSE(read_print_form_for_editing(bytes, EditMode::print_form));
    EXPECT_FALSE(read_print_form_for_printing(bytes));
  }
}

TEST(PrintFormFile, TruncatedFilesAreReadAsFarAsTheyGo) {
  const PrintFormSettings settings{"@", 10, 3, 6};
  const std::string whole = *write_print_form(
      settings, slots_with(900, {{2, "first"}, {3, "second"}, {5, "third"}}), EditMode::print_form);
  const std::size_t header_end = whole.find('\n') + 1;
  for (std::size_t size = 1; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    const auto read = read_print_form_for_editing(whole.substr(0, size), EditMode::print_form);
    ASSERT_TRUE(read);
    if (size < header_end) continue;  // a cut header line may lose its length and be read as text
    EXPECT_EQ(read->settings, settings);
    const std::string kept = whole.substr(header_end, size - header_end);
    // The cut may fall inside the first line: with three bytes after the header, slot 2 must hold
    // "fir". For longer cuts substr stops at the end of the word, so the expected text stays
    // "first".
    EXPECT_EQ(read->slots[1], std::string_view("first").substr(0, kept.size()));
  }
  EXPECT_EQ(read_print_form_for_editing(whole.substr(0, 0), EditMode::print_form).reason,
            "the file is empty");
}

TEST(PrintFormFile, PrintingReaderRefusesUnusableHeaders) {
  // The width is checked before the length: plain text gives 0 for both numbers, and the reason
  // names the width.
  const struct {
    const char* bytes;
    const char* reason;
  } cases[] = {
      {"", "the file is empty"},
      {"@, 3 , 66 , 6 \r\nA\r\n", "the page width 3 is outside 4 to 79"},
      {"@, 80 , 66 , 6 \r\nA\r\n", "the page width 80 is outside 4 to 79"},
      {"@, 79 , 1 , 6 \r\nA\r\n", "the page length 1 is outside 2 to 99"},
      {"@, 79 , 100 , 6 \r\nA\r\n", "the page length 100 is outside 2 to 99"},
      {"just text\r\n", "the page width 0 is outside 4 to 79"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_print_form_for_printing(c.bytes).reason, c.reason) << c.bytes;
}

TEST(PrintFormFile, PrintingReaderKeepsTheLinesUnchanged) {
  // This line is longer than the page width 40 and must still come back whole, just as the line of
  // two blanks must not shrink to an empty one. Cutting to the width is done by the reader for
  // editing.
  const std::string long_line(100, 'x');
  const auto read =
      read_print_form_for_printing("@, 40 , 3 , 8 \r\nA\r\n\r\n  \r\n" + long_line + "\r\n\x1A");
  ASSERT_TRUE(read) << read.reason;
  EXPECT_EQ(read->settings, (PrintFormSettings{"@", 40, 3, 8}));
  EXPECT_EQ(read->lines, (std::vector<std::string>{"A", "", "  ", long_line}));
}

TEST(PrintFormFile, HeaderItemsAreReadAsInput) {
  // The quotes keep the comma inside the marker. Blanks within a number are skipped, so "7 9" is
  // 79; 12.6 is rounded to 13, and the missing fourth item counts as 0.
  const auto header = read_print_form_header("  \"a,b\" , 7 9 , 12.6 \r\n");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->marker, "a,b");
  EXPECT_EQ(header->page_width, 79);
  EXPECT_EQ(header->page_length, 13);
  EXPECT_EQ(header->lines_per_inch, 0);
  const auto huge = read_print_form_header("@,1E30,-1E30,5\r\n");
  ASSERT_TRUE(huge);
  // Huge numbers are held at six digits, since 1E30 would not fit an int.
  EXPECT_EQ(huge->page_width, 999999);
  EXPECT_EQ(huge->page_length, -999999);
}

TEST(PrintFormFile, MarkersThatReadBack) {
  // A comma, or a blank at either end, makes the writer put the marker in quotes. A quote in the
  // middle of the marker does not.
  const struct {
    const char* marker;
    const char* header;
  } cases[] = {
      {"@", "@, 79 , 66 , 6 \r\n"},       {"##", "##, 79 , 66 , 6 \r\n"},
      {"a\"b", "a\"b, 79 , 66 , 6 \r\n"}, {"a,b", "\"a,b\", 79 , 66 , 6 \r\n"},
      {" @", "\" @\", 79 , 66 , 6 \r\n"}, {"@ ", "\"@ \", 79 , 66 , 6 \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    EXPECT_TRUE(marker_reads_back(c.marker));
    const std::string line = print_form_header_line({c.marker, 79, 66, 6});
    EXPECT_EQ(line, c.header);
    const auto header = read_print_form_header(line);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->marker, c.marker);
    EXPECT_EQ(header->page_length, 66);
  }
  // These would not survive a trip through the header line: a marker that is empty or four
  // characters long is replaced on reading, a leading quote would open a quoted item, and a
  // carriage return would end the line.
  for (const char* marker : {"", "abcd", "\",\"", "\"@", "a\rb"})
    EXPECT_FALSE(marker_reads_back(marker)) << marker;
}

TEST(PrintFormFile, SeparatorSlots) {
  // The separators are slots 1, 1 + 66 and 1 + 132, so a page of length 66 has 65 slots for text.
  EXPECT_TRUE(is_separator_slot(1, 66));
  EXPECT_FALSE(is_separator_slot(66, 66));
  EXPECT_TRUE(is_separator_slot(67, 66));
  EXPECT_TRUE(is_separator_slot(133, 66));
  // The number of slots goes up from 900 to 1400 at page length 10.
  EXPECT_EQ(slot_capacity(9), 900);
  EXPECT_EQ(slot_capacity(10), 1400);
}

}  // namespace
}  // namespace kor9
