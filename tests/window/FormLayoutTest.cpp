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
#include "FormTest.h"
#include "TForm1.h"

class FormLayoutTest : public FormTest {
  Q_OBJECT

 private slots:
  void titleIconAndFrame() {
    QCOMPARE(Form().windowTitle(),
             QStringLiteral("Tic Tac Toe by Orvand - Demo - You always have to start"));
    QVERIFY(!Form().windowIcon().isNull());
    QVERIFY(!Form().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(Form().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(Form().windowFlags().testFlag(Qt::WindowCloseButtonHint));
  }

  // Maximising is not offered, yet some frames offer it all the same (Qt's
  // own decoration on Wayland): the window goes back to the size it had.
  void maximiseRequestLeavesTheWindowAsItWas_data() { MaximiseRequestRows(); }
  void maximiseRequestLeavesTheWindowAsItWas() {
    QFETCH(MaximiseRequest, how);
    const QRect geometry = Form().geometry();
    const QMap<QString, QRect> geometries = Geometries(Form());
    AskToMaximise(Form(), how);
    QTRY_VERIFY(!Form().windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
    QVERIFY(!Form().isMaximized());
    QTRY_COMPARE(Form().geometry(), geometry);
    QCOMPARE(Geometries(Form()), geometries);
  }

  // The border stays resizable; the controls stay where they are.
  void resizingMovesNoControl_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(800, 600);
    QTest::newRow("smaller") << QSize(300, 150);
  }
  void resizingMovesNoControl() {
    QFETCH(QSize, size);
    const auto controls = [this] {
      QMap<QString, QRect> geometries = Geometries(Form());
      geometries.remove(QStringLiteral("centralwidget"));  // these two follow the window
      geometries.remove(QStringLiteral("MainMenu1"));
      return geometries;
    };
    const QMap<QString, QRect> before = controls();
    Form().resize(size);
    QTRY_COMPARE(Form().size(), size);
    QCOMPARE(controls(), before);
  }

  // The stored size is the client area; the menu bar must not eat into it.
  void clientAreaKeepsItsDesignSize() { QCOMPARE(Form().centralWidget()->size(), QSize(527, 283)); }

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
    const CellLabel* label = Cell(Form(), cell);
    QVERIFY(label->isHidden());
    QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
    // Where it lies in the window's client area, whatever holds it.
    QCOMPARE(QRect(label->mapTo(Form().centralWidget(), QPoint(0, 0)), label->size()),
             QRect(position, QSize(12, 16)));
  }

  void statusLine() {
    const QLabel* status = Status(Form());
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
    const QPushButton* pushButton = Button(Form(), button);
    QCOMPARE(pushButton->text(), caption);
    QCOMPARE(pushButton->geometry(), geometry);
    QCOMPARE(pushButton->isEnabled(), enabled);
    QVERIFY(pushButton->isVisible());
  }

  void tabOrder() {
    QCOMPARE(Button(Form(), 1)->nextInFocusChain(), Button(Form(), 2));
    QCOMPARE(Button(Form(), 2)->nextInFocusChain(), Button(Form(), 3));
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
    QObject* element = FindNamed(Form(), qPrintable(name));
    const auto* menu = qobject_cast<QMenu*>(element);
    const QString text = menu != nullptr ? menu->title() : qobject_cast<QAction*>(element)->text();
    QCOMPARE(text, caption);
  }

  void menuStructure() {
    const auto menuOf = [&](const char* name) {
      return qobject_cast<QMenu*>(FindNamed(Form(), name))->menuAction();
    };
    const auto* bar = qobject_cast<QMenuBar*>(FindNamed(Form(), "MainMenu1"));
    QCOMPARE(Form().menuBar(), bar);
    QCOMPARE(bar->actions(), (QList<QAction*>{menuOf("main1"), menuOf("about1")}));
    QCOMPARE(menuOf("main1")->menu()->actions(),
             (QList<QAction*>{menuOf("new1"), Action(Form(), "exit1")}));
    QCOMPARE(menuOf("new1")->menu()->actions(),
             (QList<QAction*>{Action(Form(), "playerfirst1"), Action(Form(), "computerfirst1")}));
    QCOMPARE(menuOf("about1")->menu()->actions(),
             (QList<QAction*>{Action(Form(), "author1"), Action(Form(), "email1"),
                              Action(Form(), "Created199809171"), Action(Form(), "homepage1")}));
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
    const QString text = Action(Form(), qPrintable(name))->text();
    QVERIFY2(text.startsWith(start), qPrintable(text));
  }

  void homePageIsAnAddress() {
    const QUrl url(Action(Form(), "homepage1")->text().mid(1), QUrl::StrictMode);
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
    Action(Form(), "playerfirst1")->trigger();
    ClickCell(Form(), 5);
    const QString board = BoardText(Form());
    const QString status = Status(Form())->text();
    Action(Form(), qPrintable(name))->trigger();
    QCOMPARE(BoardText(Form()), board);
    QCOMPARE(CaptionText(Form()), board);
    QCOMPARE(Status(Form())->text(), status);
    QVERIFY(Cell(Form(), 1)->isVisible());
  }
};

QTEST_MAIN(FormLayoutTest)
#include "FormLayoutTest.moc"
