#include "platform/printing/module/page_places.h"

#include <algorithm>

namespace kor9 {

namespace {

SheetSize paper_size(Paper paper) {
  return paper == Paper::a4 ? SheetSize{595.28, 841.89}
                            : SheetSize{8.5 * points_per_inch, 11 * points_per_inch};
}

}  // namespace

SheetSize sheet_size(const PageLayout& layout) {
  return paper_size(layout.labels ? layout.labels->paper : layout.paper);
}

PagePlace page_place(const PageLayout& layout, std::size_t page, double reach) {
  if (const std::optional<LabelSheet>& s = layout.labels) {
    const auto on_a_sheet = static_cast<std::size_t>(s->across * s->down);
    const std::size_t label = page % on_a_sheet;
    const auto across = static_cast<double>(label % static_cast<std::size_t>(s->across));
    const auto down = static_cast<double>(label / static_cast<std::size_t>(s->across));
    return {page / on_a_sheet, (s->left + across * s->pitch_across) * points_per_inch,
            (s->top + down * s->pitch_down) * points_per_inch, 1,
            SheetSize{s->width * points_per_inch, s->height * points_per_inch}};
  }
  const SheetSize sheet = paper_size(layout.paper);
  const double margin = layout.margin_inches * points_per_inch;
  const double scale = std::min({1.0, (sheet.width - 2 * margin) / (form_width + 2 * reach),
                                 (sheet.height - 2 * margin) / form_height});
  return {page, (sheet.width - form_width * scale) / 2, (sheet.height - form_height * scale) / 2, scale, {}};
}

}  // namespace kor9
