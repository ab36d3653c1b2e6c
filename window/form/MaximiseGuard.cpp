#include "MaximiseGuard.h"

#include <QEvent>
#include <QWidget>

MaximiseGuard::MaximiseGuard(QObject* parent) : QObject(parent) {}

// The way back waits until the window has been painted maximised: a Wayland
// compositor may drop an unmaximise request that comes between its maximise
// configuration and the first frame in that state (Weston 10 does), and the
// window would then stay maximised.
bool MaximiseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowStateChange) {
      maximised = window->isMaximized();
      if (maximised) {
        window->update();  // the platform may have resized it before saying why
      }
    } else if (event->type() == QEvent::Paint && maximised) {
      maximised = false;
      QMetaObject::invokeMethod(
          window,
          [window] {
            // The platform remembers the size from before and restores it.
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
          },
          Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}
