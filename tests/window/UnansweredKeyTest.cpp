// While a screen reader listens, Qt's accessibility bridge holds every key
// until the screen reader answers whether the key is its own command. Keys
// it answered "no" play as ever; keys whose answer came too late, which Qt
// delivers all the same, change nothing. A stand-in for the bridge does here
// what Qt's does, so no screen reader is needed.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QQueue>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "FormDriver.h"
#include "FormTest.h"
#include "TForm1.h"
#include "UnansweredKeyFilter.h"

namespace {

// Qt's accessibility bridge, as far as the game sees it: it takes keys, and
// later posts copies without a timestamp to the window, one for each answer
// "not consumed", or every copy it holds after warning of a time-out. Each
// key, answer and time-out comes as an event of its own, in the order given,
// as keys from the window system and replies from the bus do.
class BridgeStandIn : public QObject {
 public:
  explicit BridgeStandIn(QObject* window) : window(window) {}
  ~BridgeStandIn() override { qDeleteAll(held); }

  // Takes the press and the release of a key, each to wait for its answer.
  void Hold(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QMetaObject::invokeMethod(
        this,
        [this, key, modifiers] {
          const QString text =
              key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key)) : QString();
          for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            held.enqueue(new QKeyEvent(type, key, modifiers, 0, 0, 0, text));
          }
        },
        Qt::QueuedConnection);
  }
  // The answer for the oldest key event held.
  void Answer(bool consumed) {
    QMetaObject::invokeMethod(
        this,
        [this, consumed] {
          if (held.isEmpty()) {
            return;  // a script that answers more than it held fails on the board
          }
          QKeyEvent* copy = held.dequeue();
          if (consumed) {
            delete copy;
          } else {
            QCoreApplication::postEvent(window, copy);
          }
        },
        Qt::QueuedConnection);
  }
  void TimeOut() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          qWarning() << "QSpiApplication::keyEventError "
                     << "org.freedesktop.DBus.Error.NoReply"
                     << "Did not receive a reply.";
          while (!held.isEmpty()) {
            QCoreApplication::postEvent(window, held.dequeue());
          }
        },
        Qt::QueuedConnection);
  }

 private:
  QObject* window;
  QQueue<QKeyEvent*> held;
};

// Delivers every posted event, those posted meanwhile included.
void Settle() {
  while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
  }
}

}  // namespace

class UnansweredKeyTest : public FormTest {
  Q_OBJECT

  std::unique_ptr<UnansweredKeyFilter> filter;

 private slots:
  void init() {
    FormTest::init();
    filter = std::make_unique<UnansweredKeyFilter>();
  }
  void cleanup() {
    filter.reset();
    FormTest::cleanup();
  }

  // A game in progress, "0...X....", with the focus on "new game - player
  // first". Each letter of the script is a step of the bridge: 'E' holds
  // keypad Enter (Orca's "where am I"), 'I' holds Insert (Orca's modifier),
  // '9' holds the digit, 'R' holds Return; 'n' answers "not consumed" for the
  // press and release held longest, 'c' answers "consumed", 't' times out.
  void onlyAnsweredKeysPlay_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("board");
    const QString unchanged = QStringLiteral("0...X....");
    const QString nine = QStringLiteral("0.0.X...X");
    QTest::newRow("where am I, consumed in time") << "Ec" << unchanged;
    QTest::newRow("where am I, answered too late") << "Et" << unchanged;
    QTest::newRow("status bar command, answered too late") << "IEt" << unchanged;
    QTest::newRow("where am I twice, one answered too late") << "EcEt" << unchanged;
    QTest::newRow("digit answered in time") << "9n" << nine;
    QTest::newRow("Return answered in time") << "Rn"
                                             << ".........";
    QTest::newRow("digit answered in time, its copy still queued at a time-out") << "9nEt" << nine;
    QTest::newRow("digit answered right after a time-out") << "Et9n" << nine;
    // Held when the time-out came, the digit has no answer: it is dropped
    // with the command, and pressed again.
    QTest::newRow("digit held during a time-out") << "E9t" << unchanged;
  }
  void onlyAnsweredKeysPlay() {
    QFETCH(QString, script);
    QFETCH(QString, board);
    StartGame(Form(), u"");
    ClickCell(Form(), 5);
    QCOMPARE(BoardText(Form()), QStringLiteral("0...X...."));
    Button(Form(), 1)->setFocus(Qt::TabFocusReason);

    BridgeStandIn bridge(Form().windowHandle());
    for (QChar step : script) {
      switch (step.toLatin1()) {
        case 'E': bridge.Hold(Qt::Key_Enter, Qt::KeypadModifier); break;
        case 'I': bridge.Hold(Qt::Key_Insert, Qt::NoModifier); break;
        case '9': bridge.Hold(Qt::Key_9, Qt::NoModifier); break;
        case 'R': bridge.Hold(Qt::Key_Return, Qt::NoModifier); break;
        case 'n':
        case 'c':
          bridge.Answer(step == QLatin1Char('c'));
          bridge.Answer(step == QLatin1Char('c'));
          break;
        case 't':
          QTest::ignoreMessage(
              QtWarningMsg, QRegularExpression(QStringLiteral("^QSpiApplication::keyEventError")));
          bridge.TimeOut();
          break;
        default: QFAIL("unknown step");
      }
    }
    Settle();
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(CaptionText(Form()), board);
  }

  // Keys that come straight from the window system carry its time, and
  // play after a time-out as before it.
  void keysFromTheWindowSystemPlay() {
    StartGame(Form(), u"");
    ClickCell(Form(), 5);
    BridgeStandIn bridge(Form().windowHandle());
    bridge.Hold(Qt::Key_Enter, Qt::KeypadModifier);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^QSpiApplication::keyEventError")));
    bridge.TimeOut();
    Settle();
    QTest::keyClick(&Form(), Qt::Key_9);
    QTest::keyClick(&Form(), Qt::Key_2);
    QCOMPARE(BoardText(Form()), QStringLiteral("0X0.X..0X"));
  }
};

QTEST_MAIN(UnansweredKeyTest)
#include "UnansweredKeyTest.moc"
