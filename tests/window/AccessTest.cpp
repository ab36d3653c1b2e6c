// What a screen reader gets: names for the cells that follow the board, for
// the buttons and the menu, and word of each new status.

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "AccessEvents.h"
#include "CellLabel.h"
#include "FormDriver.h"
#include "TForm1.h"

namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseGameStyle(); }
  void init() { FailOnBrokenBinding(); }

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
    QTest::newRow("computer's line") << ""
                                     << "124" << false;
    QTest::newRow("full board") << ""
                                << "12769" << false;
    QTest::newRow("new game after a game") << ""
                                           << "124" << true;
  }
  void cellNamesFollowTheBoard() {
    QFETCH(QString, opening);
    QFETCH(QString, clicks);
    QFETCH(bool, restart);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (opening != QLatin1String("none")) {
      StartGame(form, opening);
    }
    ClickCells(form, clicks);
    if (restart) {
      QTest::mouseClick(Button(form, 1), Qt::LeftButton);
    }
    const QString board = BoardText(form);
    for (int i = 1; i <= 9; ++i) {
      const QChar mark = board.at(i - 1);
      const QString content = mark == QLatin1Char('.') ? QStringLiteral("empty") : QString(mark);
      QCOMPARE(AccessibleName(Cell(form, i)), QStringLiteral("cell %1: %2").arg(i).arg(content));
    }
    QCOMPARE(AccessibleName(Status(form)), Status(form)->text());
  }

  void controlNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Button1") << "Button1";
    QTest::newRow("Button2") << "Button2";
    QTest::newRow("Button3") << "Button3";
  }
  void controlNames() {
    QFETCH(QString, name);
    TForm1 form;
    QVERIFY(!AccessibleName(FindNamed(form, qPrintable(name))).isEmpty());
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
    TForm1 form;
    QAccessibleInterface* menu =
        QAccessible::queryAccessibleInterface(FindNamed(form, qPrintable(name)));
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
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    AccessEvents events;
    QLabel* status = Status(form);

    QTest::mouseClick(Button(form, 1), Qt::LeftButton);
    QVERIFY(events.For(status).contains(QAccessible::NameChanged));
    QCOMPARE(AccessibleName(status), QStringLiteral("let's play"));

    events.Clear();
    ClickCell(form, 5);
    QVERIFY(events.For(status).contains(QAccessible::NameChanged));
    QCOMPARE(AccessibleName(status), QStringLiteral("COMPUTER moves after 438 combinations"));
    QVERIFY(events.For(Cell(form, 5)).contains(QAccessible::NameChanged));

    events.Clear();
    ClickCell(form, 5);  // taken: nothing changes, so there is nothing to announce
    QVERIFY(!events.For(status).contains(QAccessible::NameChanged));
  }
};

QTEST_MAIN(AccessTest)
#include "AccessTest.moc"
