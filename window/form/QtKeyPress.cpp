#include "QtKeyPress.h"

#include <utility>

namespace {

// The key as the game knows it: the game's code for the keys that type
// nothing, else the one character the key typed, whatever the layout needed
// for it; 0 for none (a dead key, a control character, an input method's
// text of several).
char32_t GameKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return GameKey::Return;
    case Qt::Key_Left: return GameKey::Left;
    case Qt::Key_Right: return GameKey::Right;
    case Qt::Key_Up: return GameKey::Up;
    case Qt::Key_Down: return GameKey::Down;
    case Qt::Key_Home: return GameKey::Home;
    case Qt::Key_End: return GameKey::End;
    default: break;
  }
  const QList<uint> typed = event.text().toUcs4();
  return typed.size() == 1 && QChar::isPrint(typed.front()) ? static_cast<char32_t>(typed.front())
                                                            : 0;
}

unsigned GameModifiersOf(Qt::KeyboardModifiers modifiers) {
  static constexpr std::pair<Qt::KeyboardModifier, unsigned> bits[] = {
      {Qt::ShiftModifier, GameKey::Shift},
      {Qt::ControlModifier, GameKey::Control},
      {Qt::AltModifier, GameKey::Alt},
      {Qt::MetaModifier, GameKey::Meta},
      {Qt::KeypadModifier, GameKey::Keypad},
      {Qt::GroupSwitchModifier, GameKey::AltGraph},  // AltGr, on X11
  };
  unsigned game = 0;
  for (const auto& [qt, bit] : bits) {
    if (modifiers.testFlag(qt)) {
      game |= bit;
    }
  }
  return game;
}

}  // namespace

KeyPress QtKeyPress(const QKeyEvent& event) {
  return {GameKeyOf(event), GameModifiersOf(event.modifiers()), event.isAutoRepeat()};
}
