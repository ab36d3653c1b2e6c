#include "BoardPanel.h"

#include <QApplication>

#include "CellLabel.h"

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
