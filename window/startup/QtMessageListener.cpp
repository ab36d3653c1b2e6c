#include "QtMessageListener.h"

#include <QList>
#include <atomic>
#include <mutex>

namespace {

// The one owner of Qt's message handler. Recursive: a listener may log.
std::recursive_mutex lock;
QList<const QtMessageListener*> listeners;
std::atomic<QtMessageHandler> previous{nullptr};
bool chained = false;  // Relay is in Qt's chain of handlers

void Relay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  {
    std::lock_guard<std::recursive_mutex> hold(lock);
    for (const QtMessageListener* listener : std::as_const(listeners)) {
      (*listener)(type, context, message);
    }
  }
  // Qt returns its own handler, never null, when none was installed.
  previous.load()(type, context, message);
}

}  // namespace

QtMessageListener::QtMessageListener(Hear hear) : hear(std::move(hear)) {
  std::lock_guard<std::recursive_mutex> hold(lock);
  if (!chained) {
    previous = qInstallMessageHandler(&Relay);
    chained = true;
  }
  listeners.append(this);
}

QtMessageListener::~QtMessageListener() {
  std::lock_guard<std::recursive_mutex> hold(lock);
  listeners.removeOne(this);
  if (listeners.isEmpty()) {
    const QtMessageHandler current = qInstallMessageHandler(previous);
    chained = current != &Relay;
    if (chained) {
      // A handler installed after ours, which passes messages on to Relay:
      // it stays, and Relay stays behind it, passing them on in turn.
      qInstallMessageHandler(current);
    }
  }
}
