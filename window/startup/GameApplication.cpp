/*
 * Offers each event to screenReaderKeys before Qt delivers it; one that is taken goes no further.
 */
#include "GameApplication.h"

// `this->listeners`, because the parameter of that name is already moved from.
GameApplication::GameApplication(int& argc, char** argv,
                                 std::unique_ptr<KeystrokeListeners> listeners)
    : QApplication(argc, argv),
      listeners(std::move(listeners)),
      screenReaderKeys(*this->listeners) {}

GameApplication::~GameApplication() = default;

bool GameApplication::notify(QObject* receiver, QEvent* event) {
  return screenReaderKeys.Take(receiver, event) || QApplication::notify(receiver, event);
}
