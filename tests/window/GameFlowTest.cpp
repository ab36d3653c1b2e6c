// Playing through the real widgets: each control starts its game or plays
// its cell, and the window draws what the game then shows, to each kind of
// end. What the game decides (replies, counts, which clicks count) is the
// engine's to test.

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <vector>

#include "CellLabel.h"
#include "FormDriver.h"
#include "FormTest.h"
#include "Openings.h"
#include "TForm1.h"

namespace {

// The count the status line shows after a reply; 0 when it shows none.
int CountShown(const TForm1& form) {
  static const QRegularExpression count(
      QStringLiteral("^COMPUTER moves after ([1-9][0-9]*) combinations$"));
  return count.match(Status(form)->text()).captured(1).toInt();
}

}  // namespace

class GameFlowTest : public FormTest {
  Q_OBJECT

 private slots:
  void personFirst_data() {
    QTest::addColumn<QString>("starter");
    QTest::newRow("button") << "Button1";
    QTest::newRow("menu") << "playerfirst1";
  }
  void personFirst() {
    QFETCH(QString, starter);
    if (starter == QLatin1String("Button1")) {
      QTest::mouseClick(Button(Form(), 1), Qt::LeftButton);
    } else {
      Action(Form(), "playerfirst1")->trigger();
    }
    QCOMPARE(BoardText(Form()), QStringLiteral("........."));
    for (int i = 1; i <= 9; ++i) {
      QVERIFY(Cell(Form(), i)->isVisible());
      QCOMPARE(Cell(Form(), i)->text(), QStringLiteral(" "));
    }
    QCOMPARE(Status(Form())->text(), QStringLiteral("let's play"));
    QVERIFY(!Button(Form(), 2)->isEnabled());
  }

  // The menu item starts the computer's game, and its opening is drawn.
  void computerFirst() {
    Action(Form(), "computerfirst1")->trigger();
    const QString board = BoardText(Form());
    QCOMPARE(board.count(QLatin1Char('0')), 1);
    QCOMPARE(board.count(QLatin1Char('.')), 8);
    QCOMPARE(CaptionText(Form()), board);
    QVERIFY(Cell(Form(), 9)->isVisible());
    QCOMPARE(Status(Form())->text(), QStringLiteral("let's play"));
    QVERIFY(!Button(Form(), 2)->isEnabled());
  }

  // Button2 stays disabled, so a click on it is lost; its binding still has
  // to hold for the day it is enabled.
  void computerFirstButton() {
    Action(Form(), "playerfirst1")->trigger();
    ClickCell(Form(), 5);
    const QString board = BoardText(Form());
    const QString status = Status(Form())->text();
    QTest::mouseClick(Button(Form(), 2), Qt::LeftButton);
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(Status(Form())->text(), status);

    Button(Form(), 2)->setEnabled(true);
    QTest::mouseClick(Button(Form(), 2), Qt::LeftButton);
    QCOMPARE(BoardText(Form()).count(QLatin1Char('0')), 1);
    QCOMPARE(BoardText(Form()).count(QLatin1Char('.')), 8);
    QCOMPARE(Status(Form())->text(), QStringLiteral("let's play"));
  }

