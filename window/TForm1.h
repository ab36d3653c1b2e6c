#pragma once

#include <QMainWindow>

#include "GameFlow.h"
#include "ui_TForm1.h"

class Announcer;
class CellLabel;

// The one window. Its components come from the stored layout (TForm1.ui),
// which also binds each clickable element to the slot of the same name; the
// game, its state and its texts come from the shared flow, whose fields
// become the form's own. Each handler makes one call into the flow and then
// one redraw.
class TForm1 : public QMainWindow, public GameFlow, private Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  QString CellText(int i) const;
  void ShowBoard();  // the cells: shown or not, their captions and names

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void Label1Click();
  void Label2Click();
  void Label3Click();
  void Label4Click();
  void Label5Click();
  void Label6Click();
  void Label7Click();
  void Label8Click();
  void Label9Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void playerfirst1Click();
  void computerfirst1Click();
  void exit1Click();

 private:
  void ApplyClassicLook();
  void CellClick(int i);
  void ShowGame();  // the board, the status line, and what the flow has to say
  CellLabel* Cell(int i) const;  // 1 <= i <= 9

  Announcer* announcer;  // tells screen readers what the labels show
};
