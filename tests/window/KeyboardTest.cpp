// Digits 1 to 9 play the cell of that number, exactly as a click does.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "FormDriver.h"
#include "TForm1.h"

namespace {

Qt::Key DigitKey(QChar digit) {
  return static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue());
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseGameStyle(); }
  void init() { FailOnBrokenBinding(); }

  // One form is clicked, the other typed at; after every move both must
  // show the same board and status.
  void digitsPlayLikeClicks_data() {
    QTest::addColumn<QString>("cells");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("throughButton");  // typed while Button1 has the focus
    QTest::newRow("digits to a full board") << "12769" << Qt::KeyboardModifiers() << false;
    QTest::newRow("digits to the computer's line") << "124" << Qt::KeyboardModifiers() << false;
    QTest::newRow("keypad to a full board")
        << "12769" << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
    QTest::newRow("digits past a focused button") << "58" << Qt::KeyboardModifiers() << true;
  }
  void digitsPlayLikeClicks() {
    QFETCH(QString, cells);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, throughButton);
    TForm1 clicked;
    TForm1 typed;
    clicked.show();
    typed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clicked));
    QVERIFY(QTest::qWaitForWindowExposed(&typed));
    Action(clicked, "playerfirst1")->trigger();
    Action(typed, "playerfirst1")->trigger();
    QWidget* target = throughButton ? static_cast<QWidget*>(Button(typed, 1)) : &typed;
    for (QChar cell : cells) {
      ClickCell(clicked, cell.digitValue());
      QTest::keyClick(target, DigitKey(cell), modifiers);
      QCOMPARE(BoardText(typed), BoardText(clicked));
      QCOMPARE(CaptionText(typed), BoardText(clicked));
      QCOMPARE(Status(typed)->text(), Status(clicked)->text());
    }
  }

  void keysThatDoNothing_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers plain;
    QTest::newRow("before the first game") << false << ""
                                           << "123456789" << plain;
    QTest::newRow("keypad before the first game")
        << false << ""
        << "123456789" << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("own mark") << true << "5"
                              << "5" << plain;
    QTest::newRow("computer's mark") << true << "5"
                                     << "1" << plain;
    QTest::newRow("after the computer's line") << true << "124"
                                               << "689" << plain;
    QTest::newRow("zero") << true << "5"
                          << "0" << plain;
    QTest::newRow("with Ctrl") << true << "5"
                               << "9" << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("with Alt") << true << "5"
                              << "9" << Qt::KeyboardModifiers(Qt::AltModifier);
  }
  void keysThatDoNothing() {
    QFETCH(bool, started);
    QFETCH(QString, played);
    QFETCH(QString, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (started) {
      Action(form, "playerfirst1")->trigger();
    }
    ClickCells(form, played);
    const QString board = BoardText(form);
    const QString captions = CaptionText(form);
    const QString status = Status(form)->text();
    const int combinations = form.Combinations;
    for (QChar key : keys) {
      QTest::keyClick(&form, DigitKey(key), modifiers);
    }
    QCOMPARE(BoardText(form), board);
    QCOMPARE(CaptionText(form), captions);
    QCOMPARE(Status(form)->text(), status);
    QCOMPARE(form.Combinations, combinations);
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
