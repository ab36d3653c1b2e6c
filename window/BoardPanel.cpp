#include "BoardPanel.h"

#include <QApplication>
#include <QKeyEvent>

#include "CellLabel.h"
#include "GameFlow.h"

BoardPanel::BoardPanel(QWidget* parent) : QWidget(parent) {
  // Only the focused cell stays in the tab chain, so that Tab leaves the
  // board and comes back to the cell the person left it on, however that
  // cell got the focus (arrow keys or assistive technology).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    auto* focused = qobject_cast<CellLabel*>(now);
    if (focused == nullptr || focused->parentWidget() != this) {
      return;
    }
    for (CellLabel* cell : findChildren<CellLabel*>(Qt::FindDirectChildrenOnly)) {
      cell->setFocusPolicy(cell == focused ? Qt::TabFocus : Qt::NoFocus);
    }
  });
}

void BoardPanel::keyPressEvent(QKeyEvent* event) {
  const QList<CellLabel*> cells = findChildren<CellLabel*>(Qt::FindDirectChildrenOnly);
  const auto from = static_cast<int>(cells.indexOf(qobject_cast<CellLabel*>(focusWidget())));
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (from < 0 || !plain) {
    QWidget::keyPressEvent(event);
    return;
  }
  int to = 0;
  switch (event->key()) {
    case Qt::Key_Left: to = GameFlow::CellBeside(from + 1, 0, -1); break;
    case Qt::Key_Right: to = GameFlow::CellBeside(from + 1, 0, 1); break;
    case Qt::Key_Up: to = GameFlow::CellBeside(from + 1, -1, 0); break;
    case Qt::Key_Down: to = GameFlow::CellBeside(from + 1, 1, 0); break;
    default: QWidget::keyPressEvent(event); return;
  }
  cells.at(to - 1)->setFocus(Qt::TabFocusReason);
}
