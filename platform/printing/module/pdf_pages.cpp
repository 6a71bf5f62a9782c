#include "platform/printing/module/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "platform/cp437.h"
#include "platform/printing/module/page_places.h"

namespace kor9 {

namespace {

// A line that reaches further across than the form's width is drawn
// narrower, all of it alike, so that it ends at the form's right edge.
constexpr double points_across = points_per_inch / units_per_inch_across;
constexpr double points_down = points_per_inch / units_per_inch_down;
// Glyphs are measured at this size, in thousandths of their em.
constexpr double measuring_size = 1000;

// The font and each PC character's glyph in it, found once per program.
struct Font {
  Font() = default;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font() { cairo_font_face_destroy(face); }

  cairo_font_face_t* face = nullptr;
  std::array<unsigned long, 256> glyph{};
  std::array<std::string, 256> utf8;
  // In ems: how far the ink of any PC glyph, or the font's ascent and
  // descent, reaches above and below the baseline; the glyphs' advance; and
  // how far ink reaches out of the advance on either side (the lines of box
  // drawing do, so that they join). Drawn in a box of these measures as
  // large as its character's cell, a glyph stays inside the cell.
  double above = 0, below = 0, advance = 0, spill = 0;
};

// Widens the font's measures to hold the glyph's ink.
void measure(Font& f, cairo_scaled_font_t* scaled, unsigned long index) {
  cairo_glyph_t glyph{index, 0, 0};
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &ink);
  f.advance = std::max(f.advance, ink.x_advance / measuring_size);
  if (ink.width <= 0 || ink.height <= 0) return;  // a blank glyph
  f.above = std::max(f.above, -ink.y_bearing / measuring_size);
  f.below = std::max(f.below, (ink.y_bearing + ink.height) / measuring_size);
  f.spill = std::max({f.spill, -ink.x_bearing / measuring_size,
                      (ink.x_bearing + ink.width - ink.x_advance) / measuring_size});
}

// A face of the font the pattern names, or null.
cairo_font_face_t* face_of(FcPattern* pattern) {
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  if (cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS) return face;
  cairo_font_face_destroy(face);
  return nullptr;
}

// Where the system's own font package puts DejaVu Sans Mono. Named by its
// file, the font needs no fontconfig look-up, which would first read
// fontconfig's whole configuration: a good part of a first print run.
constexpr char usual_font_file[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

cairo_font_face_t* find_face() {
  if (::access(usual_font_file, R_OK) == 0) {
    FcPattern* by_file = FcPatternCreate();
    if (by_file == nullptr) return nullptr;
    FcPatternAddString(by_file, FC_FILE, reinterpret_cast<const FcChar8*>(usual_font_file));
    FcPatternAddInteger(by_file, FC_INDEX, 0);
    if (cairo_font_face_t* face = face_of(by_file)) return face;
  }
  if (FcInit() == FcFalse) return nullptr;
  // DejaVu Sans Mono has every PC glyph; any other monospaced font stands in.
  FcPattern* pattern =
      FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono,monospace:spacing=mono"));
  if (pattern == nullptr) return nullptr;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  return match == nullptr ? nullptr : face_of(match);
}

const Font* font() {
  static const std::unique_ptr<Font> found = []() -> std::unique_ptr<Font> {
    cairo_font_face_t* face = find_face();
    if (face == nullptr) return nullptr;
    auto f = std::make_unique<Font>();
    f->face = face;
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, measuring_size, measuring_size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // The outlines as they are, not fitted to a screen's pixels.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    // What a reader of the document is told of the line's height.
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    f->above = extents.ascent / measuring_size;
    f->below = extents.descent / measuring_size;
    for (int b = 0; b < 256; ++b) {
      // Also the text a reader of the document gets back.
      f->utf8[static_cast<std::size_t>(b)] = cp437_utf8(static_cast<std::uint8_t>(b));
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      const std::string& text = f->utf8[static_cast<std::size_t>(b)];
      if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs,
                                           &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
          count > 0) {
        f->glyph[static_cast<std::size_t>(b)] = glyphs[0].index;
        measure(*f, scaled, glyphs[0].index);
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
  std::map<int, int> right;
  for (const PrintedCharacter& c : page.characters) {
    int& r = right[c.down];
    r = std::max(r, c.across + c.width);
  }
  std::map<int, double> squeeze;
  for (const auto& [down, reach] : right) {
    const double width = reach * points_across;
    squeeze[down] = width > form_width ? form_width / width : 1.0;
  }
  return squeeze;
}

// A character's cell on the sheet, in points: as wide as its pitch, as tall
// as the line spacing it was printed at (on a form no further down than its
// end), on a line drawn as narrow as its squeeze says.
struct Cell {
  double left, top, width, height;
};

Cell cell_of(const PrintedCharacter& c, double squeeze, const PagePlace& p) {
  const int height = p.label ? c.height : std::min(c.height, form_length - c.down);
  return {p.left + c.across * squeeze * points_across * p.scale, p.top + c.down * points_down * p.scale,
          c.width * squeeze * points_across * p.scale, height * points_down * p.scale};
}

// Where a character's cell lies on its label: inside, past its right edge,
// or past its foot.
enum class OnLabel { inside, past_edge, past_foot };

OnLabel on_label(const Cell& cell, const PagePlace& p) {
  constexpr double rounding = 1e-6;  // of inches turned into points
  if (cell.top + cell.height > p.top + p.label->height + rounding) return OnLabel::past_foot;
  if (cell.left + cell.width > p.left + p.label->width + rounding) return OnLabel::past_edge;
  return OnLabel::inside;
}

// One run of characters drawn at once: glyphs of one size, wherever they
// stand on the page. Each glyph's advance is its cell's width, so that a
// reader of the document is told no position but where a line starts or a
// blank leaves a gap.
class Run {
 public:
  // Whether a character of that cell goes on the run.
  bool continues(const Cell& cell) const {
    return !glyphs_.empty() && cell.width == width_ && cell.height == height_;
  }
  // The glyph of c drawn in its cell: as wide as its advance (the lines of
  // box drawing reach out of it a little, so that they join), as tall as
  // the ink of any glyph can be.
  void add(const Font& f, const PrintedCharacter& c, const Cell& cell) {
    width_ = cell.width;
    height_ = cell.height;
    glyphs_.push_back(cairo_glyph_t{f.glyph[c.byte], cell.left, cell.top + f.above * y_size(f)});
    const std::string& text = f.utf8[c.byte];
    utf8_ += text;
    clusters_.push_back(cairo_text_cluster_t{static_cast<int>(text.size()), 1});
  }
  void draw(cairo_t* cr, const Font& f) {
    if (glyphs_.empty()) return;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, width_ / f.advance, y_size(f));
    cairo_set_font_matrix(cr, &matrix);
    cairo_show_text_glyphs(cr, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(),
                           static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
    glyphs_.clear();
    utf8_.clear();
    clusters_.clear();
  }

 private:
  double y_size(const Font& f) const { return height_ / (f.above + f.below); }

  std::vector<cairo_glyph_t> glyphs_;
  std::string utf8_;
  std::vector<cairo_text_cluster_t> clusters_;
  double width_ = 0, height_ = 0;
};

// Draws the page at its place; true when lines of it fell past the foot of
// its label and were left out.
bool draw_page(cairo_t* cr, const Font& f, const PrintedPage& page, const PagePlace& p) {
  // A label is cut at its edges; only a page of its own fits wide lines in.
  const std::map<int, double> squeeze = p.label ? std::map<int, double>{} : squeeze_of_lines(page);
  bool cut_at_foot = false;
  Run run;
  for (const PrintedCharacter& c : page.characters) {
    const Cell cell = cell_of(c, p.label ? 1.0 : squeeze.at(c.down), p);
    if (p.label) {
      const OnLabel where = on_label(cell, p);
      cut_at_foot = cut_at_foot || where == OnLabel::past_foot;
      if (where != OnLabel::inside) continue;
    }
    if (!run.continues(cell)) run.draw(cr, f);
    run.add(f, c, cell);
  }
  run.draw(cr, f);
  return cut_at_foot;
}

}  // namespace

bool pdf_font_found() { return font() != nullptr; }

bool make_pdf(const std::vector<PrintedPage>& pages, const PageSettings& settings, std::string_view title,
              std::string& pdf, bool& labels_cut) {
  pdf.clear();
  labels_cut = false;
  const Font* f = font();
  if (f == nullptr) return false;
  const SheetSize s = sheet_size(settings);
  // The ink of the glyphs that reach out of their advance goes that far
  // past the form's left and right edges.
  const double reach = f->spill / f->advance * normal_pitch * points_across;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append_to, &pdf, s.width, s.height);
  const std::string title_text(title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_text.c_str());
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, f->face);
  cairo_set_source_rgb(cr, 0, 0, 0);
  std::size_t sheet = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PagePlace place = page_place(settings, i, reach);
    for (; sheet < place.sheet; ++sheet) cairo_show_page(cr);
    if (draw_page(cr, *f, pages[i], place)) labels_cut = true;
  }
  cairo_show_page(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn && finished;
}

}  // namespace kor9
