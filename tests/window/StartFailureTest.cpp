// Started where it cannot show its window, the game says so in one line and
// ends with status 1, whatever display platform Qt tried. Needs no display:
// each case runs the game (TICTACTOE_GAME) where there is none to find.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Advice = QStringLiteral(
    "start it from a desktop session, or play on a virtual display: xvfb-run tictactoe");

QString PlatformsDir() {
  return QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
}

bool WaylandPluginInstalled() {
  return QFileInfo::exists(PlatformsDir() + QStringLiteral("/libqwayland-generic.so"));
}

// An X display number with no server behind it, nor a socket left over.
QString AbsentXDisplay() {
  QFile unixSockets(QStringLiteral("/proc/net/unix"));
  const QByteArray listening = unixSockets.open(QIODevice::ReadOnly) ? unixSockets.readAll() : "";
  for (int n = 987; n > 900; --n) {
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
    if (!QFileInfo::exists(socket) && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
        !listening.contains((socket + QLatin1Char('\n')).toLatin1())) {
      return QStringLiteral(":%1").arg(n);
    }
  }
  qFatal("no free X display number for the test");
}

// What a case has to do with Qt's Wayland plugin.
enum class Wayland {
  Tried,     // Qt tries it: the case needs qt6-wayland installed
  NotTried,  // only X11, or nothing at all
  Missing,   // as on a machine without qt6-wayland
};

}  // namespace

class StartFailureTest : public QObject {
  Q_OBJECT

  // The test's own environment with no display but what `settings` (NAME=value) name.
  QProcessEnvironment Environment(const QStringList& settings) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_DEBUG_PLUGINS"}) {
      env.remove(QLatin1String(name));
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    for (const QString& setting : settings) {
      env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    return env;
  }

  QTemporaryDir runtimeDir;    // an empty XDG_RUNTIME_DIR: no Wayland socket in it
  QTemporaryDir noWaylandDir;  // a copy of the game that finds no Wayland plugin
  QString game = qEnvironmentVariable("TICTACTOE_GAME");
  QString gameWithoutWayland;

