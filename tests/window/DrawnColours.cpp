/*
 * Turns a window into an image and works out from its pixels which colours text and background
 * have. The picture feeds the pixel counts, and their result is the background against which the
 * ink is then sought.
 */
#include "DrawnColours.h"

#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QWidget>

#include "Contrast.h"

QImage Picture(QWidget& window) {
  const QPixmap pixmap = window.grab();
  // The grab is in device pixels: at ratio 2 a 400 by 300 window gives 800 by 600, scaled back
  // here. The fast transformation picks existing pixels, where smoothing would blend in colours
  // never drawn.
  return pixmap.toImage()
      .convertToFormat(QImage::Format_RGB32)
      .scaled(window.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QColor MostCommon(const QImage& picture, const QRegion& area) {
  QHash<QRgb, int> counts;
  for (const QRect& rect : area) {
    const QRect inside = rect & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        ++counts[picture.pixel(x, y)];
      }
    }
  }
  // Stays 0, which reads as black, when the area has no pixel inside the picture.
  QRgb most = 0;
  int mostCount = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > mostCount) {
      most = it.key();
      mostCount = it.value();
    }
  }
  return QColor::fromRgb(most);
}

double Drawn::Contrast() const {
  return Contrast::Ratio(ink, background);
}

QString Drawn::Describe() const {
  return QStringLiteral("%1 on %2, %3:1")
      .arg(ink.name(), background.name(), QString::number(Contrast(), 'f', 2));
}

Drawn DrawnIn(const QImage& picture, const QRect& box) {
  // Ink starts equal to the background, so a box of one colour ends with a contrast of 1.
  Drawn drawn{MostCommon(picture, box), MostCommon(picture, box)};
  const QRect inside = box & picture.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor pixel = QColor::fromRgb(picture.pixel(x, y));
      if (Contrast::Ratio(pixel, drawn.background) > drawn.Contrast()) {
        drawn.ink = pixel;
      }
    }
  }
  return drawn;
}

QRect TextBox(const QWidget& widget, const QRect& area, int flags, const QString& text) {
  const QRect box = widget.fontMetrics().boundingRect(area, flags, text);
  return box.translated(widget.mapTo(widget.window(), QPoint(0, 0)));
}
