#pragma once

#include <QApplication>
#include <memory>

#include "KeystrokeListeners.h"
#include "ScreenReaderKeys.h"

// The game's application object. Every event passes its ScreenReaderKeys
// before the application's event filters. Qt's accessibility bridge is one
// of those filters, and it puts itself first among them each time a screen
// reader registers for events, so no filter of the game's own could stay
// ahead of it.
class GameApplication : public QApplication {
  Q_OBJECT

 public:
  // Asks `listeners` about keys: the game passes the screen reader on the
  // accessibility bus, a test a scripted one.
  GameApplication(int& argc, char** argv, std::unique_ptr<KeystrokeListeners> listeners);
  ~GameApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::unique_ptr<KeystrokeListeners> listeners;
  ScreenReaderKeys screenReaderKeys;
};
