#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "TForm1.h"

namespace {

// Qt aborts with a toolkit message when it finds no display; say plainly what
// is missing and how to play without a desktop session instead.
bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "tictactoe: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "start it from a desktop session, or under a virtual one: xvfb-run tictactoe\n");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Windows"));  // the classic, unthemed look
  // Lets the desktop match the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.TicTacToe"));
  TForm1 form;
  form.show();
  return QApplication::exec();
}
