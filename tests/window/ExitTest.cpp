// Every way out ends the event loop, and with a clean status.

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "FormDriver.h"
#include "FormTest.h"
#include "TForm1.h"

class ExitTest : public FormTest {
  Q_OBJECT

 private slots:
  void endsTheEventLoop_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("exit button") << "Button3";
    QTest::newRow("return on the exit button") << "return";
    QTest::newRow("exit menu item") << "exit1";
    QTest::newRow("window closed") << "close";
  }
  void endsTheEventLoop() {
    QFETCH(QString, way);
    // In the middle of a game, so that nothing waits for a quiet moment.
    Action(Form(), "playerfirst1")->trigger();
    ClickCell(Form(), 5);
    QTimer::singleShot(0, &Form(), [this, way] {
      if (way == QLatin1String("Button3")) {
        QTest::mouseClick(Button(Form(), 3), Qt::LeftButton);
      } else if (way == QLatin1String("return")) {
        Button(Form(), 3)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Button(Form(), 3), Qt::Key_Return);
      } else if (way == QLatin1String("exit1")) {
        Action(Form(), "exit1")->trigger();
      } else {
        Form().close();
      }
    });
    QCOMPARE(QApplication::exec(), 0);
  }
};

QTEST_MAIN(ExitTest)
#include "ExitTest.moc"
