#pragma once

#include <QLabel>

// A cell of the grid: a label that can be clicked. Like any hidden widget, a
// hidden cell receives no clicks. Cells take focus only from the keyboard:
// their board decides which one Tab reaches, and the keys they get go on to
// the window, which asks the game what they mean.
class CellLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CellLabel(QWidget* parent = nullptr);

  // A click from assistive technology; ignored while the cell is hidden.
  // Invokable: the accessibility layer knows the cell only by its class name.
  Q_INVOKABLE void click();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed = false;  // a click needs both press and release on the cell
};
