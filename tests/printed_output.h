#pragma once
// Reading back what a print made, for the printer tests of every kind: a
// whole file, a command's output, a PDF's page count, and its pages as a
// reader sees them (from pdftotext -bbox): the words at their lines and
// columns, and the words that stray from their places or into the margins.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kor9::printed {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The standard output of a shell command.
inline std::string output_of(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

// The text lines of a print form file: after the header line, up to the
// end-of-file byte, each ended by CR LF; blank lines at the end dropped.
inline std::vector<std::string> form_lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = file.find("\r\n") + 2;
  const std::size_t end = file.find('\x1a');
  while (start < end) {
    const std::size_t line_end = file.find("\r\n", start);
    lines.push_back(file.substr(start, line_end - start));
    start = line_end + 2;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The page count pdfinfo gives, or -1.
inline int pdf_page_count(const std::filesystem::path& pdf) {
  const std::string info = output_of("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The pages a byte stream for the printer makes of a form of page_length
// lines: each line the text up to its carriage return, line feeds left
// out, page_length lines to a page, blank lines at a page's end dropped.
inline std::vector<std::vector<std::string>> pages_of_lines(const std::string& bytes,
                                                            std::size_t page_length) {
  std::vector<std::vector<std::string>> pages;
  std::string line;
  std::size_t lines = 0;
  for (const char c : bytes) {
    if (c == '\n') continue;
    if (c != '\r') {
      line += c;
      continue;
    }
    if (lines++ % page_length == 0) pages.emplace_back();
    pages.back().push_back(std::exchange(line, {}));
  }
  for (auto& page : pages) {
    while (!page.empty() && page.back().empty()) page.pop_back();
  }
  return pages;
}

// A word on a page as pdftotext -bbox finds it: its box in points from the
// sheet's top left corner, its text in UTF-8.
struct Word {
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::string text;
};

struct PdfPage {
  double width = 0, height = 0;  // of the sheet, in points
  std::vector<Word> words;
};

namespace detail {

// The number after name=" in the tag that starts at from.
inline double attribute(const std::string& xml, std::size_t from, const std::string& name) {
  const std::size_t at = xml.find(name + "=\"", from);
  return at == std::string::npos ? 0 : std::stod(xml.substr(at + name.size() + 2));
}

inline std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at)
      text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

// The text split into its characters (UTF-8 sequences).
inline std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (const char c : text) {
    if (out.empty() || (static_cast<unsigned char>(c) & 0xc0) != 0x80) out.emplace_back();
    out.back() += c;
  }
  return out;
}

}  // namespace detail

// Every page of a PDF file with its words.
inline std::vector<PdfPage> pdf_pages(const std::filesystem::path& pdf) {
  const std::string xml = output_of("pdftotext -bbox -enc UTF-8 '" + pdf.string() + "' -");
  std::vector<PdfPage> pages;
  for (std::size_t at = 0; (at = xml.find('<', at)) != std::string::npos; ++at) {
    if (xml.compare(at, 6, "<page ") == 0) {
      pages.push_back(PdfPage{detail::attribute(xml, at, "width"), detail::attribute(xml, at, "height"), {}});
    } else if (xml.compare(at, 6, "<word ") == 0 && !pages.empty()) {
      const std::size_t text = xml.find('>', at) + 1;
      pages.back().words.push_back(
          Word{detail::attribute(xml, at, "xMin"), detail::attribute(xml, at, "yMin"),
               detail::attribute(xml, at, "xMax"), detail::attribute(xml, at, "yMax"),
               detail::unescaped(xml.substr(text, xml.find("</word>", text) - text))});
    }
  }
  return pages;
}

// How a reader finds the form on a page: 8 x 11 inches, 10 characters per
// inch, centred on the sheet, and where that does not fit inside the margin
// made smaller alike both ways until it does.
struct FormLayout {
  double margin_inches = 0.25;
  int lines_per_inch = 6;
};

// A page as its reader sees it.
struct ReadPage {
  // Each word's characters at their line and columns; no blanks at the end
  // of a line, no blank lines after the last line with text.
  std::vector<std::string> lines;
  // The words closer to an edge of the sheet than the margin.
  std::vector<std::string> outside_margins;
  // The words whose box is not inside the cells of their line and columns.
  std::vector<std::string> off_their_cells;
};

inline ReadPage read_page(const PdfPage& page, FormLayout layout = {}) {
  constexpr double form_width = 8 * 72, form_height = 11 * 72;
  const double margin = layout.margin_inches * 72;
  const double scale =
      std::min({1.0, (page.width - 2 * margin) / form_width, (page.height - 2 * margin) / form_height});
  const double left = (page.width - form_width * scale) / 2;
  const double top = (page.height - form_height * scale) / 2;
  const double pitch = 7.2 * scale;
  const double line_height = 72.0 / layout.lines_per_inch * scale;
  // A glyph's box ends where its cell does, give or take the rounding of
  // the numbers the document holds; the form lies within a fifth of a point
  // of where the reader takes it to be (the lines of box drawing reach a
  // little past their cells, and the form is made that much smaller where
  // its width is what fits it inside the margins).
  constexpr double slack = 0.2;

  ReadPage read;
  std::vector<std::vector<std::string>> grid;
  for (const Word& w : page.words) {
    const std::vector<std::string> chars = detail::characters(w.text);
    const long line = std::lround(std::floor(((w.y_min + w.y_max) / 2 - top) / line_height));
    const long column = std::lround((w.x_min - left) / pitch);
    const std::string where =
        "'" + w.text + "' at line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1);
    if (w.x_min < margin || w.y_min < margin || w.x_max > page.width - margin ||
        w.y_max > page.height - margin)
      read.outside_margins.push_back(where);
    if (line < 0 || column < 0 || w.y_min < top + line * line_height - slack ||
        w.y_max > top + (line + 1) * line_height + slack || w.x_min < left + column * pitch - slack ||
        w.x_max > left + (column + static_cast<long>(chars.size())) * pitch + slack) {
      read.off_their_cells.push_back(where);
      continue;
    }
    const auto row = static_cast<std::size_t>(line);
    const auto first = static_cast<std::size_t>(column);
    if (grid.size() <= row) grid.resize(row + 1);
    std::vector<std::string>& cells = grid[row];
    if (cells.size() < first + chars.size()) cells.resize(first + chars.size(), " ");
    for (std::size_t i = 0; i < chars.size(); ++i) cells[first + i] = chars[i];
  }
  for (const auto& cells : grid) {
    std::string line;
    for (const std::string& cell : cells) line += cell;
    read.lines.push_back(line);
  }
  return read;
}

// The text of every page as read_page reads it: its lines apart by a line
// feed, the pages apart by a form feed.
inline std::string text_of(const std::filesystem::path& pdf, FormLayout layout = {}) {
  std::string text;
  bool first = true;
  for (const PdfPage& page : pdf_pages(pdf)) {
    if (!first) text += '\f';
    first = false;
    const ReadPage read = read_page(page, layout);
    for (std::size_t i = 0; i < read.lines.size(); ++i) text += (i > 0 ? "\n" : "") + read.lines[i];
  }
  return text;
}

}  // namespace kor9::printed
