#pragma once

#include <QApplication>
#include <memory>

#include "ScreenReaderKeys.h"

class KeystrokeListeners;

// The game's application object. Every event passes its ScreenReaderKeys
// before the application's event filters. Qt's accessibility bridge is one
// of those filters, and it puts itself first among them each time a screen
// reader registers for events, so no filter of the game's own could stay
// ahead of it.
class GameApplication : public QApplication {
  Q_OBJECT

 public:
  // Asks the screen reader on the accessibility bus about keys.
  GameApplication(int& argc, char** argv);
  // Asks `listeners`, which must outlive the application object.
  GameApplication(int& argc, char** argv, KeystrokeListeners& listeners);
  ~GameApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::unique_ptr<KeystrokeListeners> busListeners;  // made here, for the first constructor
  ScreenReaderKeys screenReaderKeys;
};
