#pragma once
// Reading back what a print made, for the printer tests of every kind: a
// whole file, a command's output (pdftotext, pdfinfo), a PDF's page count.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/printed_pages.h"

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

// pdftotext -layout's text of a PDF file.
inline std::string pdf_text(const std::filesystem::path& pdf) {
  return output_of("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -");
}

// The page count pdfinfo gives, or -1.
inline int pdf_page_count(const std::filesystem::path& pdf) {
  const std::string info = output_of("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// What pdftotext gives back, each line's blanks at its end taken off, as the
// pages' own text has none.
inline std::string text_of(const std::filesystem::path& pdf) {
  const std::string raw = pdf_text(pdf);
  std::string text;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    std::string line = raw.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
    start = end + 1;
  }
  // pdftotext ends the last page with a form feed of its own.
  while (!text.empty() && (text.back() == '\f' || text.back() == '\n')) text.pop_back();
  return text;
}

// A page's lines as pdftotext lays them out: from the leftmost character of
// the page and its topmost line, without the blank lines at its end.
inline std::string as_laid_out(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t indent = std::string::npos;
  for (std::size_t start = 0; start <= page.size();) {
    std::size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    lines.push_back(page.substr(start, end - start));
    if (const auto first = lines.back().find_first_not_of(' '); first != std::string::npos)
      indent = std::min(indent, first);
    start = end + 1;
  }
  std::string text;
  for (const std::string& line : lines) {
    if (text.empty() && line.find_first_not_of(' ') == std::string::npos) continue;
    text += (line.size() > indent ? line.substr(indent) : "") + "\n";
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The text of printed pages as pdftotext lays it out: each page's lines at 6
// lines per inch and 10 characters per inch (later characters over earlier
// ones), as_laid_out, the pages apart by a form feed.
inline std::string text_of(const std::vector<PrintedPage>& pages) {
  std::string all;
  for (const PrintedPage& page : pages) {
    std::vector<std::vector<std::string>> rows;
    for (const PrintedCharacter& c : page.characters) {
      const auto row = static_cast<std::size_t>(c.down / (units_per_inch_down / 6));
      const auto column = static_cast<std::size_t>(c.across / normal_pitch);
      if (rows.size() <= row) rows.resize(row + 1);
      if (rows[row].size() <= column) rows[row].resize(column + 1, " ");
      rows[row][column] = std::string(cp437_utf8(c.byte));
    }
    std::string text;
    for (const auto& row : rows) {
      for (const std::string& cell : row) text += cell;
      text += "\n";
    }
    const std::string laid_out = as_laid_out(text);
    all += (laid_out.empty() ? "" : laid_out + "\n") + "\f";
  }
  // As text_of(pdf) gives it.
  while (!all.empty() && (all.back() == '\f' || all.back() == '\n')) all.pop_back();
  return all;
}

}  // namespace kor9::printed
