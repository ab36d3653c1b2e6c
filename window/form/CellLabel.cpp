#include "CellLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <utility>

CellLabel::CellLabel(QWidget* parent) : QLabel(parent) {}

void CellLabel::click() {
  if (isVisible()) {
    emit clicked();
  }
}

void CellLabel::mousePressEvent(QMouseEvent* event) {
  pressed = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void CellLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = std::exchange(pressed, false);
  if (wasPressed && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void CellLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  // The classic dotted focus rectangle, on the cell's edge: a 12 by 16 cell
  // has no room inside its mark. Only the keyboard gives a cell focus, so
  // the mouse never brings the mark up.
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The classic style dots the edge in the inverse of the colour given
    // here; given the inverse of the mark's colour, the dots take the
    // mark's, which stands out from the cell's face as the inverse of the
    // face need not.
    const QColor mark = palette().color(QPalette::WindowText).toRgb();
    option.backgroundColor = QColor(mark.red() ^ 0xff, mark.green() ^ 0xff, mark.blue() ^ 0xff);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}
