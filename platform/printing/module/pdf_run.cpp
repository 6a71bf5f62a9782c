/*
 * Collects a run's bytes as emulated pages from start on, until finish draws them through
 * make_pdf.
 */
#include "platform/printing/module/pdf_run.h"

#include <utility>

#include "platform/printing/module/pdf_pages.h"

namespace kor9 {

PdfRun::PdfRun(PageSettings settings) : settings_(std::move(settings)) {}

void PdfRun::start(std::string_view title, int form_lines) {
  pages_ = PageEmulation(settings_.auto_line_feed, settings_.labels ? form_lines : 0);
  title_ = title.empty() ? std::string("Korvane") : "Korvane: " + std::string(title);
}

bool PdfRun::finish(std::string& pdf, bool& labels_cut) {
  const bool made = make_pdf(pages_.pages(), settings_, title_, pdf, labels_cut);
  // Replaced whether or not the drawing succeeded, so a failed run's pages are let go too.
  pages_ = PageEmulation();
  return made;
}

}  // namespace kor9
