#pragma once

#include <QObject>

class QKeyEvent;
class QMenuBar;

// The menus by the keys of their letters where the keyboard layout types no
// Latin letter there (Cyrillic, Greek, Arabic, Hebrew, Devanagari): Qt
// matches a mnemonic against the character typed, and the M key types "ь"
// under Russian, so without this Alt and the M key open nothing unless a
// Latin layout is loaded beside it. Such a key is passed on as the Latin
// letter of its place on a US keyboard: Alt and it to the menu bar, it alone
// to an open menu. A key that types a Latin letter stays Qt's, so the letter
// typed decides (AZERTY's "a" is where US has Q).
class PhysicalMenuKeys : public QObject {
 public:
  // Watches the bar's window, the bar and each of its menus; `bar` owns this.
  explicit PhysicalMenuKeys(QMenuBar* bar);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenuBar* bar;
};

// The Latin letter, small, of the key's place on a US keyboard, when the key
// is a letter key and its layout types no Latin letter there; 0 otherwise.
// The place comes from the key's X keycode (Linux's evdev code + 8), which Qt
// gives as the native scan code on X11 and Wayland.
char PhysicalMenuLetter(const QKeyEvent& event);
