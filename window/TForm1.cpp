#include "TForm1.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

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

  Label10->adjustSize();  // the status line always fits its text
  for (int i = 1; i <= 9; ++i) {
    NameCell(i);  // the cells keep no caption until the first game
  }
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
  switch (Board.Cells[i]) {
    case EmptyCell: return QStringLiteral(" ");
    case PlayerMark: return QStringLiteral("X");
    case ComputerMark: return QStringLiteral("0");
    default: return QString();
  }
}

void TForm1::ShowBoard() {
  for (int i = 1; i <= 9; ++i) {
    Cell(i)->setText(CellText(i));
    NameCell(i);
  }
}

// A screen reader hears the cell's number and what is in it; a lone "X" or a
// space would say neither.
void TForm1::NameCell(int i) {
  const QString content = Board.Cells[i] == EmptyCell ? tr("empty") : CellText(i);
  const QString name = tr("cell %1: %2").arg(i).arg(content);
  // Qt tells assistive technology of every name set, changed or not.
  if (Cell(i)->accessibleName() != name) {
    Cell(i)->setAccessibleName(name);
  }
}

void TForm1::SetStatus(const QString& text) {
  Label10->setText(text);
  Label10->adjustSize();  // the longest count text must not be clipped
}

void TForm1::NewGame() {
  ResetGame();
  for (int i = 1; i <= 9; ++i) {
    Cell(i)->setVisible(true);
  }
}

void TForm1::ComputerOpens() {
  RandomOpening();
  ShowBoard();
}

void TForm1::ComputerMove() {
  const TurnOutcome outcome = ComputerTurn();
  ShowBoard();
  QString status;
  switch (outcome) {
    case TurnOutcome::PlayerLine: status = QStringLiteral("you win"); break;
    case TurnOutcome::PlayerFilled: status = QStringLiteral("no win"); break;
    case TurnOutcome::Moved:
      status = QStringLiteral("COMPUTER moves after %1 combinations").arg(Combinations);
      break;
    case TurnOutcome::ComputerLine: status = QStringLiteral("computer wins"); break;
    case TurnOutcome::ComputerFilled: status = QStringLiteral("NO WIN"); break;
    case TurnOutcome::NoMove: return;  // the computer did not move, so there is nothing to report
  }
  SetStatus(status);
  if (outcome == TurnOutcome::PlayerLine || outcome == TurnOutcome::PlayerFilled) {
    announcer->Announce(status);
  } else {
    AnnounceComputerMove(Move, status);
  }
}

void TForm1::AnnounceComputerMove(int cell, const QString& status) {
  announcer->Announce(tr("computer plays cell %1, %2").arg(cell).arg(status));
}

void TForm1::CellClick(int i) {
  if (!GameOver && PlacePlayerMark(i)) {
    ComputerMove();
  }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Digits 1 to 9 play the cell of that number, as the cells are numbered.
  const int key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && key >= Qt::Key_1 && key <= Qt::Key_9) {
    Cell(key - Qt::Key_0)->click();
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
  NewGame();
  ShowBoard();
  SetStatus(QStringLiteral("let's play"));
  announcer->Announce(Label10->text());
}

void TForm1::playerfirst1Click() {
  Button1Click();
}

// Bound but never fired while Button2 stays disabled; the menu reaches the
// computer-first game.
void TForm1::Button2Click() {
  NewGame();
  ComputerOpens();
  SetStatus(QStringLiteral("let's play"));
  const auto* opening = std::find(Board.Cells.bytes.begin(), Board.Cells.bytes.end(), ComputerMark);
  AnnounceComputerMove(static_cast<int>(opening - Board.Cells.bytes.begin()) + 1, Label10->text());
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
