// The window as it first appears: title, frame, the stored layout of cells,
// status line, buttons and menu, before anyone plays.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "CellLabel.h"
#include "FormDriver.h"
#include "TForm1.h"

class FormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseGameStyle(); }
  void init() { FailOnBrokenBinding(); }

  void titleIconAndFrame() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Tic Tac Toe by Orvand - Demo - You always have to start"));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  }

  // Maximising is not offered, yet some frames offer it all the same (Qt's
  // own decoration on Wayland): the window goes back to the size it had.
  void maximiseRequestLeavesTheWindowAsItWas_data() { MaximiseRequestRows(); }
  void maximiseRequestLeavesTheWindowAsItWas() {
    QFETCH(MaximiseRequest, how);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect geometry = form.geometry();
    const QMap<QString, QRect> geometries = Geometries(form);
    AskToMaximise(form, how);
    QTRY_VERIFY(!form.windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
    QVERIFY(!form.isMaximized());
    QTRY_COMPARE(form.geometry(), geometry);
    QCOMPARE(Geometries(form), geometries);
  }

  // The border stays resizable; the controls stay where they are.
  void resizingMovesNoControl_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(800, 600);
    QTest::newRow("smaller") << QSize(300, 150);
  }
  void resizingMovesNoControl() {
    QFETCH(QSize, size);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto controls = [&form] {
      QMap<QString, QRect> geometries = Geometries(form);
      geometries.remove(QStringLiteral("centralwidget"));  // these two follow the window
      geometries.remove(QStringLiteral("MainMenu1"));
      return geometries;
    };
    const QMap<QString, QRect> before = controls();
    form.resize(size);
    QTRY_COMPARE(form.size(), size);
    QCOMPARE(controls(), before);
  }

  // The stored size is the client area; the menu bar must not eat into it.
  void clientAreaKeepsItsDesignSize() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget()->size(), QSize(527, 283));
  }

  void cellsBeforeFirstGame_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("position");
    const int xs[] = {112, 136, 160};
    const int ys[] = {56, 88, 120};
    for (int i = 1; i <= 9; ++i) {
      QTest::addRow("cell %d", i) << i << QPoint(xs[(i - 1) % 3], ys[(i - 1) / 3]);
    }
  }
  void cellsBeforeFirstGame() {
    QFETCH(int, cell);
    QFETCH(QPoint, position);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const CellLabel* label = Cell(form, cell);
    QVERIFY(label->isHidden());
    QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
    // Where it lies in the window's client area, whatever holds it.
    QCOMPARE(QRect(label->mapTo(form.centralWidget(), QPoint(0, 0)), label->size()),
             QRect(position, QSize(12, 16)));
  }

  void statusLine() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QLabel* status = Status(form);
    QCOMPARE(status->text(), QStringLiteral("let's play tic tac toe"));
    QCOMPARE(status->pos(), QPoint(200, 88));
    QVERIFY(status->isVisible());
    QCOMPARE_GE(status->width(), status->sizeHint().width());
  }

  void buttons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Button1") << 1 << "new game - player first" << QRect(56, 160, 185, 33) << true;
    // The computer-first game is reached from the menu only.
    QTest::newRow("Button2") << 2 << "new game - computer first" << QRect(56, 208, 185, 33)
                             << false;
    QTest::newRow("Button3") << 3 << "exit" << QRect(280, 208, 89, 33) << true;
  }
  void buttons() {
    QFETCH(int, button);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(bool, enabled);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPushButton* pushButton = Button(form, button);
    QCOMPARE(pushButton->text(), caption);
    QCOMPARE(pushButton->geometry(), geometry);
    QCOMPARE(pushButton->isEnabled(), enabled);
    QVERIFY(pushButton->isVisible());
  }

  void tabOrder() {
    TForm1 form;
    QCOMPARE(Button(form, 1)->nextInFocusChain(), Button(form, 2));
    QCOMPARE(Button(form, 2)->nextInFocusChain(), Button(form, 3));
  }

  void menuCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main menu") << "main1"
                               << "&main";
    QTest::newRow("new game menu") << "new1"
                                   << "&new game";
    QTest::newRow("about menu") << "about1"
                                << "&about";
    QTest::newRow("player first") << "playerfirst1"
                                  << "&player first";
    QTest::newRow("computer first") << "computerfirst1"
                                    << "&computer first";
    QTest::newRow("exit") << "exit1"
                          << "&exit";
  }
  void menuCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TForm1 form;
    QObject* element = FindNamed(form, qPrintable(name));
    const auto* menu = qobject_cast<QMenu*>(element);
    const QString text = menu != nullptr ? menu->title() : qobject_cast<QAction*>(element)->text();
    QCOMPARE(text, caption);
  }

  void menuStructure() {
    TForm1 form;
    const auto menuOf = [&](const char* name) {
      return qobject_cast<QMenu*>(FindNamed(form, name))->menuAction();
    };
    const auto* bar = qobject_cast<QMenuBar*>(FindNamed(form, "MainMenu1"));
    QCOMPARE(form.menuBar(), bar);
    QCOMPARE(bar->actions(), (QList<QAction*>{menuOf("main1"), menuOf("about1")}));
    QCOMPARE(menuOf("main1")->menu()->actions(),
             (QList<QAction*>{menuOf("new1"), Action(form, "exit1")}));
    QCOMPARE(menuOf("new1")->menu()->actions(),
             (QList<QAction*>{Action(form, "playerfirst1"), Action(form, "computerfirst1")}));
    QCOMPARE(menuOf("about1")->menu()->actions(),
             (QList<QAction*>{Action(form, "author1"), Action(form, "email1"),
                              Action(form, "Created199809171"), Action(form, "homepage1")}));
  }

  void aboutItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::newRow("author") << "author1"
                            << "&Author: ";
    QTest::newRow("email") << "email1"
                           << "&email: ";
    QTest::newRow("version") << "Created199809171"
                             << "&version 7.0";
    QTest::newRow("home page") << "homepage1"
                               << "&http";
  }
  void aboutItems() {
    QFETCH(QString, name);
    QFETCH(QString, start);
    TForm1 form;
    const QString text = Action(form, qPrintable(name))->text();
    QVERIFY2(text.startsWith(start), qPrintable(text));
  }

  void homePageIsAnAddress() {
    TForm1 form;
    const QUrl url(Action(form, "homepage1")->text().mid(1), QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QVERIFY(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    QVERIFY(!url.host().isEmpty());
  }

  // The about items are for reading: in the middle of a game they change
  // nothing.
  void aboutItemsDoNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("author") << "author1";
    QTest::newRow("email") << "email1";
    QTest::newRow("version") << "Created199809171";
    QTest::newRow("home page") << "homepage1";
  }
  void aboutItemsDoNothing() {
    QFETCH(QString, name);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Action(form, "playerfirst1")->trigger();
    ClickCell(form, 5);
    const QString board = BoardText(form);
    const QString status = Status(form)->text();
    Action(form, qPrintable(name))->trigger();
    QCOMPARE(BoardText(form), board);
    QCOMPARE(CaptionText(form), board);
    QCOMPARE(Status(form)->text(), status);
    QVERIFY(Cell(form, 1)->isVisible());
  }
};

QTEST_MAIN(FormLayoutTest)
#include "FormLayoutTest.moc"
