// What a screen reader gets: the board as a table of three rows and three
// columns of push buttons, whose names follow the board and whose Press
// action plays like a click, the
// status bar, names for the buttons and the menu, and an announcement of
// every reply and result.

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <optional>

#include "AccessEvents.h"
#include "Announcer.h"
#include "CellLabel.h"
#include "FormDriver.h"
#include "FormTest.h"
#include "TForm1.h"

namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Presses cell i as assistive technology does, through its Press action.
void Press(const TForm1& form, int i) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Cell(form, i));
  QVERIFY(face != nullptr && face->actionInterface() != nullptr);
  QVERIFY(
      face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QString AnnouncerText(const TForm1& form) {
  auto* announcer = form.findChild<Announcer*>();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(announcer);
  return face != nullptr && face->role() == QAccessible::Notification
             ? face->text(QAccessible::Name)
             : QStringLiteral("(no notification)");
}

// The cells whose accessible name changed, as digits in event order.
QString Renamed(const TForm1& form, const AccessEvents& events) {
  QString cells;
  for (int i = 1; i <= 9; ++i) {
    for (QAccessible::Event type : events.For(Cell(form, i))) {
      if (type == QAccessible::NameChanged) {
        cells += QString::number(i);
      }
    }
  }
  return cells;
}

// The object names of the window's controls in the order assistive
// technology reads them, depth first; the board and the menu bar count as
// one each.
QStringList ReadingOrder(QAccessibleInterface* face) {
  const QString name = face->object() != nullptr ? face->object()->objectName() : QString();
  if (name == QLatin1String("Panel1") || name == QLatin1String("MainMenu1") ||
      name == QLatin1String("Label10") || name.startsWith(QLatin1String("Button"))) {
    return {name};
  }
  QStringList order;
  for (int i = 0; i < face->childCount(); ++i) {
    order += ReadingOrder(face->child(i));
  }
  return order;
}

}  // namespace

class AccessTest : public FormTest {
  Q_OBJECT

 private slots:
  void cellNamesFollowTheBoard_data() {
    QTest::addColumn<QString>("opening");  // "none" before the first game
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("restart");  // a new game after the clicks
    QTest::newRow("before the first game") << "none"
                                           << "" << false;
    QTest::newRow("after the first reply") << ""
                                           << "5" << false;
    QTest::newRow("computer's opening") << "..0......"
                                        << "" << false;
    QTest::newRow("new game after a game") << ""
                                           << "124" << true;
  }
  void cellNamesFollowTheBoard() {
    QFETCH(QString, opening);
    QFETCH(QString, clicks);
    QFETCH(bool, restart);
    if (opening != QLatin1String("none")) {
      StartGame(Form(), opening);
    }
    ClickCells(Form(), clicks);
    if (restart) {
      QTest::mouseClick(Button(Form(), 1), Qt::LeftButton);
    }
    const QString board = BoardText(Form());
    for (int i = 1; i <= 9; ++i) {
      const QChar mark = board.at(i - 1);
      const QString content = mark == QLatin1Char('.') ? QStringLiteral("empty") : QString(mark);
      QCOMPARE(AccessibleName(Cell(Form(), i)), QStringLiteral("cell %1: %2").arg(i).arg(content));
    }
    QCOMPARE(AccessibleName(Status(Form())), Status(Form())->text());
  }

