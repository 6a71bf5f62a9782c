#pragma once
// What a dot-matrix printer of the family the programs were written for
// puts on paper from a byte stream: pages of characters at their places.
// The byte stream is read as that printer read it:
//   printable bytes  characters of the PC set at the print position
//   CR               back to the left margin (with printer.autolf also LF)
//   LF               next line, back to the left margin
//   FF               top of the next page, back to the left margin
//   ESC "0", ESC "2" 8 or 6 lines per inch from here on
//   BS               back one character; HT to the next multiple of 8 columns
//   SI, DC2          condensed pitch on and off (also ESC SI)
//   NUL, BEL, CAN, DEL ignored; the printer's other ESC sequences skipped by
//   their known lengths; every other byte a character of the PC set.
// The form is 11 inches long (66 lines at 6 lines per inch, 88 at 8): a line
// feed from its last line goes on to the next page, as continuous paper does.
// On a strip of labels a page is a label of so many lines, whatever their
// spacing, as on a printer set to that page length.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

// Places on the form: across in 1/120 inch from the left margin (10
// characters per inch: 12 apart), down in 1/216 inch from the top of the form
// to the top of the line (6 lines per inch: 36 apart).
inline constexpr int units_per_inch_across = 120;
inline constexpr int units_per_inch_down = 216;
inline constexpr int normal_pitch = 12;    // 10 characters per inch
inline constexpr int condensed_pitch = 7;  // about 17 characters per inch
inline constexpr int form_length = 11 * units_per_inch_down;
// A line is not wider than this; what a stream puts further right is not
// drawn (no program prints lines a quarter as wide).
inline constexpr int widest_line = 1024 * normal_pitch;

struct PrintedCharacter {
  int across = 0;
  int down = 0;
  int width = normal_pitch;
  std::uint8_t byte = ' ';  // the PC character
  // The line spacing it was printed at: its glyph is drawn no taller, so
  // that lines at 8 lines per inch do not run into each other.
  int height = units_per_inch_down / 6;
  bool operator==(const PrintedCharacter&) const = default;
};

// In the order they were printed, so that overprinted characters are drawn
// over each other. Blanks are not kept: they put nothing on paper.
struct PrintedPage {
  std::vector<PrintedCharacter> characters;
};

class PageEmulation {
 public:
  // lines_per_page 0: 11-inch pages; else the lines of a label.
  explicit PageEmulation(bool line_feed_after_return = false, int lines_per_page = 0)
      : auto_line_feed_(line_feed_after_return), lines_per_page_(lines_per_page) {}

  // Reads the next bytes of the run; an ESC sequence may be split over calls.
  void feed(std::string_view bytes);

  // The pages printed so far: every page up to the last one something was
  // printed on (a feed past the last line opens no page). At least one page,
  // blank when nothing was printed.
  std::vector<PrintedPage> pages() const;

 private:
  void take(std::uint8_t byte);
  void escape(std::uint8_t byte);
  void line_feed();
  void print(std::uint8_t byte);
  int pitch() const { return condensed_ ? condensed_pitch : normal_pitch; }

  bool auto_line_feed_;
  int lines_per_page_;
  int across_ = 0;
  int down_ = 0;
  int line_ = 0;  // of the page, on labels
  int page_ = 0;
  int line_pitch_ = units_per_inch_down / 6;
  bool condensed_ = false;
  std::vector<PrintedPage> pages_;
  // An ESC sequence being read, and the bytes still to be skipped of one.
  std::string sequence_;
  bool in_sequence_ = false;
  std::uint32_t skipping_ = 0;
};

}  // namespace kor9
