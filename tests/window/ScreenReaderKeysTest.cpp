// While a screen reader listens, every key waits for the screen reader to
// say whether the key is its own command, however long that takes: its
// commands never reach the game, and every other key plays once, in the
// order typed. A scripted screen reader stands in for the real one, so none
// is needed.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>

#include "FormDriver.h"
#include "FormTest.h"
#include "GameApplication.h"
#include "KeystrokeListeners.h"
#include "TForm1.h"

namespace {

// Holds every question until the test answers it.
class ScriptedScreenReader : public KeystrokeListeners {
 public:
  bool listening = true;
  int asked = 0;

  bool Listening() override { return listening; }
  void Ask(const QKeyEvent& /*key*/, std::function<void(bool taken)> answer) override {
    ++asked;
    open.push_back(std::move(answer));
  }

  int Open() const { return static_cast<int>(open.size()); }
  // Answers the question asked first, or the one asked last.
  void AnswerOldest(bool taken) { Answer(open.front(), taken, &Questions::pop_front); }
  void AnswerNewest(bool taken) { Answer(open.back(), taken, &Questions::pop_back); }

 private:
  using Questions = std::deque<std::function<void(bool)>>;
  void Answer(std::function<void(bool)>& question, bool taken, void (Questions::*drop)()) {
    const std::function<void(bool)> answer = std::move(question);
    (open.*drop)();
    answer(taken);
  }
  Questions open;
};

// Delivers every posted event, those posted meanwhile included.
void Settle() {
  while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
  }
}

// Types a key at the window, as the window system delivers it: a press and a
// release.
void Type(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(form.windowHandle(), key, modifiers);
  QTest::keyRelease(form.windowHandle(), key, modifiers);
}

}  // namespace

class ScreenReaderKeysTest : public FormTest {
  Q_OBJECT

  ScriptedScreenReader& screenReader;

  // A game in progress, "0...X....", with the focus on "new game - player
  // first", where keypad Enter would start a new game. Precondition: `form`
  // is shown and active.
  static void GameInProgress(FormWithGame& form) {
    StartGame(form, u"");
    ClickCell(form, 5);
    QCOMPARE(BoardText(form), QStringLiteral("0...X...."));
    Button(form, 1)->setFocus(Qt::TabFocusReason);
  }

 public:
  explicit ScreenReaderKeysTest(ScriptedScreenReader& screenReader) : screenReader(screenReader) {}

 private slots:
  void init() {
    screenReader.listening = true;
    FormTest::init();
    GameInProgress(Form());
    screenReader.asked = 0;
  }
  // Keys still waiting would hold back the next test's keys.
  void cleanup() {
    while (screenReader.Open() > 0) {
      screenReader.AnswerOldest(true);
    }
    Settle();
    FormTest::cleanup();
  }

