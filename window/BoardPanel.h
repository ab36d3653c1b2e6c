#pragma once

#include <QWidget>

// The board as one control for the keyboard and for assistive technology: it
// holds the nine cells, draws nothing of its own, and is one stop in the tab
// chain. The arrow keys move the focus from cell to cell; Tab leaves the
// board from the cell that has the focus and comes back to it.
//
// Precondition: the cells are the panel's children in reading order, three to
// a row, and exactly one of them takes tab focus (the stored layout gives it
// to the first).
class BoardPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BoardPanel(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
