#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>

// When Qt cannot start any display platform it prints several lines of its
// own, advises reinstalling, and aborts with a core dump. From construction
// until Release(), a StartupGuard keeps back everything written to standard
// error and catches that failure: the process then ends with status 1 after
// one line saying what was tried and what to do. Release() once the
// application object exists; what was kept back (the warnings of a start that
// succeeded after all, say on a second platform) is then written out.
//
// Meanwhile the guard is Qt's message handler (one for the whole process),
// passing each message on to the handler before it; one guard at a time.
class StartupGuard {
 public:
  StartupGuard();
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;

  void Release();

  // Whether DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names a platform.
  static bool DisplayNamed();
  // Says there is nothing to show the window on; returns the exit status.
  static int NoDisplay();

 private:
  struct Attempt {
    QString platform;  // as Qt names its plugin: "wayland", "xcb", ...
    bool installed;
  };

  static void Relay(QtMsgType type, const QMessageLogContext& context, const QString& message);
  void Hear(QtMsgType type, const QMessageLogContext& context, const QString& message);
  void Note(const QString& message);
  [[noreturn]] void Fail() const;

  QtMessageHandler previous = nullptr;  // Qt's handler, until Release()
  std::FILE* kept = nullptr;            // stands in for standard error meanwhile
  int stderrCopy = -1;                  // the real standard error
  QList<Attempt> attempts;
  bool released = false;
};