 private slots:
  // Qt reads the plugin folder from a qt.conf beside the program, so a copy of
  // the game with one that leaves out the Wayland plugin is a machine without
  // qt6-wayland.
  void initTestCase() {
    QVERIFY2(QFileInfo(game).isExecutable(), "TICTACTOE_GAME must name the game");
    QVERIFY(runtimeDir.isValid() && noWaylandDir.isValid());
    const QDir root(noWaylandDir.path());
    QVERIFY(root.mkpath(QStringLiteral("plugins/platforms")));
    const QDir platforms(PlatformsDir());
    for (const QString& plugin : platforms.entryList(QDir::Files)) {
      if (!plugin.startsWith(QLatin1String("libqwayland"))) {
        QVERIFY(QFile::link(platforms.filePath(plugin),
                            root.filePath(QStringLiteral("plugins/platforms/") + plugin)));
      }
    }
    QFile conf(root.filePath(QStringLiteral("qt.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPlugins=" + root.filePath(QStringLiteral("plugins")).toUtf8() + '\n');
    conf.close();
    gameWithoutWayland = root.filePath(QStringLiteral("tictactoe"));
    QVERIFY(QFile::copy(game, gameWithoutWayland));
  }

  void oneLineAndStatusOne_data() {
    QTest::addColumn<QStringList>("environment");  // NAME=value, all there is of the display
    QTest::addColumn<Wayland>("wayland");
    QTest::addColumn<QString>("line");

    const QString absentX = AbsentXDisplay();
    QTest::newRow("dead Wayland socket")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-gone")} << Wayland::Tried
        << QStringLiteral(
               "tictactoe: cannot open the window: no Wayland compositor at "
               "WAYLAND_DISPLAY=wayland-gone, no X server (DISPLAY is not set); "
               "check DISPLAY and WAYLAND_DISPLAY, ") +
               Advice;
    QTest::newRow("dead Wayland socket, no Wayland plugin")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-gone")} << Wayland::Missing
        << QStringLiteral(
               "tictactoe: cannot open the window: Qt's Wayland support is not "
               "installed, no X server (DISPLAY is not set); install qt6-wayland, "
               "check DISPLAY and WAYLAND_DISPLAY, ") +
               Advice;
    QTest::newRow("absent X display")
        << QStringList{QStringLiteral("DISPLAY=") + absentX} << Wayland::NotTried
        << QStringLiteral(
               "tictactoe: cannot open the window: no X server at DISPLAY=%1; "
               "check DISPLAY and WAYLAND_DISPLAY, ")
                   .arg(absentX) +
               Advice;
    QTest::newRow("wayland forced without display")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")} << Wayland::Tried
        << QStringLiteral(
               "tictactoe: cannot open the window (QT_QPA_PLATFORM=wayland): no "
               "Wayland compositor (WAYLAND_DISPLAY is not set); check "
               "QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, ") +
               Advice;
    QTest::newRow("wayland forced, no Wayland plugin")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")} << Wayland::Missing
        << QStringLiteral(
               "tictactoe: cannot open the window (QT_QPA_PLATFORM=wayland): Qt's "
               "Wayland support is not installed; install qt6-wayland, check "
               "QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, ") +
               Advice;
    QTest::newRow("xcb forced without display")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << Wayland::NotTried
        << QStringLiteral(
               "tictactoe: cannot open the window (QT_QPA_PLATFORM=xcb): no X "
               "server (DISPLAY is not set); check QT_QPA_PLATFORM, DISPLAY and "
               "WAYLAND_DISPLAY, ") +
               Advice;
    // Qt names a platform once for each time it is tried; the line names
    // each reason once, in the order tried.
    QTest::newRow("xcb tried twice")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb;xcb")} << Wayland::NotTried
        << QStringLiteral(
               "tictactoe: cannot open the window (QT_QPA_PLATFORM=xcb;xcb): no X server "
               "(DISPLAY is not set); check QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, ") +
               Advice;
    QTest::newRow("two Wayland plugins around xcb")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb;wayland-egl")} << Wayland::Tried
        << QStringLiteral(
               "tictactoe: cannot open the window (QT_QPA_PLATFORM=wayland;xcb;wayland-egl): no "
               "Wayland compositor (WAYLAND_DISPLAY is not set), no X server (DISPLAY is not "
               "set); check QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, ") +
               Advice;
    QTest::newRow("no display at all")
        << QStringList{} << Wayland::NotTried
        << QStringLiteral(
               "tictactoe: cannot open the window: no display (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set); ") +
               Advice;
  }
  void oneLineAndStatusOne() {
    QFETCH(QStringList, environment);
    QFETCH(Wayland, wayland);
    QFETCH(QString, line);
    if (wayland == Wayland::Tried && !WaylandPluginInstalled()) {
      if (qEnvironmentVariable("TICTACTOE_REQUIRE_DESKTOP_TESTS") == QLatin1String("1")) {
        QFAIL("Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)");
      }
      QSKIP("Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)");
    }

    QProcess process;
    process.setProcessEnvironment(Environment(environment));
    process.start(wayland == Wayland::Missing ? gameWithoutWayland : game, {});
    QVERIFY2(process.waitForFinished(20000), "the game did not end by itself");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), line + QLatin1Char('\n'));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.exitCode(), 1);
  }

  // A start that fails on one platform and then succeeds on the next goes
  // on, and what Qt said of the platform that failed still reaches standard
  // error. The game then runs until it is ended.
  void fallbackKeepsQtsMessages() {
    QProcess process;
    process.setProcessEnvironment(
        Environment({QStringLiteral("QT_QPA_PLATFORM=wayland;offscreen")}));
    process.setReadChannel(QProcess::StandardError);
    process.start(gameWithoutWayland, {});
    const QByteArray said = R"(Could not find the Qt platform plugin "wayland")";
    QByteArray errors;
    while (!errors.contains(said) && process.waitForReadyRead(20000)) {
      errors += process.readAllStandardError();
    }
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    QVERIFY2(errors.contains(said), errors.constData());
    QVERIFY2(running, "the game ended after falling back to another platform");
  }
};

QTEST_MAIN(StartFailureTest)
#include "StartFailureTest.moc"
