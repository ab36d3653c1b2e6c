#pragma once

#include <QObject>

#include "KeystrokeListeners.h"

// The screen reader's keystroke listeners, as the accessibility bus's
// registry (AT-SPI) knows them: the registry passes each key to them and
// answers whether one took it, exactly as it does for Qt's own bridge.
//
// Speaks over Qt's own connection to the accessibility bus, which Qt makes
// once a screen reader or the setting QT_LINUX_ACCESSIBILITY_ALWAYS_ON turns
// its bridge on; before that, and wherever Qt's accessibility is off, no
// screen reader can hear the program and none listens.
class AtSpiKeystrokeListeners : public QObject, public KeystrokeListeners {
  Q_OBJECT

 public:
  AtSpiKeystrokeListeners();

  bool Listening() override;
  void Ask(const QKeyEvent& key, std::function<void(bool taken)> answer) override;

 private slots:
  void ListenersChanged();

 private:
  enum class Known : std::uint8_t { Unsure, None, Some };

  void Watch();
  void Count();

  bool watching = false;
  Known listeners = Known::Unsure;  // while unsure, keys are asked about
  bool counting = false;
  bool countAgain = false;
};
