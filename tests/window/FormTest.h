#pragma once

#include <QObject>
#include <memory>

#include "FormDriver.h"

// What every window test class shares: the game's style, a check of the
// layout's bindings, and a fresh form, shown and active as the game starts,
// for each test function and each row of its data. A test class derives
// from this one; one that needs more set-up calls these slots from its own.
class FormTest : public QObject {
  Q_OBJECT

 protected:
  FormWithGame& Form() { return *form; }

 protected slots:
  void initTestCase();
  void init();
  void cleanup();

 private:
  std::unique_ptr<FormWithGame> form;
};
