#pragma once
// How the printed pages are put on paper where pages are made (a PDF, a
// print queue's pages): kor9.conf's printer.page, printer.margin,
// printer.autolf, printer.labels and printer.labels.offset, carried as they
// were read to the printer that makes the pages.
#include <optional>
#include <string>

namespace kor9 {

inline constexpr double mm_per_inch = 25.4;

// The sheet a printed page is placed on.
enum class Paper { letter, a4 };

struct PaperSize {
  double width, height;  // inches
};

constexpr PaperSize paper_size(Paper paper) {
  return paper == Paper::a4 ? PaperSize{210 / mm_per_inch, 297 / mm_per_inch} : PaperSize{8.5, 11};
}

// A sheet of labels, across then down, its measures in inches: a label's
// size, the first label's top left corner from the sheet's, and from one
// label's corner to the next one's across and down.
struct LabelSheet {
  std::string name;  // as the set-up file gives it: letter-30, or the sheet's numbers
  Paper paper = Paper::letter;
  int across = 1, down = 1;
  double width = 0, height = 0;
  double left = 0, top = 0;
  double pitch_across = 0, pitch_down = 0;
  bool operator==(const LabelSheet&) const = default;
};

struct PageSettings {
  // printer.page = letter | a4 (where kor9.conf has no printer.page, the
  // programs take the system's paper: platform/system_paper.h).
  Paper paper = Paper::letter;
  // printer.margin: inches of paper left free at each edge of a page, 0 to
  // 2 (0: up to the edge).
  double margin = 0.25;
  bool auto_line_feed = false;  // printer.autolf: a line feed after each carriage return
  // printer.labels: the sheet the pages go onto, a page a label, its own
  // paper in place of paper; none: each page on a sheet of its own.
  std::optional<LabelSheet> labels;
  // printer.labels.offset = X,Y: inches the labels are moved right and
  // down, for a printer that feeds a sheet a little off.
  double labels_offset_right = 0, labels_offset_down = 0;
};

}  // namespace kor9
