#include "StartupGuard.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <cstdlib>

namespace {

// The guard that Qt's messages go to, while there is one.
std::atomic<StartupGuard*> hearing{nullptr};

const char Advice[] =
    "start it from a desktop session, or play on a virtual display: xvfb-run tictactoe";

bool IsSet(const char* name) {
  return !qEnvironmentVariableIsEmpty(name);
}

// "no X server at DISPLAY=:1", or "... (DISPLAY is not set)".
QString Where(const char* nothing, const char* variable) {
  const QString value = qEnvironmentVariable(variable);
  if (value.isEmpty()) {
    return QStringLiteral("%1 (%2 is not set)")
        .arg(QLatin1String(nothing), QLatin1String(variable));
  }
  return QStringLiteral("%1 at %2=%3").arg(QLatin1String(nothing), QLatin1String(variable), value);
}

bool IsWayland(const QString& platform) {
  return platform.startsWith(QLatin1String("wayland"));
}

// What one platform's failure means to the person starting the game.
QString Tried(const QString& platform, bool installed) {
  if (IsWayland(platform)) {
    return installed ? Where("no Wayland compositor", "WAYLAND_DISPLAY")
                     : QStringLiteral("Qt's Wayland support is not installed");
  }
  if (!installed) {
    return QStringLiteral("Qt has no platform plugin \"%1\"").arg(platform);
  }
  if (platform == QLatin1String("xcb")) {
    return Where("no X server", "DISPLAY");
  }
  return QStringLiteral("Qt's platform \"%1\" did not start").arg(platform);
}

}  // namespace

StartupGuard::StartupGuard() {
  // Libraries below Qt (libwayland, for one) write to standard error
  // directly, so keeping back Qt's messages alone would not leave one line.
  std::fflush(stderr);
  kept = std::tmpfile();
  stderrCopy = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (kept != nullptr && stderrCopy >= 0) {
    ::dup2(::fileno(kept), STDERR_FILENO);
  }
  hearing = this;
  previous = qInstallMessageHandler(&StartupGuard::Relay);
}

void StartupGuard::Relay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  StartupGuard* guard = hearing.load();
  if (guard != nullptr) {
    guard->Hear(type, context, message);
    // Qt returns its own handler, never null, when none was installed.
    guard->previous(type, context, message);
  }
}

StartupGuard::~StartupGuard() {
  Release();
}

void StartupGuard::Release() {
  if (released) {
    return;
  }
  released = true;
  qInstallMessageHandler(previous);
  hearing = nullptr;
  std::fflush(stderr);
  if (stderrCopy >= 0) {
    ::dup2(stderrCopy, STDERR_FILENO);
    ::close(stderrCopy);
  }
  if (kept != nullptr) {
    std::rewind(kept);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, kept)) > 0;) {
      std::fwrite(buffer, 1, n, stderr);
    }
    std::fclose(kept);
  }
}

bool StartupGuard::DisplayNamed() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int StartupGuard::NoDisplay() {
  std::fprintf(stderr,
               "tictactoe: cannot open the window: no display (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set); %s\n",
               Advice);
  return 1;
}

void StartupGuard::Hear(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // The only fatal error while the application object is made is that no
  // platform started; Qt would abort right after this returned.
  if (type == QtFatalMsg) {
    Fail();
  }
  if (qstrcmp(context.category, "qt.qpa.plugin") == 0) {
    Note(message);
  }
}

// Qt names each platform plugin that failed as it gives up on it, and says
// whether the plugin was there at all.
void StartupGuard::Note(const QString& message) {
  static const QRegularExpression named(QStringLiteral("Qt platform plugin \"([^\"]+)\""));
  const QRegularExpressionMatch match = named.match(message);
  if (match.hasMatch()) {
    attempts.append({match.captured(1), !message.startsWith(QLatin1String("Could not find"))});
  }
}

void StartupGuard::Fail() const {
  QStringList tried;
  bool waylandMissing = false;
  for (const Attempt& attempt : attempts) {
    const QString what = Tried(attempt.platform, attempt.installed);
    if (!tried.contains(what)) {
      tried.append(what);
    }
    waylandMissing = waylandMissing || (IsWayland(attempt.platform) && !attempt.installed);
  }
  if (tried.isEmpty()) {  // Qt named none: say what it had to go on
    tried = {Where("no Wayland compositor", "WAYLAND_DISPLAY"), Where("no X server", "DISPLAY")};
  }

  const QString forced = qEnvironmentVariable("QT_QPA_PLATFORM");
  QString line = QStringLiteral("tictactoe: cannot open the window");
  if (!forced.isEmpty()) {
    line += QStringLiteral(" (QT_QPA_PLATFORM=%1)").arg(forced);
  }
  line += QStringLiteral(": %1; ").arg(tried.join(QLatin1String(", ")));
  if (waylandMissing) {
    line += QStringLiteral("install qt6-wayland, ");
  }
  line += forced.isEmpty() ? QStringLiteral("check DISPLAY and WAYLAND_DISPLAY, ")
                           : QStringLiteral("check QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, ");
  line += QLatin1String(Advice);

  const int out = stderrCopy >= 0 ? stderrCopy : STDERR_FILENO;
  ::dprintf(out, "%s\n", line.toLocal8Bit().constData());
  std::_Exit(1);  // no abort and no core dump: nothing is wrong with the program
}
