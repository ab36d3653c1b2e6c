#pragma once

// Reaching and driving the game window the way a person does, for the
// window tests. Boards are 9-character text in reading order: '.' empty,
// 'X' the person, '0' the computer.

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringView>

#include "GameFlow.h"
#include "TForm1.h"

class CellLabel;
class QAction;
class QLabel;
class QPushButton;

// The window as main.cpp makes it: a form and the game it shows, which the
// tests read and set positions on through its face. The game comes first, as
// it must outlive the form.
struct GameHolder {
  GameFlow held;
};
class FormWithGame : private GameHolder, public TForm1 {
 public:
  FormWithGame() : TForm1(held) {}
  GameFlow& Game() { return held; }
  const GameFlow& Game() const { return held; }
  // Redraws the window from the game, after a test changed the game directly.
  void Redraw() { ShowGame(); }
};

// The named child of the form; a missing one ends the run, since every test
// after it would only report the same renamed element.
QObject* FindNamed(const TForm1& form, const char* name);

CellLabel* Cell(const TForm1& form, int i);  // 1 <= i <= 9
QLabel* Status(const TForm1& form);
QPushButton* Button(const TForm1& form, int i);  // 1 <= i <= 3
QAction* Action(const TForm1& form, const char* name);

// The game's look depends on the style; the game sets this one at start-up.
void UseGameStyle();

// uic binds the layout's connections by name, and a name without its slot
// only warns, at run time: call from each test class's init() to fail then.
void FailOnBrokenBinding();

// Shows `window`, makes it the active window, so that keys reach its focus
// widget as on a desktop, and waits until it is on screen. False when it
// never got there.
[[nodiscard]] bool ShowActive(QWidget& window);

// Starts a game from the menu: the person's when `opening` is empty, else
// the computer's with `opening` on the board in place of the random one.
void StartGame(FormWithGame& form, QStringView opening);

// Clicks the window where cell i lies, so that hit testing picks the widget
// as for a real mouse: while the cell is hidden the click misses it.
void ClickCell(TForm1& form, int i);
// Clicks the cells named by the digits of `cells`, one after another.
void ClickCells(TForm1& form, QStringView cells);

// The game's board, whether shown or not.
QString BoardText(const FormWithGame& form);
// The captions of the nine cells as board text; a caption that is not " ",
// "X" or "0" shows as '?'.
QString CaptionText(const TForm1& form);
// Puts a position on the game's board (GameFlowSetup) and redraws the
// window. `text` must be a valid board.
void SetBoard(FormWithGame& form, QStringView text);

// Geometry of every named widget on the form, by object name.
QMap<QString, QRect> Geometries(const TForm1& form);

// The ways a window is asked to maximise. WindowState is how Qt's own window
// decoration on Wayland answers its maximise button: it bypasses the widget.
enum class MaximiseRequest { ShowMaximized, WidgetState, WindowState };
void AskToMaximise(QWidget& window, MaximiseRequest how);
// A test's data: the column "how", a row for each way.
void MaximiseRequestRows();
