#pragma once

#include <QMainWindow>

#include "GameFlow.h"
#include "ui_TForm1.h"

class Announcer;
class CellLabel;
class QPushButton;

// The one window. Its components come from the stored layout (TForm1.ui),
// which also binds each clickable element to the slot of the same name. The
// window shows the game its owner gives it: each handler makes one call into
// the game and then one redraw, and every key goes to the game to be told
// what it means.
class TForm1 : public QMainWindow, private Ui::TForm1 {
  Q_OBJECT

 public:
  // `game` must outlive the window.
  explicit TForm1(GameFlow& game, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // the buttons' keys
  void keyPressEvent(QKeyEvent* event) override;
  // Draws the game as it stands: the board, the status line, and what the
  // game has to say. Every handler ends with it; a holder that changed the
  // game behind the window's back calls it too.
  void ShowGame();

 private slots:
  // The layout binds each cell to a slot of its own name; all take one path.
  void Label1Click() { CellClick(1); }
  void Label2Click() { CellClick(2); }
  void Label3Click() { CellClick(3); }
  void Label4Click() { CellClick(4); }
  void Label5Click() { CellClick(5); }
  void Label6Click() { CellClick(6); }
  void Label7Click() { CellClick(7); }
  void Label8Click() { CellClick(8); }
  void Label9Click() { CellClick(9); }
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void playerfirst1Click();
  void computerfirst1Click();
  void exit1Click();

 private:
  void ApplyClassicLook();
  void ApplyClassicColours();  // from the application's palette, legible
  void CellClick(int i);
  void ShowBoard();              // the cells: shown or not, their captions and names
  CellLabel* Cell(int i) const;  // 1 <= i <= 9
  QList<QPushButton*> FocusableButtons() const;      // in the tab chain's order
  KeyPress GamePress(const QKeyEvent& event) const;  // the key, with where the focus is
  bool AnswerKey(const QKeyEvent& event);  // does what the game says; false when it passes

  GameFlow& game;
  Announcer* announcer;  // tells screen readers what the labels show
};
