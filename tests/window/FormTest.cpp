/*
 * Builds a form before each test and destroys it before the next.
 */
#include "FormTest.h"

#include <QTest>

void FormTest::initTestCase() {
  UseGameStyle();
}

void FormTest::init() {
  FailOnBrokenBinding();
  form = std::make_unique<FormWithGame>();
  QVERIFY(ShowActive(*form));
}

void FormTest::cleanup() {
  form.reset();
}
