// The sanitizers' check of their own suppressions: the form is shown on
// Weston, and while it paints, something is allocated and never freed, as a
// leak in the game's drawing would be. The test that runs this passes only
// when LeakSanitizer reports exactly that allocation: the platform's leaks
// that the suppressions set aside must not take the game's with them.

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <array>

#include "FormDriver.h"

namespace {

// An odd size, so that the report's total names this allocation alone.
using Planted = std::array<char, 4321>;

class LeakWhilePainting : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !leaked) {
      leaked = true;
      volatile Planted* lost = new Planted{};
      (void)lost;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool leaked = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UseGameStyle();
  LeakWhilePainting leak;
  FormWithGame form;
  form.installEventFilter(&leak);
  form.show();
  return QTest::qWaitForWindowExposed(&form) ? 0 : 1;
}
