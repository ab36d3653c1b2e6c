#include "GameAccessibility.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "Announcer.h"

namespace {

class CellAccessible : public QAccessibleWidget {
 public:
  explicit CellAccessible(QWidget* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

  // Any shown cell can take the focus, though only one is in the tab chain.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = widget()->isVisible();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  // A press is a click: ignored while the cell is hidden, and by the game on
  // a taken cell or after the computer's line.
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      QMetaObject::invokeMethod(widget(), "click");
    } else {
      QAccessibleWidget::doAction(name);
    }
  }
};

// A plain label to assistive technology in every way but its role.
class StatusAccessible : public QAccessibleWidget {
 public:
  explicit StatusAccessible(QLabel* status) : QAccessibleWidget(status, QAccessible::StatusBar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<QLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(t);
  }
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<Announcer*>(widget())->Text()
                                  : QAccessibleWidget::text(t);
  }
};

// The window's widgets are known here by their class names alone: a cell
// (a widget with an invokable click()), the board (any widget) and the status
// line (a label).
QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("CellLabel")) {
    return new CellAccessible(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String("BoardPanel")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
  }
  if (className == QLatin1String("StatusLabel")) {
    return new StatusAccessible(static_cast<QLabel*>(object));
  }
  if (className == QLatin1String("Announcer")) {
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallGameAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&GameAccessibleFactory);
    return true;
  }();
  Q_UNUSED(installed);
}
