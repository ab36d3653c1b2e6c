#include "FormTest.h"

#include <QTest>

#include "FormDriver.h"

void FormTest::initTestCase() {
  UseGameStyle();
}

void FormTest::init() {
  FailOnBrokenBinding();
  form = std::make_unique<TForm1>();
  QVERIFY(ShowActive(*form));
}

void FormTest::cleanup() {
  form.reset();
}
