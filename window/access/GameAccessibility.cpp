#include "GameAccessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <array>

#include "Announcer.h"

namespace {

constexpr int kBoardSide = 3;
constexpr int kCells = kBoardSide * kBoardSide;

QAccessibleInterface* Face(QWidget* widget) {
  return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// A push button that plays the cell; it takes the focus. Its parent is its
// place in the board's table.
class CellAccessible : public QAccessibleWidget {
 public:
  explicit CellAccessible(QWidget* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

  QAccessibleInterface* parent() const override;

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

// A cell's place in the board's table, which holds the cell's button. A
// screen reader says the row and the column of the place it enters as the
// focus moves on to the button inside, as it does on a web page's grid. The
// place bears the button's name and plays it when pressed, for those who
// read the table without moving the focus.
class CellPlace : public QAccessibleInterface,
                  public QAccessibleTableCellInterface,
                  public QAccessibleActionInterface {
 public:
  CellPlace(QWidget* board, QWidget* cell, int index) : board(board), cell(cell), index(index) {}

  bool isValid() const override { return board != nullptr && cell != nullptr; }
  QObject* object() const override { return nullptr; }  // the button is the cell's widget
  QWindow* window() const override {
    QAccessibleInterface* button = Face(cell);
    return button != nullptr ? button->window() : nullptr;
  }

  QAccessibleInterface* parent() const override { return Face(board); }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int i) const override { return i == 0 ? Face(cell) : nullptr; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == cell ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return rect().contains(x, y) ? Face(cell) : nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    QAccessibleInterface* button = Face(cell);
    return t == QAccessible::Name && button != nullptr ? button->text(t) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QAccessibleInterface* button = Face(cell);
    return button != nullptr ? button->rect() : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  // Shown as the button is; the button takes the focus, not its place.
  QAccessible::State state() const override {
    QAccessibleInterface* button = Face(cell);
    QAccessible::State state = button != nullptr ? button->state() : QAccessible::State();
    state.focusable = false;
    state.focused = false;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (t == QAccessible::ActionInterface) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }

  int rowIndex() const override { return index / kBoardSide; }
  int columnIndex() const override { return index % kBoardSide; }
  int rowExtent() const override { return 1; }
  int columnExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return Face(board); }
  // The board has no headers and nothing to select: a cell is played, not chosen.
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && cell != nullptr) {
      QMetaObject::invokeMethod(cell, "click");
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QWidget> board;
  QPointer<QWidget> cell;
  int index;  // in reading order, from 0
};

// The board: a table of three rows of three cells, so that a screen reader
// can say where a cell stands. Its children are the cells' places, in
// reading order.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardAccessible(QWidget* board) : QAccessibleWidget(board, QAccessible::Table) {}

  // The places belong to Qt's registry of interfaces, until the board goes.
  ~BoardAccessible() override {
    for (const QAccessible::Id id : places) {
      if (id != 0) {
        QAccessible::deleteAccessibleInterface(id);
      }
    }
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) {
      return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

  int childCount() const override { return static_cast<int>(Cells().size()); }
  QAccessibleInterface* child(int index) const override { return Place(index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < kCells; ++i) {
      if (places.at(static_cast<std::size_t>(i)) != 0 && Place(i) == child) {
        return i;
      }
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (Place(i)->rect().contains(x, y)) {
        return Place(i);
      }
    }
    return nullptr;
  }

  // The place of `cell`, a child of the board; null for any other widget.
  QAccessibleInterface* PlaceOf(const QWidget* cell) const {
    return Place(static_cast<int>(Cells().indexOf(cell)));
  }

  int rowCount() const override { return kBoardSide; }
  int columnCount() const override { return kBoardSide; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kBoardSide || column < 0 || column >= kBoardSide) {
      return nullptr;
    }
    return Place(row * kBoardSide + column);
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

 private:
  // The board's cells, which are its child widgets, in reading order.
  QList<QWidget*> Cells() const {
    return widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).mid(0, kCells);
  }

  QAccessibleInterface* Place(int index) const {
    const QList<QWidget*> cells = Cells();
    if (index < 0 || index >= cells.size()) {
      return nullptr;
    }
    QAccessible::Id& id = places.at(static_cast<std::size_t>(index));
    if (id == 0) {
      id = QAccessible::registerAccessibleInterface(
          new CellPlace(widget(), cells.at(index), index));
    }
    return QAccessible::accessibleInterface(id);
  }

  mutable std::array<QAccessible::Id, kCells> places{};
};

QAccessibleInterface* CellAccessible::parent() const {
  auto* board = dynamic_cast<BoardAccessible*>(QAccessibleWidget::parent());
  QAccessibleInterface* place = board != nullptr ? board->PlaceOf(widget()) : nullptr;
  return place != nullptr ? place : QAccessibleWidget::parent();
}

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
