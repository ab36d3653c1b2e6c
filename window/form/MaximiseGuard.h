#pragma once

#include <QObject>

// Takes a watched window back out of the maximised state, whoever asked for
// it. The window's flags offer no maximise button, but not every frame obeys
// them: Qt's own decoration on Wayland draws the button regardless, and a
// desktop's shortcut can still ask.
class MaximiseGuard : public QObject {
  Q_OBJECT

 public:
  explicit MaximiseGuard(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool maximised = false;  // and not yet painted so
};
