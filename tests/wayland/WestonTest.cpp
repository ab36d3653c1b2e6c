// The game on a Wayland desktop, natively: run by run-in-weston as a client of
// a private, headless Weston, with TICTACTOE_GAME naming the game to start.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstring>

#include "FormDriver.h"
#include "TForm1.h"

namespace {

// What the compositor shows, through Weston's screenshooter.
QImage Screenshot() {
  QTemporaryDir dir;
  QProcess shooter;
  shooter.setWorkingDirectory(dir.path());
  shooter.start(QStringLiteral("weston-screenshooter"), {});
  if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
    qWarning("weston-screenshooter failed: %s", shooter.readAllStandardError().constData());
    return {};
  }
  const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
  if (shots.size() != 1) {
    return {};
  }
  return QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

// Whether `part` appears in `whole`, pixel for pixel.
bool Shows(const QImage& whole, const QImage& part) {
  const qsizetype rowBytes = qsizetype(part.width()) * 4;
  for (int y = 0; y + part.height() <= whole.height(); ++y) {
    for (int x = 0; x + part.width() <= whole.width(); ++x) {
      int row = 0;
      while (row < part.height() && std::memcmp(whole.constScanLine(y + row) + qsizetype(x) * 4,
                                                part.constScanLine(row), rowBytes) == 0) {
        ++row;
      }
      if (row == part.height()) {
        return true;
      }
    }
  }
  return false;
}

// The window as the game draws it before anyone plays, at its design size.
QImage FirstLook() {
  FormWithGame form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    return {};
  }
  return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class WestonTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    UseGameStyle();
    // Only WAYLAND_DISPLAY is set, so anything else would be a fallback.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
  }
  void init() { FailOnBrokenBinding(); }

  void gameRunsNativelyAndShowsItsWindow() {
    const QImage firstLook = FirstLook();
    QVERIFY(!firstLook.isNull());
    // This process's own window must be gone before the game's is looked for.
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(!(shot = Screenshot()).isNull() && !Shows(shot, firstLook), 20000);

    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(qEnvironmentVariable("TICTACTOE_GAME"), {});
    QVERIFY2(game.waitForStarted(), qPrintable(game.errorString()));

    QTRY_VERIFY_WITH_TIMEOUT(Shows(shot = Screenshot(), firstLook), 20000);
    shot.save(QStringLiteral("weston-game.png"));  // for a person to look at

    QCOMPARE(game.state(), QProcess::Running);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(game.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    QVERIFY2(loaded.contains("/libqwayland-"), "the wayland platform plugin is not loaded");
    QVERIFY2(!loaded.contains("/libqxcb.so"), "the game went through X11");

    game.terminate();
    QVERIFY(game.waitForFinished());
  }

  // A window that keeps no guard is maximised by the same request, after the
  // form's: once it is, the compositor has answered the form too.
  void maximiseRequestLeavesTheWindowAsItWas_data() { MaximiseRequestRows(); }
  void maximiseRequestLeavesTheWindowAsItWas() {
    QFETCH(MaximiseRequest, how);
    FormWithGame form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize size = form.size();
    const QMap<QString, QRect> geometries = Geometries(form);
    QMainWindow witness;
    witness.resize(200, 100);
    witness.show();
    QVERIFY(QTest::qWaitForWindowExposed(&witness));

    AskToMaximise(form, how);
    AskToMaximise(witness, how);
    QTRY_VERIFY(witness.isMaximized());
    QTRY_VERIFY(!form.windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
    QVERIFY(!form.isMaximized());
    QTRY_COMPARE(form.size(), size);
    QCOMPARE(Geometries(form), geometries);
  }
};

QTEST_MAIN(WestonTest)
#include "WestonTest.moc"
