#include <QApplication>

#include "StartupGuard.h"
#include "TForm1.h"
#include "UnansweredKeyFilter.h"

int main(int argc, char* argv[]) {
  if (!StartupGuard::DisplayNamed()) {
    return StartupGuard::NoDisplay();
  }
  StartupGuard guard;  // a display platform that cannot start ends the process here
  QApplication app(argc, argv);
  guard.Release();
  UnansweredKeyFilter screenReaderKeys;  // a screen reader's late-answered commands stay its own
  QApplication::setStyle(QStringLiteral("Windows"));  // the classic, unthemed look
  // Lets the desktop match the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.TicTacToe"));
  TForm1 form;
  form.show();
  return QApplication::exec();
}
