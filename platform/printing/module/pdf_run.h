#pragma once
// One run of a printer of the module that makes pages (a PDF file, a print
// queue's PDF job): the run's bytes read by the printer emulation, drawn at
// its end as a PDF placed on paper as the page settings say.
#include <string>
#include <string_view>

#include "platform/page_settings.h"
#include "platform/printed_pages.h"

namespace kor9 {

class PdfRun {
 public:
  explicit PdfRun(PageSettings settings);

  // Starts a run titled title. form_lines is the run's form length in lines
  // (0: not told): on labels each label is as long (or 11 inches when the
  // run does not say).
  void start(std::string_view title, int form_lines);
  void feed(std::string_view bytes) { pages_.feed(bytes); }
  // The title of the run's document or job: "Korvane: " and the run's title.
  const std::string& title() const { return title_; }
  // The run's pages as a document in pdf, the pages then let go. labels_cut
  // tells whether lines of a page fell past the foot of its label and were
  // left out. False when it cannot be made (no font, no memory).
  bool finish(std::string& pdf, bool& labels_cut);

 private:
  PageSettings settings_;
  PageEmulation pages_;
  std::string title_;
};

// What the user is told once when a run's labels were cut at their foot.
inline constexpr char labels_cut_notice[] =
    "the labels printed were taller than the labels of the sheet (printer.labels): "
    "the lines past a label's foot were not printed";

}  // namespace kor9
