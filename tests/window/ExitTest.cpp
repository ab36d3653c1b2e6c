// Every way out ends the event loop, and with a clean status.

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "FormDriver.h"
#include "TForm1.h"

class ExitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseGameStyle(); }
  void init() { FailOnBrokenBinding(); }

  void endsTheEventLoop_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("exit button") << "Button3";
    QTest::newRow("return on the exit button") << "return";
    QTest::newRow("exit menu item") << "exit1";
    QTest::newRow("window closed") << "close";
  }
  void endsTheEventLoop() {
    QFETCH(QString, way);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // In the middle of a game, so that nothing waits for a quiet moment.
    Action(form, "playerfirst1")->trigger();
    ClickCell(form, 5);
    QTimer::singleShot(0, &form, [&form, way] {
      if (way == QLatin1String("Button3")) {
        QTest::mouseClick(Button(form, 3), Qt::LeftButton);
      } else if (way == QLatin1String("return")) {
        Button(form, 3)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Button(form, 3), Qt::Key_Return);
      } else if (way == QLatin1String("exit1")) {
        Action(form, "exit1")->trigger();
      } else {
        form.close();
      }
    });
    QCOMPARE(QApplication::exec(), 0);
  }
};

QTEST_MAIN(ExitTest)
#include "ExitTest.moc"
