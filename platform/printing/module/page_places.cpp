/*
 * Works out, in points, which sheet a printed page goes on, where its corner lies and how far it
 * is scaled down. With labels several pages share a sheet at full size; without them each page has
 * its own, shrunk if needed and centred.
 */
#include "platform/printing/module/page_places.h"

#include <algorithm>

namespace kor9 {

namespace {

SheetSize points_of(Paper paper) {
  const PaperSize inches = paper_size(paper);
  return {inches.width * points_per_inch, inches.height * points_per_inch};
}

}  // namespace

SheetSize sheet_size(const PageSettings& settings) {
  return points_of(settings.labels ? settings.labels->paper : settings.paper);
}

PagePlace page_place(const PageSettings& settings, std::size_t page, double reach) {
  if (const std::optional<LabelSheet>& s = settings.labels) {
    const auto on_a_sheet = static_cast<std::size_t>(s->across * s->down);
    // Labels fill row by row from index 0: on a sheet of 3 by 10, page 31 is sheet 1, label 1, so
    // the second column of the top row.
    const std::size_t label = page % on_a_sheet;
    const auto across = static_cast<double>(label % static_cast<std::size_t>(s->across));
    const auto down = static_cast<double>(label / static_cast<std::size_t>(s->across));
    const double left = s->left + settings.labels_offset_right + across * s->pitch_across;
    const double top = s->top + settings.labels_offset_down + down * s->pitch_down;
    return {page / on_a_sheet, left * points_per_inch, top * points_per_inch, 1,
            SheetSize{s->width * points_per_inch, s->height * points_per_inch}};
  }
  const SheetSize sheet = points_of(settings.paper);
  const double margin = settings.margin * points_per_inch;
  // The 1.0 keeps a form from being enlarged; reach widens it on both sides, so that much extra
  // stays inside the margins too.
  const double scale = std::min({1.0, (sheet.width - 2 * margin) / (form_width + 2 * reach),
                                 (sheet.height - 2 * margin) / form_height});
  return {page, (sheet.width - form_width * scale) / 2, (sheet.height - form_height * scale) / 2, scale, {}};
}

}  // namespace kor9
