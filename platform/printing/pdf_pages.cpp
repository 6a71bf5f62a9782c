/*
 * Draws printed pages as a PDF in memory, a sheet for each page. make_pdf takes the font that
 * font() sets up at its first call, opens a cairo surface whose output append_to adds to the
 * caller's string, and lets draw_page fill each sheet. draw_page asks squeeze_of_lines how narrow
 * each line must be, then gathers neighbouring characters in a Run and draws it when the next one
 * does not join on. Cairo keeps its first error in the context or surface, so the drawing goes on
 * unchecked and the status is asked at the end.
 */
#include "platform/printing/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "platform/cp437.h"

namespace kor9 {

namespace {

constexpr double points_per_inch = 72;
// The printable width of the form: 80 columns at 10 characters per inch. A
// line that reaches further is drawn narrower, all of it alike, so that it
// ends there.
constexpr double line_width = 8 * points_per_inch;
// At 6 lines per inch a line is 12 points; the glyphs are as tall at 8.
constexpr double font_size = 12;
// Leaves 3 of the line's 12 points for what hangs below the baseline.
constexpr double baseline = 9;  // below the top of the line

struct Sheet {
  double width, height;
};

// Any paper but A4 is taken as 8.5 x 11 inches, 612 x 792 points.
Sheet sheet(Paper paper) {
  return paper == Paper::a4 ? Sheet{595.28, 841.89} : Sheet{8.5 * points_per_inch, 11 * points_per_inch};
}

// The font and each PC character's glyph in it, found once per program.
struct Font {
  Font() = default;
  // The font owns one reference to face; a copy would release it a second time.
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font() { cairo_font_face_destroy(face); }

