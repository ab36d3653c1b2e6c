#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <memory>

class KeystrokeListeners;
class QEvent;
class QKeyEvent;

// Keeps a screen reader's own commands out of the game, however long the
// screen reader takes to answer, and loses none of the person's keys.
//
// While a screen reader listens, every key press and release that comes from
// the window system is taken here before anything else in the program sees
// it, Qt's accessibility bridge included, and the screen reader is asked
// whether the key is its own. The keys wait, in the order typed, for their
// answers: the oldest key is delivered as soon as its answer is "not mine"
// and dropped when the screen reader took it; a key whose answer came early
// waits for the keys before it. Delivered keys are copies posted to where
// the original was going, and Qt delivers posted keys untouched. A shortcut
// (Alt+M opens the menu) waits too: it acts when its key is delivered.
//
// Qt's own bridge asks the same question but gives up after 100 ms and then
// delivers every key it holds, commands included; GTK's waits 500 ms. Here
// no time limit of the program's own decides: the answer does.
//
// When no screen reader listens and no key waits, keys pass untouched.
class ScreenReaderKeys : public QObject {
  Q_OBJECT

 public:
  explicit ScreenReaderKeys(KeystrokeListeners& listeners);
  ~ScreenReaderKeys() override;

  // Takes `event` if it is a key press or release from the window system
  // that must wait; true when taken, and then the caller delivers nothing.
  // The window system's offer of a key press to the shortcuts is refused
  // meanwhile, so that the press itself comes to wait.
  bool Take(QObject* receiver, QEvent* event);

 private:
  enum class Answer : std::uint8_t { Pending, Taken, NotTaken };
  struct Waiting {
    unsigned long long serial;
    QPointer<QObject> receiver;
    std::unique_ptr<QKeyEvent> copy;
    Answer answer;
  };

  void Answered(unsigned long long serial, bool taken);
  void DeliverAnswered();  // from the oldest key, up to the first still unanswered

  KeystrokeListeners& listeners;
  std::deque<Waiting> waiting;  // in the order typed
  unsigned long long typed = 0;
};
