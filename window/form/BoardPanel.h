#pragma once

#include <QWidget>

// The board as one control for the keyboard and for assistive technology: it
// holds the nine cells, draws nothing of its own, and is one stop in the tab
// chain. Tab leaves the board from the cell that has the focus and comes
// back to it; the game moves the focus among the cells.
//
// Precondition: the cells are the panel's children in reading order, as
// assistive technology lists them, and exactly one of them takes tab focus
// (the stored layout gives it to the first).
class BoardPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BoardPanel(QWidget* parent = nullptr);
};
