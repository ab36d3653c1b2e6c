// The window as it first appears: title, frame, the stored layout of cells,
// status line, buttons and menu, before anyone plays. Where each element
// lies, and which menu holds which item, is read from the stored layout
// itself (TForm1.ui), which the window must show as it stands.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <QXmlStreamReader>

#include "CellLabel.h"
#include "FormDriver.h"
#include "FormTest.h"
#include "TForm1.h"

namespace {

// What the stored layout says of its elements: each widget's geometry in its
// parent, and each menu's items, by object name.
struct StoredLayout {
  QRect form;                              // the main window's
  QMap<QString, QRect> geometries;         // of the widgets that have one
  QMap<QString, QStringList> menuActions;  // menu bar or menu: its items' names

  static StoredLayout Read() {
    QFile file(QStringLiteral(TICTACTOE_FORM_UI));
    if (!file.open(QIODevice::ReadOnly)) {
      qFatal("cannot read %s", TICTACTOE_FORM_UI);
    }
    StoredLayout layout;
    QXmlStreamReader xml(&file);
    QStringList widgets;  // the widgets open around the reader, innermost last
    QString property;     // the property being read
    while (!xml.atEnd()) {
      xml.readNext();
      const QStringView tag = xml.name();
      if (xml.isStartElement()) {
        if (tag == u"widget") {
          widgets.append(xml.attributes().value(QLatin1String("name")).toString());
        } else if (tag == u"property") {
          property = xml.attributes().value(QLatin1String("name")).toString();
        } else if (tag == u"addaction" && !widgets.isEmpty()) {
          layout.menuActions[widgets.back()].append(
              xml.attributes().value(QLatin1String("name")).toString());
        } else if (tag == u"rect" && property == QLatin1String("geometry") && !widgets.isEmpty()) {
          const QRect rect = ReadRect(xml);
          if (widgets.size() == 1) {
            layout.form = rect;
          } else {
            layout.geometries.insert(widgets.back(), rect);
          }
        }
      } else if (xml.isEndElement()) {
        if (tag == u"widget") {
          widgets.removeLast();
        } else if (tag == u"property") {
          property.clear();
        }
      }
    }
    if (xml.hasError()) {
      qFatal("%s: %s", TICTACTOE_FORM_UI, qPrintable(xml.errorString()));
    }
    return layout;
  }

 private:
  static QRect ReadRect(QXmlStreamReader& xml) {
    QMap<QString, int> values;
    while (xml.readNextStartElement()) {
      values.insert(xml.name().toString(), xml.readElementText().toInt());
    }
    return {values.value(QStringLiteral("x")), values.value(QStringLiteral("y")),
            values.value(QStringLiteral("width")), values.value(QStringLiteral("height"))};
  }
};

const StoredLayout& Stored() {
  static const StoredLayout layout = StoredLayout::Read();
  return layout;
}

}  // namespace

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

  // The window opens in the middle of the screen's free area.
  void opensCentred() {
    const QRect screen = Form().screen()->availableGeometry();
    const QPoint offset = Form().geometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1 pixels right and %2 down of the centre")
                            .arg(offset.x())
                            .arg(offset.y())));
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
  void clientAreaKeepsItsDesignSize() {
    QCOMPARE(Form().centralWidget()->size(), Stored().form.size());
  }

  // Every element lies where the stored layout puts it in its parent. The
  // status line sizes itself to its text, from where it is put.
  void elementsWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("stored");
    QVERIFY(Stored().geometries.size() > 9);  // the layout was read at all
    for (auto it = Stored().geometries.cbegin(); it != Stored().geometries.cend(); ++it) {
      QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }
  }
  void elementsWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, stored);
    const auto* widget = qobject_cast<QWidget*>(FindNamed(Form(), qPrintable(name)));
    QVERIFY(widget != nullptr);
    if (widget == Status(Form())) {
      QCOMPARE(widget->pos(), stored.topLeft());
    } else {
      QCOMPARE(widget->geometry(), stored);
    }
  }

  void cellsBeforeFirstGame_data() {
    QTest::addColumn<int>("cell");
    for (int i = 1; i <= 9; ++i) {
      QTest::addRow("cell %d", i) << i;
    }
  }
  void cellsBeforeFirstGame() {
    QFETCH(int, cell);
    const CellLabel* label = Cell(Form(), cell);
    QVERIFY(label->isHidden());
    QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
  }

  void statusLine() {
    const QLabel* status = Status(Form());
    QCOMPARE(status->text(), QStringLiteral("let's play tic tac toe"));
    QVERIFY(status->isVisible());
    QCOMPARE_GE(status->width(), status->sizeHint().width());
  }

  void buttons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Button1") << 1 << "new game - player first" << true;
    // The computer-first game is reached from the menu only.
    QTest::newRow("Button2") << 2 << "new game - computer first" << false;
    QTest::newRow("Button3") << 3 << "exit" << true;
  }
  void buttons() {
    QFETCH(int, button);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    const QPushButton* pushButton = Button(Form(), button);
    QCOMPARE(pushButton->text(), caption);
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

  // The menu bar and each menu hold the items the stored layout gives them,
  // in its order.
  void menuStructure_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QVERIFY(Stored().menuActions.contains(QStringLiteral("MainMenu1")));
    for (auto it = Stored().menuActions.cbegin(); it != Stored().menuActions.cend(); ++it) {
      QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }
  }
  void menuStructure() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    QObject* holder = FindNamed(Form(), qPrintable(menu));
    const auto* bar = qobject_cast<QMenuBar*>(holder);
    if (bar != nullptr) {
      QCOMPARE(Form().menuBar(), bar);
    }
    const QList<QAction*> actions =
        bar != nullptr ? bar->actions() : qobject_cast<QMenu*>(holder)->actions();
    QStringList shown;
    for (const QAction* action : actions) {
      // A submenu's item is its menu's action, which has no name of its own.
      shown.append(action->menu() != nullptr ? action->menu()->objectName() : action->objectName());
    }
    QCOMPARE(shown, items);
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
