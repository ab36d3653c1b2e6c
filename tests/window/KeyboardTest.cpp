// The window's part of the keyboard: keys reach the game from wherever the
// focus is, with where it is, and the window does what the game answers (a
// move drawn as a click would draw it, the focus moved, a button pressed, the
// key left to Qt). The board is one tab stop after the buttons. What each key
// means is the engine's to test; Qt's key events as the game receives them,
// QtKeyPressTest's.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>

#include "CellLabel.h"
#include "Contrast.h"
#include "FormDriver.h"
#include "FormTest.h"
#include "TForm1.h"

namespace {

Qt::Key DigitKey(QChar digit) {
  return static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue());
}

// The focus after pressing `keys`, one after another, at the focus widget:
// 't' Tab, 'b' Shift+Tab, 'l' 'r' 'u' 'd' the arrows, 'h' Home, 'e' End, 'H'
// Ctrl+Home, 'E' Ctrl+End.
QWidget* FocusAfter(const QString& keys) {
  for (QChar key : keys) {
    const char k = key.toLatin1();
    const Qt::Key code = k == 't' || k == 'b'   ? Qt::Key_Tab
                         : k == 'l'             ? Qt::Key_Left
                         : k == 'r'             ? Qt::Key_Right
                         : k == 'u'             ? Qt::Key_Up
                         : k == 'h' || k == 'H' ? Qt::Key_Home
                         : k == 'e' || k == 'E' ? Qt::Key_End
                                                : Qt::Key_Down;
    const Qt::KeyboardModifiers modifiers = k == 'b'               ? Qt::ShiftModifier
                                            : k == 'H' || k == 'E' ? Qt::ControlModifier
                                                                   : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), code, modifiers);
  }
  return QApplication::focusWidget();
}

// Where `control` draws its focus frame, in its own coordinates: a button
// where its style puts it, inside the bevel; a cell on its edge, as the cell
// is too small to hold it inside.
QRect FocusFrame(QWidget& control) {
  auto* button = qobject_cast<QPushButton*>(&control);
  if (button == nullptr) {
    return control.rect();
  }
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  return button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
}

// How a frame was drawn between two pictures: of the four sides of `frame`,
// the smallest share of pixels that changed (a dotted frame changes about
// half of each side), and the weakest contrast of a changed pixel against
// what it was.
struct FrameDrawn {
  double leastSide = 1;
  double weakest = 21;
};
FrameDrawn Compare(const QImage& before, const QImage& after, const QRect& frame) {
  FrameDrawn drawn;
  const auto side = [&](QPoint from, QPoint step, int length) {
    int changed = 0;
    for (int i = 0; i < length; ++i) {
      const QPoint at = from + step * i;
      if (before.pixel(at) != after.pixel(at)) {
        ++changed;
        drawn.weakest =
            std::min(drawn.weakest, Contrast::Ratio(before.pixelColor(at), after.pixelColor(at)));
      }
    }
    drawn.leastSide = std::min(drawn.leastSide, static_cast<double>(changed) / length);
  };
  side(frame.topLeft(), QPoint(1, 0), frame.width());
  side(frame.bottomLeft(), QPoint(1, 0), frame.width());
  side(frame.topLeft(), QPoint(0, 1), frame.height());
  side(frame.topRight(), QPoint(0, 1), frame.height());
  return drawn;
}

}  // namespace

class KeyboardTest : public FormTest {
  Q_OBJECT

