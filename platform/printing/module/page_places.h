#pragma once
// Where each printed page goes on paper, in points from the top left corner
// of a sheet: a page on a sheet of its own, the 8 x 11 inch form centred
// and, where it does not fit inside the margins, made smaller alike both
// ways; or, on a sheet of labels, a page a label, across then down and a
// new sheet when one is full, at its true size, moved by the labels' offset.
#include <cstddef>
#include <optional>

#include "platform/page_settings.h"

namespace kor9 {

inline constexpr double points_per_inch = 72;
// The form of continuous paper a page is printed on: 8 x 11 inches.
inline constexpr double form_width = 8 * points_per_inch;
inline constexpr double form_height = 11 * points_per_inch;

struct SheetSize {
  double width, height;
};

// The paper's size in points: the labels' paper where there are labels.
SheetSize sheet_size(const PageSettings& settings);

struct PagePlace {
  std::size_t sheet = 0;  // counted from 0
  double left = 0, top = 0, scale = 1;
  // On labels, the label's size: nothing of the page is drawn past it.
  std::optional<SheetSize> label;
};

// The place of the page numbered page (from 0). reach is how far, in points
// at full size, the ink of glyphs can reach past the form's left and right
// edges: it is kept inside the margins too.
PagePlace page_place(const PageSettings& settings, std::size_t page, double reach);

}  // namespace kor9
