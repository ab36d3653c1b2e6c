#pragma once

#include <QColor>

// Contrast between colours as the Web Content Accessibility Guidelines
// (WCAG 2.2) measure it, from the colours' relative luminance, and the shades
// of a colour that reach a given contrast. A shade keeps the colour's hue and
// saturation and changes its lightness only.
namespace Contrast {

inline constexpr double Text = 4.5;      // text against its background
inline constexpr double Boundary = 3.0;  // a control's edge against what surrounds it

// From 1 (the same luminance) to 21 (black and white), either way round.
double Ratio(const QColor& a, const QColor& b);

// The shade of `colour` nearest to it that stands at least `ratio` to 1
// against `background`: `colour` itself when it does. Every colour has one
// for ratios up to 4.58, as black or white reach that against anything.
QColor NearestShade(const QColor& colour, const QColor& background, double ratio);

// A filled box with text on it.
struct Box {
  QColor fill;
  QColor text;
};

// The shades of `box` nearest to it that make its text legible on its fill
// and its fill stand out from `surround` as a boundary: the least change of
// lightness in the two together, and of the two the text's the least.
// `box` itself when it already is.
Box NearestLegible(const Box& box, const QColor& surround);

}  // namespace Contrast