  cairo_font_face_t* face = nullptr;
  // A byte for which no glyph is found keeps index 0.
  std::array<unsigned long, 256> glyph{};
  std::array<std::string, 256> utf8;
};

cairo_font_face_t* find_face() {
  if (FcInit() == FcFalse) return nullptr;
  // DejaVu Sans Mono has every PC glyph; any other monospaced font stands in.
  FcPattern* pattern =
      FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono,monospace:spacing=mono"));
  if (pattern == nullptr) return nullptr;
  // FcFontMatch expects a pattern that has been through both substitutions.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  // The face keeps its own hold on the pattern, so ours can go.
  FcPatternDestroy(match);
  // Cairo reports failure by a face in an error state, not by null.
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

const Font* font() {
  // A failure is kept as well: once null, the answer stays null until the program ends.
  static const std::unique_ptr<Font> found = []() -> std::unique_ptr<Font> {
    cairo_font_face_t* face = find_face();
    if (face == nullptr) return nullptr;
    auto f = std::make_unique<Font>();
    // From here f owns the face, so the failing return below releases it.
    f->face = face;
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, font_size, font_size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    for (int b = 0; b < 256; ++b) {
      // Also the text a reader of the document gets back.
      f->utf8[static_cast<std::size_t>(b)] = cp437_utf8(static_cast<std::uint8_t>(b));
      // Null makes cairo allocate the array, which is freed below whether or not the call
      // succeeded.
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      const std::string& text = f->utf8[static_cast<std::size_t>(b)];
      if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs,
                                           &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
          count > 0) {
        f->glyph[static_cast<std::size_t>(b)] = glyphs[0].index;
      }
      cairo_glyph_free(glyphs);
    }
    const bool ok = cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS;
    cairo_scaled_font_destroy(scaled);
    if (!ok) return nullptr;
    return f;
  }();
  return found.get();
}

cairo_status_t append_to(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// How much narrower each line of the page is drawn, by its place down.
std::map<int, double> squeeze_of_lines(const PrintedPage& page) {
  // Keyed by place down, so a line's characters need not stand together or in order.
  std::map<int, int> right;
  for (const PrintedCharacter& c : page.characters) {
    int& r = right[c.down];
    r = std::max(r, c.across + c.width);
  }
  std::map<int, double> squeeze;
  for (const auto& [down, reach] : right) {
    const double width = reach * points_per_inch / units_per_inch_across;
    // A line reaching 10 inches is 720 points wide and gets 576 / 720 = 0.8; one of 576 points or
    // less keeps 1.
    squeeze[down] = width > line_width ? line_width / width : 1.0;
  }
  return squeeze;
}

// One run of characters drawn at once: the same line, the same pitch, each
// beside the last.
class Run {
 public:
  void add(const Font& f, const PrintedCharacter& c, double x, double y) {
    glyphs_.push_back(cairo_glyph_t{f.glyph[c.byte], x, y});
    const std::string& text = f.utf8[c.byte];
    utf8_ += text;
    // Ties the character's UTF-8 bytes to its single glyph, so that text copied from the document
    // comes out right: a character of three bytes gives {3, 1}.
    clusters_.push_back(cairo_text_cluster_t{static_cast<int>(text.size()), 1});
  }
  void draw(cairo_t* cr, double x_scale) {
    if (glyphs_.empty()) return;
    cairo_matrix_t matrix;
    // Only the width is scaled; a squeezed line keeps its height. At half the normal pitch and a
    // squeeze of 0.8, x_scale is 0.4 and the glyphs are set 4.8 wide by 12 high.
    cairo_matrix_init_scale(&matrix, font_size * x_scale, font_size);
    cairo_set_font_matrix(cr, &matrix);
    cairo_show_text_glyphs(cr, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(),
                           static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
    glyphs_.clear();
    utf8_.clear();
    clusters_.clear();
  }

 private:
  std::vector<cairo_glyph_t> glyphs_;
  std::string utf8_;
  std::vector<cairo_text_cluster_t> clusters_;
};

void draw_page(cairo_t* cr, const Font& f, const PrintedPage& page, const Sheet& s) {
  // Centres the form: on A4 it starts 9.64 points from the left and 24.945 from the top, on the
  // other paper 18 and 0.
  const double left = (s.width - line_width) / 2;
  const double top = (s.height - 11 * points_per_inch) / 2;
  const std::map<int, double> squeeze = squeeze_of_lines(page);
  Run run;
  const PrintedCharacter* last = nullptr;
  double last_squeeze = 1;
  for (const PrintedCharacter& c : page.characters) {
    const double line_squeeze = squeeze.at(c.down);
    // A new line, another pitch or a gap ends the run. It is drawn with the last character's
    // squeeze and width, as the current one may differ in both.
    if (last != nullptr &&
        (c.down != last->down || c.width != last->width || c.across != last->across + last->width)) {
      run.draw(cr, last_squeeze * last->width / normal_pitch);
    }
    const double x = left + c.across * line_squeeze * points_per_inch / units_per_inch_across;
    const double y = top + c.down * points_per_inch / units_per_inch_down + baseline;
    run.add(f, c, x, y);
    last = &c;
    last_squeeze = line_squeeze;
  }
  // Draws the run still open after the loop; a page without characters has none and becomes a
  // blank sheet.
  if (last != nullptr) run.draw(cr, last_squeeze * last->width / normal_pitch);
}

}  // namespace

bool pdf_font_found() { return font() != nullptr; }

bool make_pdf(const std::vector<PrintedPage>& pages, Paper paper, std::string_view title, std::string& pdf) {
  // append_to only adds, so old contents must go first. After a false return pdf may hold part of
  // a document.
  pdf.clear();
  const Font* f = font();
  if (f == nullptr) return false;
  const Sheet s = sheet(paper);
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append_to, &pdf, s.width, s.height);
  // Cairo wants a string ending in a zero, which a string_view does not promise.
  const std::string title_text(title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_text.c_str());
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, f->face);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PrintedPage& page : pages) {
    draw_page(cr, *f, page, s);
    cairo_show_page(cr);
  }
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Finishing writes the rest of the document through append_to, so the surface's status counts
  // only after it.
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn && finished;
}

}  // namespace kor9
