#include "GameAccessibility.h"

#include <QAccessibleWidget>

#include "Announcer.h"
#include "BoardPanel.h"
#include "CellLabel.h"
#include "StatusLabel.h"

namespace {

class CellAccessible : public QAccessibleWidget {
 public:
  explicit CellAccessible(CellLabel* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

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
      static_cast<CellLabel*>(widget())->click();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }
};

// A plain label to assistive technology in every way but its role.
class StatusAccessible : public QAccessibleWidget {
 public:
  explicit StatusAccessible(StatusLabel* status)
      : QAccessibleWidget(status, QAccessible::StatusBar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<StatusLabel*>(widget())->text();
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

QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("CellLabel")) {
    return new CellAccessible(static_cast<CellLabel*>(object));
  }
  if (className == QLatin1String("BoardPanel")) {
    return new QAccessibleWidget(static_cast<BoardPanel*>(object), QAccessible::Grouping);
  }
  if (className == QLatin1String("StatusLabel")) {
    return new StatusAccessible(static_cast<StatusLabel*>(object));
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
