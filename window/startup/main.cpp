#include "GameApplication.h"
#include "StartupGuard.h"
#include "TForm1.h"

int main(int argc, char* argv[]) {
  if (!StartupGuard::DisplayNamed()) {
    return StartupGuard::NoDisplay();
  }
  StartupGuard guard;               // a display platform that cannot start ends the process here
  GameApplication app(argc, argv);  // a screen reader's commands stay its own
  guard.Release();
  QApplication::setStyle(QStringLiteral("Windows"));  // the classic, unthemed look
  // Lets the desktop match the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.TicTacToe"));
  TForm1 form;
  form.show();
  return QApplication::exec();
}
