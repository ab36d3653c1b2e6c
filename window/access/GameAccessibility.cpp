#include "GameAccessibility.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "Announcer.h"

namespace {

constexpr int kBoardSide = 3;

// A cell of the board's table: its row and column come from its place among
// the board's cells, which are in reading order. It keeps the push button's
// Press action, so that it plays as a click does.
class CellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
 public:
  explicit CellAccessible(QWidget* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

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

  int rowIndex() const override { return Index() / kBoardSide; }
  int columnIndex() const override { return Index() % kBoardSide; }
  int rowExtent() const override { return 1; }
  int columnExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }
  // The board has no headers and nothing to select: a cell is played, not chosen.
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }

 private:
  int Index() const {
    QAccessibleInterface* board = parent();
    return board != nullptr ? board->indexOfChild(this) : -1;
  }
};

// The board: a table of three rows of three cells, so that a screen reader
// can say where a cell stands. Its children are the cells in reading order.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardAccessible(QWidget* board) : QAccessibleWidget(board, QAccessible::Table) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) {
      return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

  int rowCount() const override { return kBoardSide; }
  int columnCount() const override { return kBoardSide; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kBoardSide || column < 0 || column >= kBoardSide) {
      return nullptr;
    }
    return child(row * kBoardSide + column);
  }

  // No caption, headers or selection: the name says what the table is.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}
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
// (a widget with an invokable click()), the board (a widget whose children
// are the nine cells in reading order) and the status line (a label).
QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("CellLabel")) {
    return new CellAccessible(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String("BoardPanel")) {
    return new BoardAccessible(static_cast<QWidget*>(object));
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
