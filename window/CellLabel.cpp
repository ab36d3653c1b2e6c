#include "CellLabel.h"

#include <QKeyEvent>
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

void CellLabel::keyPressEvent(QKeyEvent* event) {
  // Space and Return press a focused cell, as they press a focused button;
  // a held key plays once. Other keys go on to the board and the window.
  const int key = event->key();
  const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  if (press && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (!event->isAutoRepeat()) {
      click();
    }
    return;
  }
  QLabel::keyPressEvent(event);
}

void CellLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  // The classic dotted focus rectangle, on the cell's edge: a 12 by 16 cell
  // has no room inside its mark. Only the keyboard gives a cell focus, so
  // the mouse never brings the mark up.
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}
