#include "TForm1.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <array>

#include "Announcer.h"
#include "CellLabel.h"
#include "ClassicPalette.h"
#include "GameAccessibility.h"
#include "MaximiseGuard.h"
#include "PhysicalMenuKeys.h"
#include "QtKeyPress.h"

TForm1::TForm1(GameFlow& game, QWidget* parent) : QMainWindow(parent), game(game) {
  InstallGameAccessibility();
  setupUi(this);
  // The about menu names the version this build was made as.
  Created199809171->setText(Created199809171->text().arg(QStringLiteral(TICTACTOE_VERSION)));
  // Assistive technology reads the window's children in the order they were
  // made, and the layout makes the menu bar last: it goes first, as it
  // stands on screen. Only the order changes, since nothing overlaps it.
  MainMenu1->lower();
  announcer = new Announcer(this);
  new PhysicalMenuKeys(MainMenu1);
  // A push button moves the focus along the tab chain on an arrow key
  // before the window sees the key: the game says what keys do there.
  for (QPushButton* button : {Button1, Button2, Button3}) {
    button->installEventFilter(this);
  }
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

  QFont cellFont = windowFont;
  cellFont.setBold(true);
  for (int i = 1; i <= 9; ++i) {
    Cell(i)->setFont(cellFont);
  }
  ApplyClassicColours();
}

// From the application's palette rather than the window's own, which holds
// the colours this derived from the palette before.
void TForm1::ApplyClassicColours() {
  const QPalette desktop = QApplication::palette(this);
  const QPalette windowPalette = ClassicPalette::ForWindow(desktop);
  setPalette(windowPalette);
  // A menu pops up as a window of its own, which takes no palette from its
  // parent.
  for (QMenu* menu : findChildren<QMenu*>()) {
    menu->setPalette(windowPalette);
  }
  const QPalette cellPalette = ClassicPalette::ForCells(desktop);
  for (int i = 1; i <= 9; ++i) {
    Cell(i)->setPalette(cellPalette);
  }
}

bool TForm1::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  // The desktop's colour scheme changed, or someone set the application's
  // palette: the roles this window took its colours from have changed too.
  if (event->type() == QEvent::ApplicationPaletteChange) {
    ApplyClassicColours();
  }
  return handled;
}

CellLabel* TForm1::Cell(int i) const {
  const std::array<CellLabel*, 9> cells{Label1, Label2, Label3, Label4, Label5,
                                        Label6, Label7, Label8, Label9};
  return cells.at(static_cast<std::size_t>(i - 1));
}

void TForm1::ShowBoard() {
  for (int i = 1; i <= 9; ++i) {
    CellLabel* cell = Cell(i);
    // Until the first game the hidden cells have no caption at all.
    cell->setVisible(game.GridShown());
    if (game.GridShown()) {
      cell->setText(QString::fromUtf8(game.CellText(i)));
    }
    const QString name = QString::fromStdString(game.CellName(i));
    // Qt tells assistive technology of every name set, changed or not.
    if (cell->accessibleName() != name) {
      cell->setAccessibleName(name);
    }
  }
}

void TForm1::ShowGame() {
  ShowBoard();
  Label10->setText(QString::fromUtf8(game.Status()));
  Label10->adjustSize();  // the longest count text must not be clipped
  if (!game.Announcement().empty()) {
    announcer->Announce(QString::fromUtf8(game.Announcement()));
  }
}

void TForm1::CellClick(int i) {
  game.PlayCell(i);
  ShowGame();
}

QList<QPushButton*> TForm1::FocusableButtons() const {
  QList<QPushButton*> buttons;
  for (QPushButton* button : {Button1, Button2, Button3}) {
    if (button->isEnabled() && button->isVisible()) {
      buttons.append(button);
    }
  }
  return buttons;
}

KeyPress TForm1::GamePress(const QKeyEvent& event) const {
  KeyPress press = QtKeyPress(event);
  const QWidget* focused = focusWidget();
  if (qobject_cast<const QPushButton*>(focused) != nullptr) {
    const QList<QPushButton*> buttons = FocusableButtons();
    press.focus = KeyFocus::Button;
    press.button = static_cast<int>(buttons.indexOf(focused)) + 1;
    press.buttons = static_cast<int>(buttons.size());
  }
  for (int i = 1; i <= 9; ++i) {
    if (focused == Cell(i)) {
      press.focus = KeyFocus::Cell;
      press.cell = i;
    }
  }
  return press;
}

bool TForm1::AnswerKey(const QKeyEvent& event) {
  const KeyAnswer answer = game.Key(GamePress(event));
  switch (answer.kind) {
    case KeyAnswer::Kind::Pass: return false;
    case KeyAnswer::Kind::Taken: ShowGame(); break;
    case KeyAnswer::Kind::FocusCell: Cell(answer.cell)->setFocus(Qt::TabFocusReason); break;
    case KeyAnswer::Kind::FocusButton:
      FocusableButtons().at(answer.button - 1)->setFocus(Qt::TabFocusReason);
      break;
    case KeyAnswer::Kind::Press:
      // Qt's buttons take Return only in dialogs.
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
      }
      break;
  }
  return true;
}

// A focused button's keys go to the game before the button: what the game
// passes, the button has (Space presses it), and what the button leaves
// comes on to keyPressEvent(), which asks again and hears the same.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == focusWidget()) {
    return AnswerKey(static_cast<const QKeyEvent&>(*event));
  }
  return QMainWindow::eventFilter(watched, event);
}

// Every key the focused widget leaves comes here: the cells and the board
// take none, and Qt moves the focus on Tab before any of them.
void TForm1::keyPressEvent(QKeyEvent* event) {
  if (!AnswerKey(*event)) {
    QMainWindow::keyPressEvent(event);
  }
}

void TForm1::Button1Click() {
  game.PlayerFirst();
  ShowGame();
}

void TForm1::playerfirst1Click() {
  Button1Click();
}

// Bound but never fired while Button2 stays disabled; the menu reaches the
// computer-first game.
void TForm1::Button2Click() {
  game.ComputerFirst();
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
