#include "ClassicPalette.h"

#include "Contrast.h"

namespace {

// The disabled group too: a disabled caption ("new game - computer first")
// still says what the control is, so it stays legible, as on the page, and
// recedes only as far as that allows, greyer than an enabled one.
constexpr QPalette::ColorGroup legibleGroups[] = {QPalette::Active, QPalette::Inactive,
                                                  QPalette::Disabled};

}  // namespace

namespace ClassicPalette {

QPalette ForWindow(const QPalette& from) {
  QPalette window;
  for (const QPalette::ColorGroup group : legibleGroups) {
    const QColor face = from.color(group, QPalette::Button);
    window.setColor(group, QPalette::Window, face);
    // Set even where unchanged: a control whose class has its own face
    // (some platform themes give buttons one) would otherwise draw this
    // text on another colour than the one it was made legible against.
    window.setColor(group, QPalette::Button, face);
    window.setColor(
        group, QPalette::WindowText,
        Contrast::NearestShade(from.color(group, QPalette::WindowText), face, Contrast::Text));
    window.setColor(
        group, QPalette::ButtonText,
        Contrast::NearestShade(from.color(group, QPalette::ButtonText), face, Contrast::Text));
    // A menu's selected item: its text on the selection, which stands out
    // from the menu's face.
    const Contrast::Box selection = Contrast::NearestLegible(
        {from.color(group, QPalette::Highlight), from.color(group, QPalette::HighlightedText)},
        face);
    window.setColor(group, QPalette::Highlight, selection.fill);
    window.setColor(group, QPalette::HighlightedText, selection.text);
  }
  return window;
}

QPalette ForCells(const QPalette& from) {
  QPalette cells;
  for (const QPalette::ColorGroup group : legibleGroups) {
    const Contrast::Box cell = Contrast::NearestLegible(
        {from.color(group, QPalette::Dark), from.color(group, QPalette::BrightText)},
        from.color(group, QPalette::Button));
    cells.setColor(group, QPalette::Window, cell.fill);
    cells.setColor(group, QPalette::WindowText, cell.text);
  }
  return cells;
}

}  // namespace ClassicPalette
