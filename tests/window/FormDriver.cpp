/*
 * Finds the form's elements by object name and drives them with menu actions and mouse clicks,
 * then reads the result back as text. Lookups go through one function that aborts the run on a
 * missing name. The board can be read from the game or from the cell captions, so a test can
 * compare what is held with what is shown.
 */
#include "FormDriver.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <string>
#include <string_view>

#include "GameFlowSetup.h"

#include "CellLabel.h"

QObject* FindNamed(const TForm1& form, const char* name) {
  QObject* found = form.findChild<QObject*>(QLatin1String(name));
  if (found == nullptr) {
    qFatal("the form has no element named %s", name);
  }
  return found;
}

CellLabel* Cell(const TForm1& form, int i) {
  const std::string name = "Label" + std::to_string(i);
  // Null if the element exists but is of another class; only a missing name aborts.
  return qobject_cast<CellLabel*>(FindNamed(form, name.c_str()));
}

QLabel* Status(const TForm1& form) {
  return qobject_cast<QLabel*>(FindNamed(form, "Label10"));
}

QPushButton* Button(const TForm1& form, int i) {
  const std::string name = "Button" + std::to_string(i);
  return qobject_cast<QPushButton*>(FindNamed(form, name.c_str()));
}

QAction* Action(const TForm1& form, const char* name) {
  return qobject_cast<QAction*>(FindNamed(form, name));
}

void UseGameStyle() {
  QApplication::setStyle(QStringLiteral("Windows"));
}

void FailOnBrokenBinding() {
  // Qt Test drops this pattern when a test function ends, so it has to be set again for each one.
  QTest::failOnWarning(QRegularExpression(QStringLiteral("^QObject::connect")));
}

bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window) && QTest::qWaitForWindowExposed(&window);
}

void StartGame(FormWithGame& form, QStringView opening) {
  if (opening.isEmpty()) {
    Action(form, "playerfirst1")->trigger();
  } else {
    // The menu action comes first, since it starts the game whose board the given opening then
    // replaces.
    Action(form, "computerfirst1")->trigger();
    SetBoard(form, opening);
  }
}

void ClickCell(TForm1& form, int i) {
  const CellLabel* cell = Cell(form, i);
  const QPoint where = cell->mapTo(&form, cell->rect().center());
  // The event goes to the native window, not to the cell, so the centre is first mapped to form
  // coordinates. The form must have been shown, or there is no window handle.
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
}

void ClickCells(TForm1& form, QStringView cells) {
  for (QChar digit : cells) {
    // A character that is no digit gives -1, and the lookup of "Label-1" then ends the run.
    ClickCell(form, digit.digitValue());
  }
}

QString BoardText(const FormWithGame& form) {
  const GameFlow& game = form.Game();
  QString text;
  for (int i = 1; i <= 9; ++i) {
    const std::string_view mark = game.CellText(i);
    // A space in the game becomes a dot, so a board with only the centre taken by the person reads
    // "....X....".
    text += mark == " " ? QStringLiteral(".") : QString::fromUtf8(mark);
  }
  return text;
}

QString CaptionText(const TForm1& form) {
  QString text;
  for (int i = 1; i <= 9; ++i) {
    const QString caption = Cell(form, i)->text();
    if (caption == QLatin1String(" ")) {
      text += QLatin1Char('.');
    } else if (caption == QLatin1String("X") || caption == QLatin1String("0")) {
      text += caption;
    } else {
      // An empty caption also lands here, so cells that were never given a mark differ from empty
      // cells of a game, whose caption is a space.
      text += QLatin1Char('?');
    }
  }
  return text;
}

void SetBoard(FormWithGame& form, QStringView text) {
  if (!GameFlowSetup::SetBoard(form.Game(), text.toString().toStdString())) {
    qFatal("bad board in a test: %s", qPrintable(text.toString()));
  }
  form.Redraw();
}

QMap<QString, QRect> Geometries(const TForm1& form) {
  QMap<QString, QRect> geometries;
  // The search goes through all levels of children, and each geometry is relative to the widget's
  // own parent, not to the form.
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    if (!widget->objectName().isEmpty()) {
      geometries.insert(widget->objectName(), widget->geometry());
    }
  }
  return geometries;
}

void AskToMaximise(QWidget& window, MaximiseRequest how) {
  switch (how) {
    case MaximiseRequest::ShowMaximized: window.showMaximized(); break;
    case MaximiseRequest::WidgetState:
      window.setWindowState(window.windowState() | Qt::WindowMaximized);
      break;
    case MaximiseRequest::WindowState: {
      QWindow* handle = window.windowHandle();
      // The flag is toggled, so a window already maximised is asked to go back instead. The handle
      // exists only once the window has been created.
      handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
      break;
    }
  }
}

void MaximiseRequestRows() {
  QTest::addColumn<MaximiseRequest>("how");
  QTest::newRow("showMaximized") << MaximiseRequest::ShowMaximized;
  QTest::newRow("window state of the widget") << MaximiseRequest::WidgetState;
  QTest::newRow("window state of the window, as the decoration's button")
      << MaximiseRequest::WindowState;
}
