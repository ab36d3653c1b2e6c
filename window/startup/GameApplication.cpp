#include "GameApplication.h"

#include "AtSpiKeystrokeListeners.h"

GameApplication::GameApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      busListeners(std::make_unique<AtSpiKeystrokeListeners>()),
      screenReaderKeys(*busListeners) {}

GameApplication::GameApplication(int& argc, char** argv, KeystrokeListeners& listeners)
    : QApplication(argc, argv), screenReaderKeys(listeners) {}

GameApplication::~GameApplication() = default;

bool GameApplication::notify(QObject* receiver, QEvent* event) {
  return screenReaderKeys.Take(receiver, event) || QApplication::notify(receiver, event);
}
