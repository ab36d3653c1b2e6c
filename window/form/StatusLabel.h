#pragma once

#include <QLabel>

// The window's status line. It is a plain label on screen; to assistive
// technology it is the window's status bar, so that a screen reader's
// "read the status bar" command finds it.
class StatusLabel : public QLabel {
  Q_OBJECT

 public:
  explicit StatusLabel(QWidget* parent = nullptr);
};
