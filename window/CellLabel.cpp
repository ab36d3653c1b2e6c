#include "CellLabel.h"

#include <QMouseEvent>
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
