// The window's edge: each key event as Qt delivers it from a real layout
// reaches the game as the character typed, with the modifiers Qt reported,
// no more and no less. What the game makes of it is the engine's to test.

#include <QKeyEvent>
#include <QTest>

#include "QtKeyPress.h"

// Feeds a table of key events through QtKeyPress and compares the resulting key code, modifier
// bits, repeat flag and focus with what each row expects. Qt Test calls the data function first,
// then the test function once for each row, which fetches the columns by name, builds a QKeyEvent
// and converts it. Column names and types must therefore agree between the two functions. The
// events are built directly, so no window or layout is involved. The metatype declaration lets the
// modifier flags be a column of the table, and it has to stand outside any namespace.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Plain unsigned values, so that a row can stream them, or several joined with |, into the uint
// modifiers column.
constexpr unsigned Shift = GameKey::Shift;
constexpr unsigned Control = GameKey::Control;
constexpr unsigned Alt = GameKey::Alt;
constexpr unsigned Meta = GameKey::Meta;
constexpr unsigned Keypad = GameKey::Keypad;
constexpr unsigned AltGraph = GameKey::AltGraph;

}  // namespace

class QtKeyPressTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: the event as Qt 6 gives it under X11 for the key named (the
  // layout, and the keysym as xev shows it), and what the game receives.
  void translatesFaithfully_data() {
    // Qt Test checks each streamed value's type against its column when the row is built, with no
    // conversion between number types. That is why the rows cast with int() and uint() and write
    // 0U rather than 0.
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("qtModifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<uint>("key");
    QTest::addColumn<uint>("modifiers");
    QTest::addColumn<bool>("repeat");
    using M = Qt::KeyboardModifiers;
    // A single Qt::ShiftModifier is an enumerator, not the flags type of the column, so rows with
    // one modifier wrap it in M. Enumerators joined with | are flags already.
    const M none;
    // Digits, as each layout types its top-row "5".
    QTest::newRow("us: 5") << int(Qt::Key_5) << none << "5" << false << uint('5') << 0U << false;
    QTest::newRow("de: 5") << int(Qt::Key_5) << none << "5" << false << uint('5') << 0U << false;
    // The same physical key gives two characters: unshifted it must arrive as '(' and not as 5,
    // and with Shift, in the next row, as '5' with the Shift bit kept.
    QTest::newRow("fr, be: parenleft") << int(Qt::Key_ParenLeft) << none << "(" << false << uint('(') << 0U
                                       << false;
    QTest::newRow("fr, be: Shift+parenleft")
        << int(Qt::Key_5) << M(Qt::ShiftModifier) << "5" << false << uint('5') << Shift << false;
    QTest::newRow("cz: Shift+rcaron") << int(Qt::Key_5) << M(Qt::ShiftModifier) << "5" << false << uint('5')
                                      << Shift << false;
    QTest::newRow("lt: AltGr+iogonek") << int(Qt::Key_5) << M(Qt::GroupSwitchModifier) << "5" << false
                                         << uint('5') << AltGraph << false;
    // Other scripts' digits come as Key_5 with the script's character.
    QTest::newRow("ir: Farsi_5") << int(Qt::Key_5) << none << QString::fromUtf8("\u06f5") << false << 0x6f5U << 0U
                                 << false;
    // The Qt key is Key_5, yet 0x96b is expected: the typed text decides the key, and the digit
    // isn't folded to '5'.
    QTest::newRow("in: U096B") << int(Qt::Key_5) << none << QString::fromUtf8("\u096b") << false << 0x96bU << 0U
                               << false;
    QTest::newRow("ara(digits): Arabic_5")
        << int(Qt::Key_5) << none << QString::fromUtf8("\u0665") << false << 0x665U << 0U << false;
    QTest::newRow("ir: Ctrl+Farsi_5") << int(Qt::Key_5) << M(Qt::ControlModifier) << QString::fromUtf8("\u06f5")
                                      << false << 0x6f5U << Control << false;
    QTest::newRow("us: Shift+5 is percent")
        << int(Qt::Key_Percent) << M(Qt::ShiftModifier) << "%" << false << uint('%') << Shift << false;
    QTest::newRow("us: keypad 5") << int(Qt::Key_5) << M(Qt::KeypadModifier) << "5" << false << uint('5')
                                  << Keypad << false;
    // With no text to go by, the code has to come from the Qt key. The Keypad bit is all that
    // tells this key from the arrow key in the "Left" row.
    QTest::newRow("us: keypad 4 without Num Lock")
        << int(Qt::Key_Left) << M(Qt::KeypadModifier) << "" << false << uint(GameKey::Left) << Keypad << false;
    // The modifiers that make a key the desktop's reach the game as they are.
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << M(Qt::ControlModifier) << "5" << false << uint('5') << Control
                            << false;
    QTest::newRow("Alt+5") << int(Qt::Key_5) << M(Qt::AltModifier) << "5" << false << uint('5') << Alt << false;
    QTest::newRow("Super+5") << int(Qt::Key_5) << M(Qt::MetaModifier) << "5" << false << uint('5') << Meta
                             << false;
    QTest::newRow("Ctrl+Alt+Shift+keypad 5")
        << int(Qt::Key_5) << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier)
        << "5" << false << uint('5') << (Control | Alt | Shift | Keypad) << false;
    // The keys that type nothing come as the game's codes.
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << false << uint(GameKey::Return) << 0U
                            << false;
    // Key_Enter and Key_Return share one game code; only the Keypad bit differs.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << M(Qt::KeypadModifier) << "\r" << false
                                  << uint(GameKey::Return) << Keypad << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << false << uint(GameKey::Left) << 0U << false;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << "" << false << uint(GameKey::Right) << 0U << false;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << "" << false << uint(GameKey::Up) << 0U << false;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << "" << false << uint(GameKey::Down) << 0U << false;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << false << uint(GameKey::Home) << 0U << false;
    QTest::newRow("End") << int(Qt::Key_End) << none << "" << false << uint(GameKey::End) << 0U << false;
    QTest::newRow("us: keypad 7 without Num Lock")
        << int(Qt::Key_Home) << M(Qt::KeypadModifier) << "" << false << uint(GameKey::Home) << Keypad << false;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << M(Qt::ControlModifier) << "" << false << uint(GameKey::End)
                              << Control << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << " " << false << uint(' ') << 0U << false;
    // Differs from the row above only in auto-repeat, which must change the repeat flag and leave
    // the key code alone.
    QTest::newRow("a held Space") << int(Qt::Key_Space) << none << " " << true << uint(' ') << 0U << true;
    // What types no one character is no key of the game's.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << false << 0U << 0U << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << false << 0U << 0U << false;
    // The key becomes 0, but the Control bit is still reported.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << M(Qt::ControlModifier) << "\x01" << false << 0U << Control
                            << false;
    QTest::newRow("a dead key") << int(Qt::Key_Dead_Circumflex) << none << "" << false << 0U << 0U << false;
    // Two characters give 0, not the first '5'.
    QTest::newRow("an input method's text") << int(Qt::Key_unknown) << none << "55" << false << 0U << 0U
                                            << false;
    // The Qt key is the capital, 0x42c, while the text is the small letter, 0x44c; the text's case
    // is the one expected.
    QTest::newRow("ru: the M key types a soft sign")
        << int(0x42c) << none << QString::fromUtf8("\u044c") << false << uint(0x44c) << 0U << false;
    // QString holds this as two UTF-16 units, 0xD835 and 0xDFDD, so its size is 2 just like "55".
    // It must still count as one character, 0x1D7DD.
    QTest::newRow("a character beyond the basic plane")
        << int(Qt::Key_unknown) << none << QString::fromUcs4(U"\U0001D7DD") << false << uint(0x1D7DD) << 0U
        << false;
  }
  void translatesFaithfully() {
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, qtModifiers);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    QFETCH(uint, key);
    QFETCH(uint, modifiers);
    QFETCH(bool, repeat);
    const QKeyEvent event(QEvent::KeyPress, qtKey, qtModifiers, text, autoRepeat);
    const KeyPress press = QtKeyPress(event);
    // QCOMPARE needs both sides of the same type, hence the cast. A mismatch ends the current row,
    // and the remaining rows still run.
    QCOMPARE(uint(press.key), key);
    QCOMPARE(press.modifiers, modifiers);
    QCOMPARE(press.repeat, repeat);
    // Not a column, because the expected focus is the same for every row.
    QCOMPARE(press.focus, KeyFocus::Elsewhere);
  }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(QtKeyPressTest)
#include "QtKeyPressTest.moc"
