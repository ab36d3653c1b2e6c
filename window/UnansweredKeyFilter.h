#pragma once

#include <QObject>
#include <atomic>

// Keeps a screen reader's own commands out of the game when the screen
// reader answers too late.
//
// While a screen reader listens, Qt's accessibility bridge takes every key
// press and release, asks the screen reader whether the key is one of its
// commands, and posts a copy of the key to its window only on a "no". It
// waits 100 ms for the answer. When none comes in time (a busy screen reader,
// a loaded machine), it warns "QSpiApplication::keyEventError" and then, in
// the same call, posts the copies of every key it still holds, the screen
// reader's commands among them: keypad Enter, Orca's "where am I", would
// press the focused "new game" button.
//
// This filter drops exactly the copies posted on such a time-out. It hears
// the warning through Qt's message handler and posts a mark there, ahead of
// the copies; the first event after that call posts a second mark, behind
// them. Key events that come between the two marks with no timestamp (real
// keys carry the window system's time) are those copies. A key the person
// meant for the game is lost that way and must be pressed again; delivered,
// a command would change the game. Keys answered in time, and all keys when
// no screen reader listens, pass untouched.
//
// One per process, made after the application object: it installs itself as
// the application's event filter and as Qt's message handler, passing every
// message on, and puts the previous handler back when it goes.
class UnansweredKeyFilter : public QObject {
  Q_OBJECT

 public:
  UnansweredKeyFilter();
  ~UnansweredKeyFilter() override;
  UnansweredKeyFilter(const UnansweredKeyFilter&) = delete;
  UnansweredKeyFilter& operator=(const UnansweredKeyFilter&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void Catch(QtMsgType type, const QMessageLogContext& context, const QString& message);

  std::atomic<bool> flushing{false};  // Qt is posting copies; no end mark yet
  int open = 0;                       // marks ahead of copies, passed without their end mark
};
