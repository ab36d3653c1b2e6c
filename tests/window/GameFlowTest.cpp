// Playing through the real widgets: new games, the computer's replies and
// counts, whole games to each end, and the clicks the game must ignore.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "CellLabel.h"
#include "FormDriver.h"
#include "TForm1.h"

namespace {

QString CountText(int combinations) {
  return QStringLiteral("COMPUTER moves after %1 combinations").arg(combinations);
}

}  // namespace

class GameFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseGameStyle(); }
  void init() { FailOnBrokenBinding(); }

  void personFirst_data() {
    QTest::addColumn<QString>("starter");
    QTest::newRow("button") << "Button1";
    QTest::newRow("menu") << "playerfirst1";
  }
  void personFirst() {
    QFETCH(QString, starter);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (starter == QLatin1String("Button1")) {
      QTest::mouseClick(Button(form, 1), Qt::LeftButton);
    } else {
      Action(form, "playerfirst1")->trigger();
    }
    QCOMPARE(BoardText(form), QStringLiteral("........."));
    for (int i = 1; i <= 9; ++i) {
      QVERIFY(Cell(form, i)->isVisible());
      QCOMPARE(Cell(form, i)->text(), QStringLiteral(" "));
    }
    QCOMPARE(Status(form)->text(), QStringLiteral("let's play"));
    QVERIFY(!Button(form, 2)->isEnabled());
  }

  // The opening is drawn at random from cells 1 to 8.
  void computerFirst() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSet<qsizetype> openings;
    for (int game = 0; game < 400; ++game) {
      Action(form, "computerfirst1")->trigger();
      const QString board = BoardText(form);
      QCOMPARE(board.count(QLatin1Char('0')), 1);
      QCOMPARE(board.count(QLatin1Char('.')), 8);
      const qsizetype opening = board.indexOf(QLatin1Char('0'));
      QVERIFY2(opening != 8, "the computer opened in cell 9");
      openings.insert(opening);
      QCOMPARE(CaptionText(form), board);
      QVERIFY(Cell(form, 9)->isVisible());
      QCOMPARE(Status(form)->text(), QStringLiteral("let's play"));
    }
    QVERIFY2(openings.size() > 1, "the opening never varied");
    QVERIFY(!Button(form, 2)->isEnabled());
  }

  // Button2 stays disabled, so a click on it is lost; its binding still has
  // to hold for the day it is enabled.
  void computerFirstButton() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Action(form, "playerfirst1")->trigger();
    ClickCell(form, 5);
    const QString board = BoardText(form);
    const QString status = Status(form)->text();
    QTest::mouseClick(Button(form, 2), Qt::LeftButton);
    QCOMPARE(BoardText(form), board);
    QCOMPARE(Status(form)->text(), status);

    Button(form, 2)->setEnabled(true);
    QTest::mouseClick(Button(form, 2), Qt::LeftButton);
    QCOMPARE(BoardText(form).count(QLatin1Char('0')), 1);
    QCOMPARE(BoardText(form).count(QLatin1Char('.')), 8);
    QCOMPARE(Status(form)->text(), QStringLiteral("let's play"));
  }

  // Every cell is bound to its own number; the first reply and its count
  // are fixed by the search.
  void firstMove_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("combinations");
    QTest::newRow("cell 1") << 1 << "X...0...." << 959;
    QTest::newRow("cell 2") << 2 << "0X......." << 782;
    QTest::newRow("cell 3") << 3 << "..X.0...." << 1737;
    QTest::newRow("cell 4") << 4 << "0..X....." << 406;
    QTest::newRow("cell 5") << 5 << "0...X...." << 438;
    QTest::newRow("cell 6") << 6 << "..0..X..." << 1179;
    QTest::newRow("cell 7") << 7 << "....0.X.." << 2218;
    QTest::newRow("cell 8") << 8 << ".0.....X." << 2275;
    QTest::newRow("cell 9") << 9 << "....0...X" << 2176;
  }
  void firstMove() {
    QFETCH(int, cell);
    QFETCH(QString, board);
    QFETCH(int, combinations);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(Button(form, 1), Qt::LeftButton);
    QMap<QString, QRect> others = Geometries(form);
    const QPoint statusAt = Status(form)->pos();
    ClickCell(form, cell);
    QCOMPARE(BoardText(form), board);
    QCOMPARE(CaptionText(form), board);
    QCOMPARE(Status(form)->text(), CountText(combinations));
    // The longest status text must fit, and growing it moves nothing.
    QCOMPARE_GE(Status(form)->width(), Status(form)->sizeHint().width());
    QCOMPARE(Status(form)->pos(), statusAt);
    QMap<QString, QRect> now = Geometries(form);
    others.remove(QStringLiteral("Label10"));
    now.remove(QStringLiteral("Label10"));
    QCOMPARE(now, others);
  }

  void wholeGame_data() {
    QTest::addColumn<QString>("opening");  // empty when the person starts
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("result");
    QTest::newRow("person fills the board") << ""
                                            << "12769"
                                            << "XX000XX0X"
                                            << "no win";
    QTest::newRow("person first, computer's line") << ""
                                                   << "124"
                                                   << "XX0X0.0.."
                                                   << "computer wins";
    QTest::newRow("computer fills the board") << "0........"
                                              << "5348"
                                              << "00XXX00X0"
                                              << "NO WIN";
    QTest::newRow("computer opens in the centre, fills the board") << "....0...."
                                                                   << "1867"
                                                                   << "X0000XXX0"
                                                                   << "NO WIN";
    QTest::newRow("computer first, computer's line") << "0........"
                                                     << "236"
                                                     << "0XX00X0.."
                                                     << "computer wins";
    QTest::newRow("computer first, quickest line") << "......0.."
                                                   << "12"
                                                   << "XX0.0.0.."
                                                   << "computer wins";
  }
  void wholeGame() {
    QFETCH(QString, opening);
    QFETCH(QString, clicks);
    QFETCH(QString, board);
    QFETCH(QString, result);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    StartGame(form, opening);
    ClickCells(form, clicks.chopped(1));
    QCOMPARE(Status(form)->text(), CountText(form.Combinations));
    QVERIFY(!form.GameOver);
    // The last click replaces the count with the result at once.
    ClickCell(form, clicks.back().digitValue());
    QCOMPARE(BoardText(form), board);
    QCOMPARE(CaptionText(form), board);
    QCOMPARE(Status(form)->text(), result);
    QCOMPARE_GE(Status(form)->width(), Status(form)->sizeHint().width());
    QCOMPARE(form.GameOver, result == QLatin1String("computer wins"));
  }

  // Each reply in a game reports the count of its own search.
  void countFollowsEachReply() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    StartGame(form, u"");
    for (QChar cell : QStringLiteral("1276")) {
      const int before = form.Combinations;
      ClickCell(form, cell.digitValue());
      QVERIFY(form.Combinations > 0);
      QVERIFY(form.Combinations != before);
      QCOMPARE(Status(form)->text(), CountText(form.Combinations));
    }
  }

  void occupiedCellIsIgnored_data() {
    QTest::addColumn<int>("cell");
    QTest::newRow("own mark") << 5;
    QTest::newRow("computer's mark") << 1;
  }
  void occupiedCellIsIgnored() {
    QFETCH(int, cell);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    StartGame(form, u"");
    ClickCell(form, 5);
    QCOMPARE(BoardText(form), QStringLiteral("0...X...."));
    const QString status = Status(form)->text();
    const int combinations = form.Combinations;
    ClickCell(form, cell);
    QCOMPARE(BoardText(form), QStringLiteral("0...X...."));
    QCOMPARE(CaptionText(form), QStringLiteral("0...X...."));
    QCOMPARE(Status(form)->text(), status);
    QCOMPARE(form.Combinations, combinations);
  }

  void clicksAfterComputerWinsAreIgnored() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    StartGame(form, u"");
    ClickCells(form, u"124");
    QCOMPARE(BoardText(form), QStringLiteral("XX0X0.0.."));
    QVERIFY(form.GameOver);
    ClickCells(form, u"689");
    QCOMPARE(BoardText(form), QStringLiteral("XX0X0.0.."));
    QCOMPARE(CaptionText(form), QStringLiteral("XX0X0.0.."));
    QCOMPARE(Status(form)->text(), QStringLiteral("computer wins"));
  }

  void hiddenGridIgnoresClicks() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ClickCells(form, u"123456789");
    QCOMPARE(BoardText(form), QStringLiteral("........."));
    QCOMPARE(Status(form)->text(), QStringLiteral("let's play tic tac toe"));
    QCOMPARE(form.Combinations, 0);
    QVERIFY(Cell(form, 5)->isHidden());
  }

  void newGameClearsTheBoard_data() {
    QTest::addColumn<QString>("played");  // clicks before the new game
    QTest::addColumn<QString>("starter");
    QTest::addColumn<int>("computerMarks");  // on the new board
    QTest::newRow("mid-game, button") << "5"
                                      << "Button1" << 0;
    QTest::newRow("mid-game, menu person first") << "58"
                                                 << "playerfirst1" << 0;
    QTest::newRow("mid-game, menu computer first") << "5"
                                                   << "computerfirst1" << 1;
    QTest::newRow("after computer wins, button") << "124"
                                                 << "Button1" << 0;
    QTest::newRow("after computer wins, menu person first") << "124"
                                                            << "playerfirst1" << 0;
    QTest::newRow("after computer wins, menu computer first") << "124"
                                                              << "computerfirst1" << 1;
    QTest::newRow("after no win, button") << "12769"
                                          << "Button1" << 0;
  }
  void newGameClearsTheBoard() {
    QFETCH(QString, played);
    QFETCH(QString, starter);
    QFETCH(int, computerMarks);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    StartGame(form, u"");
    ClickCells(form, played);
    if (starter == QLatin1String("Button1")) {
      QTest::mouseClick(Button(form, 1), Qt::LeftButton);
    } else {
      Action(form, qPrintable(starter))->trigger();
    }
    const QString board = BoardText(form);
    QCOMPARE(board.count(QLatin1Char('X')), 0);
    QCOMPARE(board.count(QLatin1Char('0')), computerMarks);
    QCOMPARE(CaptionText(form), board);
    QCOMPARE(Status(form)->text(), QStringLiteral("let's play"));
    QVERIFY(!form.GameOver);
    QVERIFY(!Button(form, 2)->isEnabled());

    // The grid takes clicks again.
    const int free = board.indexOf(QLatin1Char('.')) + 1;
    ClickCell(form, free);
    QCOMPARE(BoardText(form).at(free - 1), QLatin1Char('X'));
    QCOMPARE(BoardText(form).count(QLatin1Char('0')), computerMarks + 1);
    QCOMPARE(Status(form)->text(), CountText(form.Combinations));
  }

  // In play the computer always finds a move; on a lost position neither
  // pass does, and the turn must end quietly.
  void noMoveLeavesTheBoard_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("after");
    QTest::newRow("threats on a row and a column") << "XX..0...0" << 4 << "XX.X0...0";
    QTest::newRow("threats through the centre") << "00XX....." << 5 << "00XXX....";
  }
  void noMoveLeavesTheBoard() {
    QFETCH(QString, before);
    QFETCH(int, cell);
    QFETCH(QString, after);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    StartGame(form, u"");
    SetBoard(form, before);
    const QMap<QString, QRect> geometries = Geometries(form);
    ClickCell(form, cell);
    QCOMPARE(BoardText(form), after);
    QCOMPARE(CaptionText(form), after);
    QCOMPARE(Status(form)->text(), QStringLiteral("let's play"));
    QVERIFY(!form.GameOver);
    QCOMPARE(Geometries(form), geometries);
  }
};

QTEST_MAIN(GameFlowTest)
#include "GameFlowTest.moc"
