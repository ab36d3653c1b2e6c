#pragma once

// Reading back the colours the window drew, from a picture of it, for the
// contrast tests.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>

class QWidget;

// A picture of `window` as it is drawn now, with its children; coordinates
// are the window's own, whatever the screen's pixel ratio.
QImage Picture(QWidget& window);

// The colour most of the pixels of `area` have.
QColor MostCommon(const QImage& picture, const QRegion& area);

// What is drawn in a box: its background, the colour most of it has, and
// its ink, the pixel that differs most from the background. Smoothing gives
// a glyph's edges shades between the two; the ink is where the glyph is
// solid.
struct Drawn {
  QColor background;
  QColor ink;

  double Contrast() const;
  QString Describe() const;  // "#000000 on #efefef, 18.10:1"
};
Drawn DrawnIn(const QImage& picture, const QRect& box);

// The box that `text` takes when `widget` draws it with its font, aligned by
// `flags` in `area` (in the widget's coordinates), in those of its window.
QRect TextBox(const QWidget& widget, const QRect& area, int flags, const QString& text);
