#pragma once
// Printed pages drawn as a PDF document: each page of the 8 x 11 inch form
// centred on a sheet of the chosen paper, at 10 characters per inch in a
// monospaced system font that has a glyph for every PC character, each glyph
// as wide as its character's pitch and no taller than its line. Where the
// form does not fit inside the margins it is drawn smaller, alike both ways.
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"
#include "platform/printed_pages.h"

namespace kor9 {

// Whether a font can be had for the pages (through fontconfig).
bool pdf_font_found();

// The document of pages, titled title, in pdf, nothing drawn closer than
// margin_inches to the sheet's edges. False when it cannot be made (no font,
// no memory).
bool make_pdf(const std::vector<PrintedPage>& pages, Paper paper, double margin_inches,
              std::string_view title, std::string& pdf);

}  // namespace kor9