  // Every cell is bound to its own number; the first reply and its count
  // are fixed by the search.
  void firstMove_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("status");
    for (const Opening& opening : ReadOpenings()) {
      QTest::addRow("cell %d", opening.cell)
          << opening.cell << QString::fromStdString(opening.Board())
          << QString::fromStdString(opening.Status());
    }
  }
  void firstMove() {
    QFETCH(int, cell);
    QFETCH(QString, board);
    QFETCH(QString, status);
    QTest::mouseClick(Button(Form(), 1), Qt::LeftButton);
    QMap<QString, QRect> others = Geometries(Form());
    const QPoint statusAt = Status(Form())->pos();
    ClickCell(Form(), cell);
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(CaptionText(Form()), board);
    QCOMPARE(Status(Form())->text(), status);
    // The longest status text must fit, and growing it moves nothing.
    QCOMPARE_GE(Status(Form())->width(), Status(Form())->sizeHint().width());
    QCOMPARE(Status(Form())->pos(), statusAt);
    QMap<QString, QRect> now = Geometries(Form());
    others.remove(QStringLiteral("Label10"));
    now.remove(QStringLiteral("Label10"));
    QCOMPARE(now, others);
  }

  // The status line's box grows with its text: the longest count shows
  // whole, on one line, uncovered and inside the window, however the label
  // itself reckons its size.
  void longestCountShowsWhole() {
    const std::vector<Opening> openings = ReadOpenings();
    const Opening& longest = *std::ranges::max_element(
        openings, {}, [](const Opening& opening) { return opening.Status().size(); });
    StartGame(Form(), u"");
    ClickCell(Form(), longest.cell);
    const QLabel* status = Status(Form());
    QCOMPARE(status->text(), QString::fromStdString(longest.Status()));
    const QFontMetrics metrics(status->font());
    const QRect text =
        metrics.boundingRect(status->contentsRect(), int(status->alignment()), status->text());
    QCOMPARE_GE(status->contentsRect().width(), metrics.horizontalAdvance(status->text()));
    QVERIFY2(status->contentsRect().contains(text),
             qPrintable(QStringLiteral("the text needs %1 x %2, the label shows %3 x %4")
                            .arg(text.width())
                            .arg(text.height())
                            .arg(status->contentsRect().width())
                            .arg(status->contentsRect().height())));
    QVERIFY(Form().centralWidget()->rect().contains(status->geometry()));
    for (const QWidget* other :
         Form().centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(other == status || !other->isVisible() ||
                   !other->geometry().intersects(status->geometry()),
               qPrintable(other->objectName()));
    }
  }

  // Each end the status line can show is drawn whole.
  void gameEndIsDrawn_data() {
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
  }
  void gameEndIsDrawn() {
    QFETCH(QString, opening);
    QFETCH(QString, clicks);
    QFETCH(QString, board);
    QFETCH(QString, result);
    StartGame(Form(), opening);
    ClickCells(Form(), clicks.chopped(1));
    QCOMPARE_GT(CountShown(Form()), 0);
    // The last click replaces the count with the result at once.
    ClickCell(Form(), clicks.back().digitValue());
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(CaptionText(Form()), board);
    QCOMPARE(Status(Form())->text(), result);
    QCOMPARE_GE(Status(Form())->width(), Status(Form())->sizeHint().width());
  }

  // Each reply in a game reports the count of its own search.
  void countFollowsEachReply() {
    StartGame(Form(), u"");
    for (QChar cell : QStringLiteral("1276")) {
      const int before = CountShown(Form());
      ClickCell(Form(), cell.digitValue());
      QCOMPARE_GT(CountShown(Form()), 0);
      QCOMPARE_NE(CountShown(Form()), before);
    }
  }

  // A hidden cell is no target for the mouse.
  void hiddenGridIgnoresClicks() {
    ClickCells(Form(), u"123456789");
    QCOMPARE(BoardText(Form()), QStringLiteral("........."));
    QCOMPARE(Status(Form())->text(), QStringLiteral("let's play tic tac toe"));
    QVERIFY(Cell(Form(), 5)->isHidden());
  }

  // A press is taken back by moving off the cell before letting go: released
  // on the next cell, it plays neither.
  void releaseOffTheCellPlaysNothing() {
    StartGame(Form(), u"");
    const auto centre = [this](int i) {
      const CellLabel* cell = Cell(Form(), i);
      return cell->mapTo(&Form(), cell->rect().center());
    };
    QTest::mousePress(Form().windowHandle(), Qt::LeftButton, Qt::NoModifier, centre(5));
    QTest::mouseRelease(Form().windowHandle(), Qt::LeftButton, Qt::NoModifier, centre(6));
    QCOMPARE(BoardText(Form()), QStringLiteral("........."));
    QCOMPARE(Status(Form())->text(), QStringLiteral("let's play"));
  }

  // Each new-game control redraws the board from a finished game.
  void newGameClearsTheBoard_data() {
    QTest::addColumn<QString>("played");  // clicks before the new game
    QTest::addColumn<QString>("starter");
    QTest::addColumn<int>("computerMarks");  // on the new board
    QTest::newRow("after computer wins, button") << "124"
                                                 << "Button1" << 0;
    QTest::newRow("after computer wins, menu person first") << "124"
                                                            << "playerfirst1" << 0;
    QTest::newRow("after computer wins, menu computer first") << "124"
                                                              << "computerfirst1" << 1;
  }
  void newGameClearsTheBoard() {
    QFETCH(QString, played);
    QFETCH(QString, starter);
    QFETCH(int, computerMarks);
    StartGame(Form(), u"");
    ClickCells(Form(), played);
    if (starter == QLatin1String("Button1")) {
      QTest::mouseClick(Button(Form(), 1), Qt::LeftButton);
    } else {
      Action(Form(), qPrintable(starter))->trigger();
    }
    const QString board = BoardText(Form());
    QCOMPARE(board.count(QLatin1Char('X')), 0);
    QCOMPARE(board.count(QLatin1Char('0')), computerMarks);
    QCOMPARE(CaptionText(Form()), board);
    QCOMPARE(Status(Form())->text(), QStringLiteral("let's play"));
    QVERIFY(!Button(Form(), 2)->isEnabled());

    // The grid takes clicks again.
    const int free = board.indexOf(QLatin1Char('.')) + 1;
    ClickCell(Form(), free);
    QCOMPARE(BoardText(Form()).at(free - 1), QLatin1Char('X'));
    QCOMPARE(BoardText(Form()).count(QLatin1Char('0')), computerMarks + 1);
    QCOMPARE_GT(CountShown(Form()), 0);
  }
};

QTEST_MAIN(GameFlowTest)
#include "GameFlowTest.moc"
