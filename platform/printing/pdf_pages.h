#pragma once
// Printed pages drawn as a PDF document: each page of the 11-inch form on a
// sheet of the chosen paper, at 10 characters per inch in a monospaced system
// font that has a glyph for every PC character.
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"
#include "platform/printed_pages.h"

namespace kor9 {

// Whether a font can be had for the pages (through fontconfig).
bool pdf_font_found();

// The document of pages, titled title, in pdf. False when it cannot be made
// (no font, no memory).
bool make_pdf(const std::vector<PrintedPage>& pages, Paper paper, std::string_view title, std::string& pdf);

}  // namespace kor9