  // Each letter of the script is a step. Keys, each a press and a release:
  // 'E' keypad Enter (Orca's "where am I"), 'I' Insert (Orca's modifier),
  // '9' the digit, 'R' Return. Answers, each to one press or release: 'c'
  // "taken" and 'n' "not taken" to the oldest question open, 'C' and 'N' to
  // the newest. '-' the screen reader stops listening.
  void onlyKeysTheScreenReaderLeavesPlay_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("board");
    const QString unchanged = QStringLiteral("0...X....");
    const QString nine = QStringLiteral("0.0.X...X");
    QTest::newRow("where am I, taken") << "Ecc" << unchanged;
    QTest::newRow("status bar command, taken") << "IEcccc" << unchanged;
    QTest::newRow("where am I twice") << "EccEcc" << unchanged;
    QTest::newRow("digit left to the game") << "9nn" << nine;
    QTest::newRow("Return left to the game") << "Rnn"
                                             << ".........";
    QTest::newRow("digit typed while where am I waits") << "E9ccnn" << nine;
    QTest::newRow("digit answered before where am I ahead of it") << "E9NNcc" << nine;
    QTest::newRow("digit waits for where am I ahead of it") << "E9NN" << unchanged;
    // A new game, then the digit: in the other order the digit would play
    // first and the new game clear it.
    QTest::newRow("Return and digit answered last to first") << "R9NNNN"
                                                             << "....0...X";
    QTest::newRow("digit typed after the screen reader left waits its turn") << "E-9" << unchanged;
    QTest::newRow("digit typed after the screen reader left plays in turn") << "E-9cc" << nine;
  }
  void onlyKeysTheScreenReaderLeavesPlay() {
    QFETCH(QString, script);
    QFETCH(QString, board);
    FormWithGame& form = Form();
    int asked = 0;
    for (QChar step : script) {
      const bool key = QStringLiteral("EI9R").contains(step);
      switch (step.toLatin1()) {
        case 'E': Type(form, Qt::Key_Enter, Qt::KeypadModifier); break;
        case 'I': Type(form, Qt::Key_Insert); break;
        case '9': Type(form, Qt::Key_9); break;
        case 'R': Type(form, Qt::Key_Return); break;
        case 'c': screenReader.AnswerOldest(true); break;
        case 'n': screenReader.AnswerOldest(false); break;
        case 'C': screenReader.AnswerNewest(true); break;
        case 'N': screenReader.AnswerNewest(false); break;
        case '-': screenReader.listening = false; break;
        default: QFAIL("unknown step");
      }
      asked += key && screenReader.listening ? 2 : 0;
    }
    Settle();
    QCOMPARE(BoardText(form), board);
    QCOMPARE(CaptionText(form), board);
    // The keys delivered to the game are not asked about again.
    QCOMPARE(screenReader.asked, asked);
  }

  // Alt+M, N, P as one quick burst (an on-screen keyboard, voice control):
  // the menu's shortcut waits its turn like every key, so the menu opens
  // after the Alt typed before it, and N and P reach the menu it opened.
  // Each letter of the script is a step: a digit types the burst's presses
  // and releases up to that many of its eight; 'n' and 'N' answer "not
  // taken" to the oldest and the newest question open. After the script
  // the rest is typed and every question answered, oldest first, unless
  // the script ends in '.', which leaves them open.
  void menuShortcutKeepsItsTurn_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("board");
    const QString personFirst = QStringLiteral(".........");
    QTest::newRow("every answer after the burst") << "8" << personFirst;
    QTest::newRow("every answer after the burst, newest first") << "8NNNNNNNN" << personFirst;
    QTest::newRow("Alt answered before M is typed") << "1n" << personFirst;
    QTest::newRow("Alt+M answered before N is typed") << "4nnnn" << personFirst;
    QTest::newRow("the burst waits for its answers") << "8." << QStringLiteral("0...X....");
  }
  void menuShortcutKeepsItsTurn() {
    QFETCH(QString, script);
    QFETCH(QString, board);
    FormWithGame& form = Form();
    QWindow* window = form.windowHandle();
    // The burst's presses and releases, in the order typed, each as X
    // reports it: Alt is held from its press to its release.
    const auto key = [window](bool press, Qt::Key code, Qt::KeyboardModifiers held, QString text) {
      return [=] { QTest::simulateEvent(window, press, code, held, text, false); };
    };
    const std::function<void()> burst[] = {
        key(true, Qt::Key_Alt, Qt::NoModifier, {}),
        key(true, Qt::Key_M, Qt::AltModifier, QStringLiteral("m")),
        key(false, Qt::Key_M, Qt::AltModifier, QStringLiteral("m")),
        key(false, Qt::Key_Alt, Qt::AltModifier, {}),
        key(true, Qt::Key_N, Qt::NoModifier, QStringLiteral("n")),
        key(false, Qt::Key_N, Qt::NoModifier, QStringLiteral("n")),
        key(true, Qt::Key_P, Qt::NoModifier, QStringLiteral("p")),
        key(false, Qt::Key_P, Qt::NoModifier, QStringLiteral("p")),
    };
    std::size_t typed = 0;
    const auto typeUpTo = [&](std::size_t count) {
      for (; typed < count; ++typed) {
        burst[typed]();
      }
    };
    for (QChar step : script) {
      // A key that never waited leaves one answer too many.
      QVERIFY(!step.isLetter() || screenReader.Open() > 0);
      switch (step.toLatin1()) {
        case 'n': screenReader.AnswerOldest(false); break;
        case 'N': screenReader.AnswerNewest(false); break;
        case '.': break;
        default: typeUpTo(static_cast<std::size_t>(step.digitValue()));
      }
    }
    typeUpTo(std::size(burst));
    while (!script.endsWith(QLatin1Char('.')) && screenReader.Open() > 0) {
      screenReader.AnswerOldest(false);
    }
    Settle();
    QCOMPARE(BoardText(form), board);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(screenReader.asked, static_cast<int>(std::size(burst)));
  }

  // With no screen reader listening, a key reaches the game within the
  // window system's own delivery, and nothing is asked.
  void keysPassUntouchedWithoutScreenReader() {
    screenReader.listening = false;
    QTest::keyClick(&Form(), Qt::Key_9);
    QCOMPARE(BoardText(Form()), QStringLiteral("0.0.X...X"));
    QCOMPARE(screenReader.asked, 0);
  }

  // Keys typed at a window that has gone before their answers came are
  // dropped, and the keys behind them still play.
  void keysOfAClosedWindowAreDropped() {
    auto closed = std::make_unique<FormWithGame>();
    QVERIFY(ShowActive(*closed));
    GameInProgress(*closed);
    Type(*closed, Qt::Key_9);
    closed.reset();
    FormWithGame& form = Form();
    QVERIFY(ShowActive(form));
    Type(form, Qt::Key_9);
    while (screenReader.Open() > 0) {
      screenReader.AnswerOldest(false);
    }
    Settle();
    QCOMPARE(BoardText(form), QStringLiteral("0.0.X...X"));
  }
};

int main(int argc, char* argv[]) {
  auto scripted = std::make_unique<ScriptedScreenReader>();
  ScriptedScreenReader& screenReader = *scripted;
  GameApplication app(argc, argv, std::move(scripted));
  ScreenReaderKeysTest test(screenReader);
  return QTest::qExec(&test, argc, argv);
}

#include "ScreenReaderKeysTest.moc"
