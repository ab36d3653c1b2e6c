/*
 * Replaces a key press that typed no Latin letter with a second press carrying the letter of the
 * key's place. The filter meets that second press too, but its text is Latin, so
 * PhysicalMenuLetter() gives 0 and it goes on to Qt instead of looping.
 */
#include "PhysicalMenuKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <string_view>

namespace {

// The letter keys by X keycode, row by row, as a US keyboard labels them.
char LetterOfKeycode(quint32 keycode) {
  static constexpr struct {
    quint32 first;
    std::string_view letters;
  } rows[] = {{24, "qwertyuiop"}, {38, "asdfghjkl"}, {52, "zxcvbnm"}};
  for (const auto& [first, letters] : rows) {
    // Keycode 58 falls in the third row: 58 - 52 = 6, 'm'. Testing `first` before subtracting
    // keeps the unsigned difference from wrapping.
    if (keycode >= first && keycode - first < letters.size()) {
      return letters[keycode - first];
    }
  }
  return 0;
}

bool IsLatinLetter(const QString& text) {
  // Code points, so a surrogate pair counts as one; empty text is no letter and leaves the keycode
  // to decide.
  const QList<uint> typed = text.toUcs4();
  return typed.size() == 1 && QChar::isLetter(typed.front()) &&
         QChar::script(typed.front()) == QChar::Script_Latin;
}

}  // namespace

char PhysicalMenuLetter(const QKeyEvent& event) {
  return IsLatinLetter(event.text()) ? 0 : LetterOfKeycode(event.nativeScanCode());
}

PhysicalMenuKeys::PhysicalMenuKeys(QMenuBar* bar) : QObject(bar), bar(bar) {
  bar->window()->installEventFilter(this);
  bar->installEventFilter(this);
  // Finds only the menus that exist now, so the bar must be filled first.
  for (QMenu* menu : bar->findChildren<QMenu*>()) {
    menu->installEventFilter(this);
  }
}

bool PhysicalMenuKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // Control and Super make a key some other shortcut's; in the window, only
  // Alt and a key are the menu bar's.
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) {
    return false;
  }
  if (watched == bar->window() && !(modifiers & Qt::AltModifier)) {
    return false;
  }
  const char letter = PhysicalMenuLetter(key);
  if (letter == 0) {
    return false;
  }
  QObject* target = watched == bar->window() ? bar : watched;
  QKeyEvent latin(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), modifiers, key.nativeScanCode(),
                  key.nativeVirtualKey(), key.nativeModifiers(), QString(QLatin1Char(letter)),
                  key.isAutoRepeat());
  // Delivered before the call returns, so the event can live on the stack.
  QApplication::sendEvent(target, &latin);
  return true;
}
