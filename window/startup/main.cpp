#include "AtSpiKeystrokeListeners.h"
#include "GameApplication.h"
#include "StartupGuard.h"
#include "TForm1.h"

int main(int argc, char* argv[]) {
  if (!StartupGuard::DisplayNamed()) {
    return StartupGuard::NoDisplay();
  }
  StartupGuard guard;  // a display platform that cannot start ends the process here
  // A screen reader's commands stay its own.
  GameApplication app(argc, argv, std::make_unique<AtSpiKeystrokeListeners>());
  guard.Release();
  QApplication::setStyle(QStringLiteral("Windows"));  // the classic, unthemed look
  // Lets the desktop match the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.TicTacToe"));
  GameFlow game;
  TForm1 form(game);
  form.show();
  return QApplication::exec();
}
