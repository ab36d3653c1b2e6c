#include "ScreenReaderKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

#include "KeystrokeListeners.h"

ScreenReaderKeys::ScreenReaderKeys(KeystrokeListeners& listeners) : listeners(listeners) {}

ScreenReaderKeys::~ScreenReaderKeys() = default;

bool ScreenReaderKeys::Take(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease &&
       type != QEvent::ShortcutOverride) ||
      !event->spontaneous()) {
    return false;
  }
  const bool listening = listeners.Listening();
  if (!listening && waiting.empty()) {
    return false;
  }
  // Qt offers each key press to the shortcuts (the menu bar's Alt+M) before
  // it delivers the press, and a shortcut taken then would act ahead of the
  // keys still waiting. Overridden, the press comes and waits its turn; Qt
  // offers a delivered copy to the shortcuts again.
  if (type == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  // A copy keeps the key's time and modifiers; Qt clears its "from the
  // window system" mark when it delivers the copy.
  const unsigned long long serial = ++typed;
  waiting.push_back({serial, receiver, std::unique_ptr<QKeyEvent>(key->clone()),
                     listening ? Answer::Pending : Answer::NotTaken});
  if (listening) {
    listeners.Ask(*key, [self = QPointer<ScreenReaderKeys>(this), serial](bool taken) {
      if (self) {
        self->Answered(serial, taken);
      }
    });
  } else {
    DeliverAnswered();  // the screen reader has gone; keys before this one may wait still
  }
  return true;
}

void ScreenReaderKeys::Answered(unsigned long long serial, bool taken) {
  const auto key = std::find_if(waiting.begin(), waiting.end(),
                                [serial](const Waiting& w) { return w.serial == serial; });
  if (key == waiting.end() || key->answer != Answer::Pending) {
    return;
  }
  key->answer = taken ? Answer::Taken : Answer::NotTaken;
  DeliverAnswered();
}

void ScreenReaderKeys::DeliverAnswered() {
  while (!waiting.empty() && waiting.front().answer != Answer::Pending) {
    Waiting& key = waiting.front();
    if (key.answer == Answer::NotTaken && key.receiver) {
      QCoreApplication::postEvent(key.receiver, key.copy.release());
    }
    waiting.pop_front();
  }
}
