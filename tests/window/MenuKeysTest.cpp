// The menus by their letters' keys under layouts that type no Latin letter
// there: which letter a key event stands for, and that the window's menu bar
// and menus take it so. Latin layouts keep Qt's own mnemonics.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include "FormDriver.h"
#include "FormTest.h"
#include "PhysicalMenuKeys.h"

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// A key as X11 delivers it: what it types, its X keycode, and the modifiers.
struct Key {
  QString text;
  quint32 keycode;
  Qt::KeyboardModifiers modifiers;
};

QKeyEvent Press(const Key& key) {
  return {QEvent::KeyPress, Qt::Key_unknown, key.modifiers, key.keycode, 0, 0, key.text};
}

// X keycodes of the keys the cases press, named by a US keyboard.
constexpr quint32 KeyQ = 24, KeyP = 33, BracketLeft = 34, KeyA = 38, KeyC = 54, KeyN = 57,
                  KeyM = 58, Digit5 = 14;
const Qt::KeyboardModifiers None;
const Qt::KeyboardModifiers Alt(Qt::AltModifier);
const Qt::KeyboardModifiers Shift(Qt::ShiftModifier);

// The game after the keys, from a person-first game with cell 5 played.
QString GameAfter(const QString& board) {
  if (board == QStringLiteral("0...X....")) {
    return QStringLiteral("as it was");
  }
  if (board == QStringLiteral(".........")) {
    return QStringLiteral("person first");
  }
  return board.count(QLatin1Char('0')) == 1 && !board.contains(QLatin1Char('X'))
             ? QStringLiteral("computer first")
             : board;
}

}  // namespace

Q_DECLARE_METATYPE(QList<Key>)

class MenuKeysTest : public FormTest {
  Q_OBJECT

 private slots:
  // Each row: a key as a layout types it, and the letter it stands for in
  // the menus (none where the letter typed is Qt's to match).
  void letterOfAKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("keycode");
    QTest::addColumn<QString>("letter");
    QTest::newRow("ru: the M key") << QStringLiteral("\u044c") << uint(KeyM) << "m";
    QTest::newRow("ru: the N key with Shift") << QStringLiteral("\u0422") << uint(KeyN) << "n";
    QTest::newRow("gr: the P key") << QStringLiteral("\u03c0") << uint(KeyP) << "p";
    QTest::newRow("ara: the A key") << QStringLiteral("\u0634") << uint(KeyA) << "a";
    QTest::newRow("in: the Q key") << QStringLiteral("\u094c") << uint(KeyQ) << "q";
    QTest::newRow("us: the M key") << "m" << uint(KeyM) << "";
    QTest::newRow("fr: the Q key types a") << "a" << uint(KeyQ) << "";
    QTest::newRow("fr: the A key types q") << "q" << uint(KeyA) << "";
    QTest::newRow("tr: the I key types a dotless i") << QStringLiteral("\u0131") << 31U << "";
    QTest::newRow("ru: the key right of P is no letter key")
        << QStringLiteral("\u0445") << uint(BracketLeft) << "";
    QTest::newRow("ir: the 5 key") << QStringLiteral("\u06f5") << uint(Digit5) << "";
    QTest::newRow("no keycode") << QStringLiteral("\u044c") << 0U << "";
  }
  void letterOfAKey() {
    QFETCH(QString, text);
    QFETCH(uint, keycode);
    QFETCH(QString, letter);
    const char got = PhysicalMenuLetter(Press({text, keycode, None}));
    QCOMPARE(got == 0 ? QString() : QString(QLatin1Char(got)), letter);
  }

  // Keys pressed at the window of a game in play, each at the open menu if
  // one is open; the menu open after them, and whether they started a new
  // game, and whose.
  void menusByKeys_data() {
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("game");
    QTest::newRow("ru: Alt+M opens main")
        << QList<Key>{{QStringLiteral("\u044c"), KeyM, Alt}} << "main1"
        << "as it was";
    QTest::newRow("ru: Alt+A opens about")
        << QList<Key>{{QStringLiteral("\u0444"), KeyA, Alt}} << "about1"
        << "as it was";
    QTest::newRow("ru: Alt+M, N opens new game")
        << QList<Key>{{QStringLiteral("\u044c"), KeyM, Alt}, {QStringLiteral("\u0442"), KeyN, None}}
        << "new1"
        << "as it was";
    QTest::newRow("ru: Alt+M, N, P plays person first")
        << QList<Key>{{QStringLiteral("\u044c"), KeyM, Alt},
                      {QStringLiteral("\u0442"), KeyN, None},
                      {QStringLiteral("\u0437"), KeyP, None}}
        << ""
        << "person first";
    QTest::newRow("gr: Alt+M, N, P with Shift plays person first")
        << QList<Key>{{QStringLiteral("\u039c"), KeyM, Alt | Shift},
                      {QStringLiteral("\u039d"), KeyN, Shift},
                      {QStringLiteral("\u03a0"), KeyP, Shift}}
        << ""
        << "person first";
    QTest::newRow("ru: Alt+M, N, C plays computer first")
        << QList<Key>{{QStringLiteral("\u044c"), KeyM, Alt},
                      {QStringLiteral("\u0442"), KeyN, None},
                      {QStringLiteral("\u0441"), KeyC, None}}
        << ""
        << "computer first";
    QTest::newRow("ru: Alt and a key of no menu")
        << QList<Key>{{QStringLiteral("\u0445"), BracketLeft, Alt}} << ""
        << "as it was";
    QTest::newRow("ru: the M key without Alt")
        << QList<Key>{{QStringLiteral("\u044c"), KeyM, None}} << ""
        << "as it was";
    QTest::newRow("ru: Ctrl+Alt+M")
        << QList<Key>{{QStringLiteral("\u044c"), KeyM, Alt | Qt::ControlModifier}} << ""
        << "as it was";
    QTest::newRow("ru: in main, a key of no item")
        << QList<Key>{{QStringLiteral("\u044c"), KeyM, Alt},
                      {QStringLiteral("\u0445"), BracketLeft, None}}
        << "main1"
        << "as it was";
  }
  void menusByKeys() {
    QFETCH(QList<Key>, keys);
    QFETCH(QString, open);
    QFETCH(QString, game);
    StartGame(Form(), u"");
    ClickCell(Form(), 5);
    for (const Key& key : keys) {
      QWidget* popup = QApplication::activePopupWidget();
      QWidget* target = popup != nullptr ? popup : QApplication::focusWidget();
      QVERIFY(target != nullptr);
      QKeyEvent press = Press(key);
      QApplication::sendEvent(target, &press);
    }
    QWidget* popup = QApplication::activePopupWidget();
    QCOMPARE(popup != nullptr ? popup->objectName() : QString(), open);
    QCOMPARE(GameAfter(BoardText(Form())), game);
    while (QWidget* left = QApplication::activePopupWidget()) {
      left->close();
    }
  }
};

QTEST_MAIN(MenuKeysTest)
#include "MenuKeysTest.moc"
