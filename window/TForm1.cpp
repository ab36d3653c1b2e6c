#include "TForm1.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "Announcer.h"
#include "CellLabel.h"
#include "GameAccessibility.h"
#include "MaximiseGuard.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  InstallGameAccessibility();
  setupUi(this);
  announcer = new Announcer(this);
  ApplyClassicLook();

  // Minimise and close, but no maximise: the layout has a fixed design size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  installEventFilter(new MaximiseGuard(this));  // for frames that offer it all the same

  // The stored size is that of the client area; the menu bar comes on top,
  // as tall as the main window's layout will make it at that width (its
  // size hint can be a pixel short).
  const QSize client = size();
  const QSize window(client.width(), client.height() + MainMenu1->heightForWidth(client.width()));
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window,
                                  QGuiApplication::primaryScreen()->availableGeometry()));

  ShowGame();
}

void TForm1::ApplyClassicLook() {
  QFont windowFont = QApplication::font();
  windowFont.setPixelSize(13);
  setFont(windowFont);

  QPalette windowPalette = palette();
  windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
  setPalette(windowPalette);

  QFont cellFont = windowFont;
  cellFont.setBold(true);
  for (int i = 1; i <= 9; ++i) {
    CellLabel* cell = Cell(i);
    QPalette cellPalette = cell->palette();
    cellPalette.setColor(QPalette::Window, cellPalette.color(QPalette::Dark));
    cellPalette.setColor(QPalette::WindowText, Qt::white);
    cell->setPalette(cellPalette);
    cell->setFont(cellFont);
  }
}

CellLabel* TForm1::Cell(int i) const {
  const std::array<CellLabel*, 9> cells{Label1, Label2, Label3, Label4, Label5,
                                        Label6, Label7, Label8, Label9};
  return cells.at(static_cast<std::size_t>(i - 1));
}

QString TForm1::CellText(int i) const {
  return QString::fromUtf8(GameFlow::CellText(i));
}

void TForm1::ShowBoard() {
  for (int i = 1; i <= 9; ++i) {
    CellLabel* cell = Cell(i);
    // Until the first game the hidden cells have no caption at all.
    cell->setVisible(GridShown());
    if (GridShown()) {
      cell->setText(CellText(i));
    }
    const QString name = QString::fromStdString(CellName(i));
    // Qt tells assistive technology of every name set, changed or not.
    if (cell->accessibleName() != name) {
      cell->setAccessibleName(name);
    }
  }
}

void TForm1::ShowGame() {
  ShowBoard();
  Label10->setText(QString::fromUtf8(Status()));
  Label10->adjustSize();  // the longest count text must not be clipped
  if (!Announcement().empty()) {
    announcer->Announce(QString::fromUtf8(Announcement()));
  }
}

void TForm1::CellClick(int i) {
  if (PlayCell(i)) {
    ShowGame();
  }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Digits 1 to 9 play the cell of that number, as the cells are numbered.
  const int key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // Qt's codes of the digit keys are their characters.
  if (const int cell = GameFlow::CellForKey(static_cast<char32_t>(key)); plain && cell != 0) {
    Cell(cell)->click();  // as a click: nothing while the grid is hidden
    return;
  }
  // Return presses the focused button, as on the classic desktop; Qt's
  // buttons take it only in dialogs, and pass it on here.
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && button != nullptr &&
      button->isEnabled() && !event->isAutoRepeat()) {
    button->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TForm1::Label1Click() {
  CellClick(1);
}
void TForm1::Label2Click() {
  CellClick(2);
}
void TForm1::Label3Click() {
  CellClick(3);
}
void TForm1::Label4Click() {
  CellClick(4);
}
void TForm1::Label5Click() {
  CellClick(5);
}
void TForm1::Label6Click() {
  CellClick(6);
}
void TForm1::Label7Click() {
  CellClick(7);
}
void TForm1::Label8Click() {
  CellClick(8);
}
void TForm1::Label9Click() {
  CellClick(9);
}

void TForm1::Button1Click() {
  PlayerFirst();
  ShowGame();
}

void TForm1::playerfirst1Click() {
  Button1Click();
}

// Bound but never fired while Button2 stays disabled; the menu reaches the
// computer-first game.
void TForm1::Button2Click() {
  ComputerFirst();
  ShowGame();
}

void TForm1::computerfirst1Click() {
  Button2Click();
}

void TForm1::Button3Click() {
  QCoreApplication::quit();
}

void TForm1::exit1Click() {
  QCoreApplication::quit();
}
