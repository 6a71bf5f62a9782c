#pragma once
// Printed pages drawn as a PDF document: each page of the 8 x 11 inch form
// centred on a sheet of the chosen paper, or each a label of a sheet of
// labels, at 10 characters per inch in a monospaced system font that has a
// glyph for every PC character, each glyph as wide as its character's pitch
// and no taller than its line. Where the form does not fit inside the
// margins it is drawn smaller, alike both ways; a label is cut at its edges.
#include <string>
#include <string_view>
#include <vector>

#include "platform/page_settings.h"
#include "platform/printed_pages.h"
#include "platform/printing/module/page_places.h"

namespace kor9 {

// Whether a font can be had for the pages (through fontconfig).
bool pdf_font_found();

// The document of pages, titled title, in pdf, the pages placed on paper as
// settings say (platform/printing/module/page_places.h). labels_cut tells whether
// lines of a page fell past the foot of its label and were left out. False
// when it cannot be made (no font, no memory).
bool make_pdf(const std::vector<PrintedPage>& pages, const PageSettings& settings, std::string_view title,
              std::string& pdf, bool& labels_cut);

}  // namespace kor9