 private slots:
  // One form is clicked, the other typed at; after every move both must
  // show the same board and status. The keys go to the typed form's focus
  // widget, as on a desktop: the form itself, a button or a cell.
  void digitsPlayLikeClicks_data() {
    QTest::addColumn<QString>("cells");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("focus");  // the element that has the focus, or none
    const Qt::KeyboardModifiers plain;
    const Qt::KeyboardModifiers keypad(Qt::KeypadModifier);
    QTest::newRow("digits to a full board") << "12769" << plain << "";
    QTest::newRow("keypad to a full board") << "12769" << keypad << "";
    QTest::newRow("digits past a focused button") << "58" << plain << "Button1";
    QTest::newRow("digits past a focused cell") << "12769" << plain << "Label1";
    QTest::newRow("keypad past a focused cell") << "58" << keypad << "Label5";
    // As AZERTY and Czech layouts type digits, and Lithuanian (AltGr, which
    // X11 reports as the group switch).
    QTest::newRow("digits with Shift") << "12769" << Qt::KeyboardModifiers(Qt::ShiftModifier) << "";
    QTest::newRow("digits with AltGr past a focused cell")
        << "12769" << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "Label5";
  }
  void digitsPlayLikeClicks() {
    QFETCH(QString, cells);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, focus);
    FormWithGame clicked;
    QVERIFY(ShowActive(clicked));
    FormWithGame& typed = Form();
    QVERIFY(ShowActive(typed));
    Action(clicked, "playerfirst1")->trigger();
    Action(typed, "playerfirst1")->trigger();
    if (!focus.isEmpty()) {
      qobject_cast<QWidget*>(FindNamed(typed, focus.toLatin1().constData()))
          ->setFocus(Qt::TabFocusReason);
    }
    QWidget* target = focus.isEmpty() ? &typed : QApplication::focusWidget();
    QCOMPARE(target->objectName(), focus.isEmpty() ? typed.objectName() : focus);
    for (QChar cell : cells) {
      ClickCell(clicked, cell.digitValue());
      QTest::keyClick(target, DigitKey(cell), modifiers);
      QCOMPARE(BoardText(typed), BoardText(clicked));
      QCOMPARE(CaptionText(typed), BoardText(clicked));
      QCOMPARE(Status(typed)->text(), Status(clicked)->text());
    }
  }

  // Keys from the first button of a started game; the focus lands on the
  // named element. Button2 stays disabled, so Tab passes over it. Where an
  // arrow leads is the game's answer; here, that the window follows it.
  void focusMoves_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::newRow("tab to exit") << "t"
                                 << "Button3";
    QTest::newRow("tab to the board") << "tt"
                                      << "Label1";
    QTest::newRow("tab leaves the board") << "ttt"
                                          << "Button1";
    QTest::newRow("shift+tab from the first button") << "b"
                                                     << "Label1";
    QTest::newRow("right") << "ttr"
                           << "Label2";
    QTest::newRow("round the centre") << "ttrdlur"
                                      << "Label2";
    QTest::newRow("back to the cell it left") << "ttrdttt"
                                              << "Label5";
    QTest::newRow("shift+tab back to the cell") << "ttrdb"
                                                << "Button3";
    QTest::newRow("shift+tab back into the board") << "ttrdtb"
                                                   << "Label5";
    QTest::newRow("home in the middle row") << "ttrdh"
                                            << "Label4";
    QTest::newRow("end in the top row") << "tte"
                                        << "Label3";
    QTest::newRow("ctrl+end to the last cell") << "ttE"
                                               << "Label9";
    QTest::newRow("ctrl+home to the first cell") << "ttrdH"
                                                 << "Label1";
    QTest::newRow("back to the cell ctrl+end left") << "ttEttt"
                                                    << "Label9";
    QTest::newRow("home from the last cell") << "ttEh"
                                             << "Label7";
    // The arrows go along the buttons, past the disabled one, and stop at
    // the ends rather than go on into the board.
    QTest::newRow("right along the buttons") << "r"
                                             << "Button3";
    QTest::newRow("right on the last button") << "rr"
                                              << "Button3";
    QTest::newRow("down on the last button") << "rd"
                                             << "Button3";
    QTest::newRow("left back along the buttons") << "rl"
                                                 << "Button1";
  }
  void focusMoves() {
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    Action(Form(), "playerfirst1")->trigger();
    Button(Form(), 1)->setFocus(Qt::TabFocusReason);
    QWidget* focused = FocusAfter(keys);
    QVERIFY(focused != nullptr);
    QCOMPARE(focused->objectName(), focus);
    QCOMPARE(BoardText(Form()), QStringLiteral("........."));  // moving plays nothing
  }

  // Before the first game the board is hidden, so Tab passes it by.
  void hiddenBoardIsNoTabStop() {
    Button(Form(), 1)->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusAfter(QStringLiteral("tt")), Button(Form(), 1));
  }

  // The focused cell is pressed by Space or Return as it would be clicked.
  void keysPressTheFocusedCell_data() {
    QTest::addColumn<QString>("moves");  // arrows from cell 1, as FocusAfter takes them
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("played");  // played before the key
    QTest::addColumn<QString>("board");
    QTest::newRow("space") << "rd" << int(Qt::Key_Space) << ""
                           << "0...X....";
    QTest::newRow("return") << "rr" << int(Qt::Key_Return) << ""
                            << "..X.0....";
    QTest::newRow("keypad enter") << "" << int(Qt::Key_Enter) << ""
                                  << "X...0....";
  }
  void keysPressTheFocusedCell() {
    QFETCH(QString, moves);
    QFETCH(int, key);
    QFETCH(QString, played);
    QFETCH(QString, board);
    Action(Form(), "playerfirst1")->trigger();
    ClickCells(Form(), played);
    Cell(Form(), 1)->setFocus(Qt::TabFocusReason);
    FocusAfter(moves);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(CaptionText(Form()), board);
  }

  // Return presses a focused button as Space does, as on the classic desktop.
  void returnPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
  }
  void returnPressesTheFocusedButton() {
    QFETCH(int, key);
    Button(Form(), 1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(Form(), 1), static_cast<Qt::Key>(key));
    QCOMPARE(Status(Form())->text(), QStringLiteral("let's play"));
    QVERIFY(Cell(Form(), 5)->isVisible());
  }

  // Only a plain Return or keypad Enter presses a focused button: a key with
  // a modifier belongs to a shortcut, and must not throw a game away.
  void returnWithModifiers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("presses");
    QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    QTest::newRow("ctrl+return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                 << false;
    QTest::newRow("alt+keypad enter")
        << int(Qt::Key_Enter) << (Qt::AltModifier | Qt::KeypadModifier) << false;
  }
  void returnWithModifiers() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, presses);
    Action(Form(), "playerfirst1")->trigger();
    ClickCell(Form(), 5);
    const QString status = Status(Form())->text();
    Button(Form(), 1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(BoardText(Form()),
             presses ? QStringLiteral(".........") : QStringLiteral("0...X...."));
    QCOMPARE(Status(Form())->text(), presses ? QStringLiteral("let's play") : status);
  }

  // A held key acts once. Its repeats come to the focused element as keys of
  // their own, and must leave the game as it was: a repeated Return on "new
  // game - player first" must not throw away the game in play.
  void heldKeysActOnce_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");  // what the key types, as a keyboard sends it
    const Qt::KeyboardModifiers plain;
    QTest::newRow("return on the new game button")
        << "Button1" << int(Qt::Key_Return) << plain << "\r";
    QTest::newRow("space on a free cell") << "Label2" << int(Qt::Key_Space) << plain << " ";
  }
  void heldKeysActOnce() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    Action(Form(), "playerfirst1")->trigger();
    ClickCell(Form(), 5);
    const QString board = BoardText(Form());
    const QString status = Status(Form())->text();
    auto* focused = qobject_cast<QWidget*>(FindNamed(Form(), qPrintable(focus)));
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);
    for (int repeat = 0; repeat < 3; ++repeat) {
      QKeyEvent press(QEvent::KeyPress, key, modifiers, text, true);
      QApplication::sendEvent(focused, &press);
    }
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(CaptionText(Form()), board);
    QCOMPARE(Status(Form())->text(), status);
  }

  // The mouse plays a cell without taking the focus to it, so the focus mark
  // never appears under the pointer; the keyboard brings it. The cell the
  // keyboard left stays the board's tab stop, and a click must not focus it
  // either.
  void focusMarkOnlyFromTheKeyboard_data() {
    QTest::addColumn<QString>("keys");  // from the first button, before the click
    QTest::addColumn<int>("clicked");
    QTest::newRow("before any key") << "" << 1;
    QTest::newRow("the cell the keyboard left") << "ttrt" << 2;
  }
  void focusMarkOnlyFromTheKeyboard() {
    QFETCH(QString, keys);
    QFETCH(int, clicked);
    QTest::mouseClick(Button(Form(), 1), Qt::LeftButton);
    QCOMPARE(FocusAfter(keys), Button(Form(), 1));
    CellLabel* cell = Cell(Form(), clicked);
    const QImage unfocused = cell->grab().toImage();
    ClickCell(Form(), clicked);
    QCOMPARE(QApplication::focusWidget(), Button(Form(), 1));
    QVERIFY(cell->grab().toImage() != unfocused);  // the click drew its "X"
    const QImage played = cell->grab().toImage();
    QCOMPARE(FocusAfter(QStringLiteral("tt")), cell);
    QVERIFY(cell->grab().toImage() != played);
  }

  // The focus can be seen: when the keyboard brings the focus to a control,
  // a frame is drawn all round it, where the control shows it, and each of
  // its dots stands out from what was there before. ColourTest measures the
  // cell's frame in every palette.
  void focusFrameIsDrawn_data() {
    QTest::addColumn<QString>("from");  // the element that has the focus first
    QTest::addColumn<QString>("keys");  // as FocusAfter takes them
    QTest::addColumn<QString>("control");
    QTest::newRow("cell 1, by Tab") << "Button3"
                                    << "t"
                                    << "Label1";
    QTest::newRow("cell 5, by the arrows") << "Label1"
                                           << "rd"
                                           << "Label5";
    QTest::newRow("new game - player first, by Tab") << "Label1"
                                                     << "t"
                                                     << "Button1";
    QTest::newRow("exit, by Shift+Tab") << "Label1"
                                        << "b"
                                        << "Button3";
  }
  void focusFrameIsDrawn() {
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(QString, control);
    Action(Form(), "playerfirst1")->trigger();
    auto* target = qobject_cast<QWidget*>(FindNamed(Form(), qPrintable(control)));
    qobject_cast<QWidget*>(FindNamed(Form(), qPrintable(from)))->setFocus(Qt::TabFocusReason);
    const QImage unfocused = target->grab().toImage();
    QCOMPARE(FocusAfter(keys), target);
    const QImage focused = target->grab().toImage();
    const FrameDrawn drawn = Compare(unfocused, focused, FocusFrame(*target));
    qInfo("%s: %.0f %% of the frame's sparest side drawn, the weakest dot %.2f:1",
          qPrintable(control), 100 * drawn.leastSide, drawn.weakest);
    QCOMPARE_GE(drawn.leastSide, 0.4);
    QCOMPARE_GE(drawn.weakest, Contrast::Boundary);
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