  // The board is one table of nine places in reading order, each holding
  // its cell's push button; the status line is the window's status bar;
  // nothing of this shows on screen.
  void boardAndStatusRoles() {
    StartGame(Form(), u"");
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(FindNamed(Form(), "Panel1"));
    QVERIFY(board != nullptr);
    QCOMPARE(board->role(), QAccessible::Table);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("board"));
    QCOMPARE(board->childCount(), 9);
    for (int i = 1; i <= 9; ++i) {
      QAccessibleInterface* place = board->child(i - 1);
      QCOMPARE(place->role(), QAccessible::Cell);
      QCOMPARE(board->indexOfChild(place), i - 1);
      QCOMPARE(place->childCount(), 1);
      QAccessibleInterface* cell = place->child(0);
      QCOMPARE(cell->object(), Cell(Form(), i));
      QCOMPARE(cell->role(), QAccessible::Button);
      QVERIFY(cell->state().focusable);
      QVERIFY(!place->state().focusable);
      QCOMPARE(cell->parent(), place);
      QCOMPARE(place->parent(), board);
    }
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(Status(Form()));
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("let's play"));
    QVERIFY(Form().findChild<Announcer*>()->isHidden());
  }

  // A screen reader says where a cell stands by its row and column, which it
  // gets both ways: the board's place at a row and column, and a place's
  // own. Hidden cells stand in the table too, before the first game. A
  // place bears its cell's name and plays it when pressed.
  void cellsStandInRowsAndColumns_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("row");  // from 0, as assistive technology counts
    QTest::addColumn<int>("column");
    QTest::newRow("cell 1, top left") << 1 << 0 << 0;
    QTest::newRow("cell 3, top right") << 3 << 0 << 2;
    QTest::newRow("cell 4, middle left") << 4 << 1 << 0;
    QTest::newRow("cell 5, centre") << 5 << 1 << 1;
    QTest::newRow("cell 8, bottom middle") << 8 << 2 << 1;
    QTest::newRow("cell 9, bottom right") << 9 << 2 << 2;
  }
  void cellsStandInRowsAndColumns() {
    QFETCH(int, cell);
    QFETCH(int, row);
    QFETCH(int, column);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(FindNamed(Form(), "Panel1"));
    QVERIFY(board != nullptr && board->tableInterface() != nullptr);
    QAccessibleTableInterface* table = board->tableInterface();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 3);
    QAccessibleInterface* at = table->cellAt(row, column);
    QVERIFY(at != nullptr && at->child(0) != nullptr);
    QCOMPARE(at->child(0)->object(), Cell(Form(), cell));
    QCOMPARE(at->text(QAccessible::Name), QStringLiteral("cell %1: empty").arg(cell));
    QAccessibleTableCellInterface* own = at->tableCellInterface();
    QVERIFY(own != nullptr);
    QCOMPARE(own->rowIndex(), row);
    QCOMPARE(own->columnIndex(), column);
    QCOMPARE(own->rowExtent(), 1);
    QCOMPARE(own->columnExtent(), 1);
    QCOMPARE(own->table(), board);
    StartGame(Form(), u"");
    QVERIFY(at->actionInterface() != nullptr);
    at->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(at->text(QAccessible::Name), QStringLiteral("cell %1: X").arg(cell));
  }

  // Past the board's edges there is no cell.
  void noCellOutsideTheBoard_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("row past the last") << 3 << 0;
    QTest::newRow("column past the last") << 0 << 3;
    QTest::newRow("row before the first") << -1 << 1;
    QTest::newRow("column before the first") << 1 << -1;
  }
  void noCellOutsideTheBoard() {
    QFETCH(int, row);
    QFETCH(int, column);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(FindNamed(Form(), "Panel1"));
    QVERIFY(board->tableInterface()->cellAt(row, column) == nullptr);
  }

  // Assistive technology reads the window as it stands, top to bottom: the
  // menu bar, the board with the status line beside it, the buttons below.
  void readingOrderIsTheScreens() {
    QCOMPARE(ReadingOrder(QAccessible::queryAccessibleInterface(&Form())).join(QLatin1Char(' ')),
             QStringLiteral("MainMenu1 Panel1 Label10 Button1 Button2 Button3"));
  }

  // A press reaches the cell's click: refused while the cell is hidden, and
  // otherwise the game's to judge, as a click is.
  void pressActsAsAClick_data() {
    QTest::addColumn<QString>("opening");  // "none" before the first game
    QTest::addColumn<QString>("played");   // clicked before the press
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("status");
    QTest::newRow("hidden before the first game") << "none"
                                                  << "" << 5 << "........."
                                                  << "let's play tic tac toe";
    QTest::newRow("free cell") << ""
                               << "" << 5 << "0...X...."
                               << "COMPUTER moves after 438 combinations";
    QTest::newRow("computer's opening answered") << "..0......"
                                                 << "" << 5 << "0.0.X...."
                                                 << "COMPUTER moves after 155 combinations";
  }
  void pressActsAsAClick() {
    QFETCH(QString, opening);
    QFETCH(QString, played);
    QFETCH(int, cell);
    QFETCH(QString, board);
    QFETCH(QString, status);
    if (opening != QLatin1String("none")) {
      StartGame(Form(), opening);
    }
    ClickCells(Form(), played);
    Press(Form(), cell);
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(CaptionText(Form()),
             opening == QLatin1String("none") ? QStringLiteral("?????????") : board);
    QCOMPARE(Status(Form())->text(), status);
  }

  void controlNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Button1") << "Button1";
    QTest::newRow("Button2") << "Button2";
    QTest::newRow("Button3") << "Button3";
  }
  // A button's name is its caption, so that speech input can say what is seen.
  void controlNames() {
    QFETCH(QString, name);
    auto* button = qobject_cast<QPushButton*>(FindNamed(Form(), qPrintable(name)));
    QVERIFY(button != nullptr && !button->text().isEmpty());
    QCOMPARE(AccessibleName(button), button->text());
  }

  // The menu bar itself goes by its role; its menus and their items need
  // names.
  void menuItemNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("items");
    QTest::newRow("menu bar") << "MainMenu1" << 2;
    QTest::newRow("main menu") << "main1" << 2;
    QTest::newRow("new game menu") << "new1" << 2;
    QTest::newRow("about menu") << "about1" << 4;
  }
  void menuItemNames() {
    QFETCH(QString, name);
    QFETCH(int, items);
    QAccessibleInterface* menu =
        QAccessible::queryAccessibleInterface(FindNamed(Form(), qPrintable(name)));
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->childCount(), items);
    for (int i = 0; i < items; ++i) {
      QVERIFY2(!menu->child(i)->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(i)));
    }
  }

  void newStatusIsAnnounced() {
    if (!AccessEvents::Available()) {
      QSKIP("needs Qt's private headers to switch accessibility on");
    }
    AccessEvents events;
    QLabel* status = Status(Form());

    QTest::mouseClick(Button(Form(), 1), Qt::LeftButton);
    QVERIFY(events.For(status).contains(QAccessible::NameChanged));
    QCOMPARE(AccessibleName(status), QStringLiteral("let's play"));

    events.Clear();
    ClickCell(Form(), 5);
    QVERIFY(events.For(status).contains(QAccessible::NameChanged));
    QCOMPARE(AccessibleName(status), QStringLiteral("COMPUTER moves after 438 combinations"));
    QVERIFY(events.For(Cell(Form(), 5)).contains(QAccessible::NameChanged));

    events.Clear();
    ClickCell(Form(), 5);  // taken: nothing changes, so there is nothing to announce
    QVERIFY(!events.For(status).contains(QAccessible::NameChanged));
  }

  // What the game has to say after an action is announced once, and an
  // action it ignored announces nothing. The texts are the engine's to test.
  void movesAreAnnounced_data() {
    QTest::addColumn<QString>("opening");  // empty when the person starts
    QTest::addColumn<QString>("played");   // clicked before the last click
    QTest::addColumn<int>("cell");         // the last click; 0 for none
    QTest::addColumn<QString>("announced");
    QTest::newRow("person first") << ""
                                  << "" << 0 << "let's play";
    QTest::newRow("reply") << ""
                           << "" << 5
                           << "computer plays cell 1, COMPUTER moves after 438 combinations";
    QTest::newRow("taken cell") << ""
                                << "5" << 5 << "";
  }
  void movesAreAnnounced() {
    QFETCH(QString, opening);
    QFETCH(QString, played);
    QFETCH(int, cell);
    QFETCH(QString, announced);
    std::optional<AccessEvents> events;  // the events need Qt's private headers
    if (AccessEvents::Available()) {
      events.emplace();
    }
    StartGame(Form(), opening);
    ClickCells(Form(), played);
    const QString before = AnnouncerText(Form());
    if (events) {
      events->Clear();
    }
    if (cell != 0) {
      ClickCell(Form(), cell);
    }
    QCOMPARE(AnnouncerText(Form()), announced.isEmpty() ? before : announced);
    if (events) {
      const QList<QAccessible::Event> shown = events->For(Form().findChild<Announcer*>());
      QCOMPARE(shown.count(QAccessible::ObjectShow), announced.isEmpty() || cell == 0 ? 0 : 1);
    }
  }

  // The computer's random opening is announced with its cell.
  void computerOpeningIsAnnounced() {
    Action(Form(), "computerfirst1")->trigger();
    const auto opening = static_cast<int>(BoardText(Form()).indexOf(QLatin1Char('0'))) + 1;
    QCOMPARE(AnnouncerText(Form()),
             QStringLiteral("computer plays cell %1, let's play").arg(opening));
  }

  // A screen reader is told of the cells that changed, and of no other.
  void onlyChangedCellsAreRenamed_data() {
    QTest::addColumn<QString>("played");  // clicked before; "none": no game before
    QTest::addColumn<QString>("action");  // a cell's digit, or "new game"
    QTest::addColumn<QString>("renamed");
    // The empty cells are named as empty before the grid shows.
    QTest::newRow("first game") << "none"
                                << "new game"
                                << "";
    QTest::newRow("reply") << ""
                           << "5"
                           << "15";
    QTest::newRow("taken cell") << "5"
                                << "5"
                                << "";
    QTest::newRow("new game after two moves") << "58"
                                              << "new game"
                                              << "1258";
  }
  void onlyChangedCellsAreRenamed() {
    if (!AccessEvents::Available()) {
      QSKIP("needs Qt's private headers to switch accessibility on");
    }
    QFETCH(QString, played);
    QFETCH(QString, action);
    QFETCH(QString, renamed);
    AccessEvents events;
    if (played != QLatin1String("none")) {
      StartGame(Form(), u"");
      ClickCells(Form(), played);
    }
    events.Clear();
    if (action == QLatin1String("new game")) {
      QTest::mouseClick(Button(Form(), 1), Qt::LeftButton);
    } else if (action != QLatin1String("none")) {
      ClickCells(Form(), action);
    }
    QCOMPARE(Renamed(Form(), events), renamed);
  }
};

QTEST_MAIN(AccessTest)
#include "AccessTest.moc"
