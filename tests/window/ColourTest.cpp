// The window's colours as a reader sees them: in the default palette, in
// dark ones and in high-contrast ones, each set while the window runs, as a
// desktop sets it, with the window active and behind another. Every figure
// comes from the pixels the window drew, and goes to the log.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "CellLabel.h"
#include "Contrast.h"
#include "DrawnColours.h"
#include "FormDriver.h"
#include "FormTest.h"
#include "TForm1.h"

namespace {

// A high-contrast scheme as desktops offer them: two colours for the text
// and its ground, a loud selection, and the three-dimensional roles derived
// from the face as Qt derives them, so that a shadow on black vanishes.
QPalette HighContrast(const QColor& face, const QColor& text, const QColor& selection,
                      const QColor& selectedText) {
  QPalette palette(face);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(role, text);
  }
  palette.setColor(QPalette::Highlight, selection);
  palette.setColor(QPalette::HighlightedText, selectedText);
  palette.setColor(QPalette::Link, selection);
  return palette;
}

// The desktop's scheme as some desktops give it, whose inactive windows fade
// their text and selection towards the face, and their cells' marks too.
QPalette FadedWhenInactive(const QPalette& desktop) {
  QPalette palette = desktop;
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText,
        QPalette::Highlight, QPalette::HighlightedText}) {
    const QColor text = desktop.color(QPalette::Inactive, role);
    const QColor face = desktop.color(QPalette::Inactive, QPalette::Button);
    palette.setColor(
        QPalette::Inactive, role,
        QColor((text.red() + 3 * face.red()) / 4, (text.green() + 3 * face.green()) / 4,
               (text.blue() + 3 * face.blue()) / 4));
  }
  return palette;
}

// A dark scheme as applications often set one, role by role, leaving the
// three-dimensional roles as they were.
QPalette DarkByHand() {
  QPalette palette = QApplication::palette();
  const QColor face(0x35, 0x35, 0x35);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::Base, QColor(0x19, 0x19, 0x19));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(role, Qt::white);
  }
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  return palette;
}

// A dark scheme as desktop themes give one: every role its own, the
// three-dimensional shades too, of the face's blue-grey.
QPalette DarkThemed() {
  QPalette palette = DarkByHand();
  palette.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
  palette.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
  palette.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
  palette.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4c));
  palette.setColor(QPalette::Midlight, QColor(0x36, 0x3b, 0x40));
  palette.setColor(QPalette::Mid, QColor(0x24, 0x28, 0x2b));
  palette.setColor(QPalette::Dark, QColor(0x14, 0x16, 0x18));
  palette.setColor(QPalette::Shadow, QColor(0x0f, 0x10, 0x12));
  palette.setColor(QPalette::BrightText, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
  palette.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
  return palette;
}

// A named box of a picture with text in it.
struct Text {
  QString name;
  QRect box;
};

// The texts of `texts` that stand less than 4.5 to 1 against their
// background, with their figures; empty when none does.
QString Illegible(const QImage& picture, const QList<Text>& texts) {
  QStringList failures;
  for (const Text& text : texts) {
    const Drawn drawn = DrawnIn(picture, text.box);
    qInfo("%s: %s", qPrintable(text.name), qPrintable(drawn.Describe()));
    if (drawn.Contrast() < Contrast::Text) {
      failures << text.name + QStringLiteral(": ") + drawn.Describe();
    }
  }
  return failures.join(QStringLiteral("; "));
}

}  // namespace

class ColourTest : public FormTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    FormTest::initTestCase();
    desktop = QApplication::palette();
  }

  void cleanup() {
    elsewhere.reset();
    FormTest::cleanup();
    QApplication::setPalette(desktop);
  }

  // The formula itself, against figures published for it.
  void contrastOfKnownPairs_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x9f, 0x9f, 0x9f) << QColor(0x9f, 0x9f, 0x9f) << 1.0;
    QTest::newRow("white on #767676") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
    QTest::newRow("white on #9f9f9f") << QColor(Qt::white) << QColor(0x9f, 0x9f, 0x9f) << 2.65;
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
  }
  void contrastOfKnownPairs() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QCOMPARE(qRound(Contrast::Ratio(a, b) * 100), qRound(ratio * 100));
    QCOMPARE(Contrast::Ratio(b, a), Contrast::Ratio(a, b));
  }

  // A colour legible already comes back as it is, at either end of the
  // scale too; one that is not, as the nearest shade that is, on whichever
  // side; where no shade reaches the ratio asked, black or white, whichever
  // comes closer.
  void nearestShadeOfKnownColours_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QColor>("shade");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QTest::newRow("black on white") << black << white << Contrast::Text << black;
    QTest::newRow("white on black") << white << black << Contrast::Text << white;
    QTest::newRow("white on #767676")
        << white << QColor(0x76, 0x76, 0x76) << Contrast::Text << white;
    QTest::newRow("white on #9f9f9f, to the dark side")
        << white << QColor(0x9f, 0x9f, 0x9f) << Contrast::Text << QColor(0x36, 0x36, 0x36);
    QTest::newRow("#606060 on black, to the light side")
        << QColor(0x60, 0x60, 0x60) << black << Contrast::Text << QColor(0x75, 0x75, 0x75);
    // 4.62 and 4.54 to 1 against #767676; 4.24 and 4.95 against #707070.
    QTest::newRow("7 to 1 on #767676, out of reach: black")
        << white << QColor(0x76, 0x76, 0x76) << 7.0 << black;
    QTest::newRow("7 to 1 on #707070, out of reach: white")
        << black << QColor(0x70, 0x70, 0x70) << 7.0 << white;
  }
  void nearestShadeOfKnownColours() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QFETCH(QColor, shade);
    QCOMPARE(Contrast::NearestShade(colour, background, ratio), shade);
  }

  // A box legible already comes back as it is, a black or a white one too;
  // one that is not, as the nearest legible box, and of two as near, the
  // one whose text changes less, then the darker. The default scheme's cell
  // comes from its dark shade with bright text, on the window's face.
  void nearestLegibleOfKnownBoxes_data() {
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("surround");
    QTest::addColumn<QColor>("legibleFill");
    QTest::addColumn<QColor>("legibleText");
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QTest::newRow("white on black, on white") << black << white << white << black << white;
    QTest::newRow("black on white, on black") << white << black << black << white << black;
    // Of two boxes as far off in all, the one whose text changes less.
    QTest::newRow("black on #030303, on #5b5b5b")
        << QColor(0x03, 0x03, 0x03) << black << QColor(0x5b, 0x5b, 0x5b) << QColor(0x02, 0x02, 0x02)
        << QColor(0x75, 0x75, 0x75);
    // Of two as far off, fill and text alike, the darker fill.
    QTest::newRow("#5a5a5a on itself, on #f5f5f5")
        << QColor(0x5a, 0x5a, 0x5a) << QColor(0x5a, 0x5a, 0x5a) << QColor(0xf5, 0xf5, 0xf5)
        << QColor(0x26, 0x26, 0x26) << QColor(0x8c, 0x8c, 0x8c);
    QTest::newRow("white on #a0a0a0, on #f0f0f0")
        << QColor(0xa0, 0xa0, 0xa0) << white << QColor(0xf0, 0xf0, 0xf0) << QColor(0x76, 0x76, 0x76)
        << white;
  }
  void nearestLegibleOfKnownBoxes() {
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QFETCH(QColor, surround);
    QFETCH(QColor, legibleFill);
    QFETCH(QColor, legibleText);
    const Contrast::Box legible = Contrast::NearestLegible({fill, text}, surround);
    QCOMPARE(legible.fill, legibleFill);
    QCOMPARE(legible.text, legibleText);
  }

  void cellMarksStatusButtonsAndMenuBarAreLegible_data() { Palettes(InactiveToo); }
  void cellMarksStatusButtonsAndMenuBarAreLegible() {
    QFETCH(QPalette, palette);
    QFETCH(bool, active);
    const QImage picture = OpeningIn(palette, active);
    QVERIFY2(!picture.isNull(), "the window did not take the palette's colours, or stayed active");
    QCOMPARE(CaptionText(Form()), QStringLiteral(".0.....X."));
    const QLabel* status = Status(Form());
    const auto menuBarItem = [this](const char* menu) {
      const QMenuBar* bar = Form().menuBar();
      QAction* action = qobject_cast<QMenu*>(FindNamed(Form(), menu))->menuAction();
      return QRect(bar->mapTo(&Form(), bar->actionGeometry(action).topLeft()),
                   bar->actionGeometry(action).size());
    };
    // The disabled button too: its caption still says what it is.
    const QString failures = Illegible(
        picture,
        {{QStringLiteral("X in cell 8"), CellBox(8)},
         {QStringLiteral("0 in cell 2"), CellBox(2)},
         {QStringLiteral("status line"),
          TextBox(*status, status->contentsRect(), int(status->alignment()), status->text())},
         {QStringLiteral("Button1"), ButtonTextBox(1)},
         {QStringLiteral("Button2, disabled"), ButtonTextBox(2)},
         {QStringLiteral("Button3"), ButtonTextBox(3)},
         {QStringLiteral("menu bar, main"), menuBarItem("main1")},
         {QStringLiteral("menu bar, about"), menuBarItem("about1")}});
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
  }

  // Of the shades legible in a scheme, the window draws those nearest to
  // the scheme's own, moving a box's fill before its text: the default
  // scheme's grey cells keep their white marks on a darker grey rather than
  // turn them black. The figures are those of Qt's own default palette.
  void drawsTheNearestLegibleShades_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("element");  // "cell 8" or "selected menu item"
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("default, cell") << desktop << "cell 8" << QColor(0x76, 0x76, 0x76)
                                   << QColor(Qt::white);
    QTest::newRow("default, selected menu item")
        << desktop << "selected menu item" << QColor(0x2b, 0x7c, 0xaf) << QColor(Qt::white);
    // Its cells come from its dark shade, not its middle one.
    QTest::newRow("dark, themed, cell")
        << DarkThemed() << "cell 8" << QColor(0x8f, 0x98, 0xa1) << QColor(0x30, 0x30, 0x30);
  }
  void drawsTheNearestLegibleShades() {
    QFETCH(QPalette, palette);
    QFETCH(QString, element);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    Drawn drawn;
    if (element == QLatin1String("cell 8")) {
      const QImage picture = OpeningIn(palette, true);
      QVERIFY2(!picture.isNull(), "the window did not take the palette's colours");
      drawn = DrawnIn(picture, CellBox(8));
    } else {
      QVERIFY(Follow(palette));
      const OpenMenu menu = MainMenuWithExitSelected();
      QVERIFY2(!menu.picture.isNull(), "the menu did not open");
      drawn = DrawnIn(menu.picture, menu.selected);
    }
    qInfo("%s: %s", qPrintable(element), qPrintable(drawn.Describe()));
    QCOMPARE(drawn.background, fill);
    QCOMPARE(drawn.ink, text);
  }

  // Some themes give buttons a palette of their own. The buttons' text is
  // made legible against the window's face, which the buttons keep.
  void buttonsKeepTheWindowsFace() {
    QApplication::setPalette(HighContrast(Qt::black, Qt::white, Qt::white, Qt::black),
                             "QPushButton");
    PlayLongestOpening();
    const QImage picture = Picture(Form());
    const QString failures =
        Illegible(picture, {{QStringLiteral("Button1"), ButtonTextBox(1)},
                            {QStringLiteral("Button3"), ButtonTextBox(3)}});
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
  }

  // A menu's items, the one under the pointer or the keyboard and another,
  // on the face the window has.
  void menuItemsAreLegible_data() { Palettes(); }
  void menuItemsAreLegible() {
    QFETCH(QPalette, palette);
    QVERIFY(Follow(palette));
    const OpenMenu menu = MainMenuWithExitSelected();
    QVERIFY2(!menu.picture.isNull(), "the menu did not open");
    const QString failures =
        Illegible(menu.picture, {{QStringLiteral("menu item"), menu.item},
                                 {QStringLiteral("selected menu item"), menu.selected}});
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(MostCommon(menu.picture, menu.item), palette.color(QPalette::Button));
  }

  // Desktops let the user pick an accent colour: the selection of active and
  // inactive windows changes, and nothing else. The window sets those roles
  // in its own palette, which the change therefore leaves as it was; the
  // window follows the desktop all the same.
  void followsAChangeOfAccentColourAlone() {
    QPalette accented = desktop;
    const QColor accent(0x1a, 0x7f, 0x37);  // legible under white text as it is
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      accented.setColor(group, QPalette::Highlight, accent);
      accented.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    QApplication::setPalette(accented);
    // The change arrives as events, all sent before setPalette() returns.
    const OpenMenu menu = MainMenuWithExitSelected();
    QVERIFY2(!menu.picture.isNull(), "the menu did not open");
    QCOMPARE(MostCommon(menu.picture, menu.selected), accent);
  }

  // A player must see where the free cells are: each cell's face against
  // the window around it.
  void cellsStandOutFromTheWindow_data() { Palettes(InactiveToo); }
  void cellsStandOutFromTheWindow() {
    QFETCH(QPalette, palette);
    QFETCH(bool, active);
    const QImage picture = OpeningIn(palette, active);
    QVERIFY2(!picture.isNull(), "the window did not take the palette's colours, or stayed active");
    QStringList failures;
    for (int i = 1; i <= 9; ++i) {
      const QRect cell = CellBox(i);
      const QColor face = MostCommon(picture, cell);
      const QColor around = MostCommon(picture, QRegion(cell.adjusted(-2, -2, 2, 2)) - cell);
      const double ratio = Contrast::Ratio(face, around);
      qInfo("cell %d: %s around %s, %.2f:1", i, qPrintable(face.name()), qPrintable(around.name()),
            ratio);
      if (ratio < Contrast::Boundary) {
        failures << QStringLiteral("cell %1: %2 in %3, %4:1")
                        .arg(i)
                        .arg(face.name(), around.name(), QString::number(ratio, 'f', 2));
      }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
  }

  // The dotted mark on the cell that has the keyboard's focus: every pixel
  // it changes stands out from what the cell showed without it.
  void focusMarkStandsOutFromTheCell_data() { Palettes(); }
  void focusMarkStandsOutFromTheCell() {
    QFETCH(QPalette, palette);
    const QImage unfocused = OpeningIn(palette, true);
    QVERIFY2(!unfocused.isNull(), "the window did not take the palette's colours");
    Cell(Form(), 5)->setFocus(Qt::TabFocusReason);
    const QImage focused = Picture(Form());
    const QRect cell = CellBox(5);
    int changed = 0;
    double weakest = Contrast::Ratio(Qt::black, Qt::white);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
          ++changed;
          weakest = std::min(weakest,
                             Contrast::Ratio(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
        }
      }
    }
    qInfo("focus mark: %d pixels, the weakest %.2f:1", changed, weakest);
    QCOMPARE_GT(changed, 0);
    QCOMPARE_GE(weakest, Contrast::Boundary);
  }

  // A change of palette while the window runs leaves nothing of the one
  // before: back in the first, the window looks as it did.
  void followsThePaletteBackAndForth() {
    PlayLongestOpening();
    const QImage before = Picture(Form());
    QVERIFY(Follow(HighContrast(Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff), Qt::black)));
    QVERIFY(Picture(Form()) != before);
    QApplication::setPalette(desktop);
    QTRY_VERIFY(Picture(Form()) == before);
  }

 private:
  // Which rows Palettes() gives: the palettes with the window active, or
  // also with another window active, when this one draws the palettes'
  // inactive colours.
  enum Rows { ActiveOnly, InactiveToo };
  void Palettes(Rows rows = ActiveOnly) {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("active");
    const auto row = [rows](const char* name, const QPalette& palette) {
      QTest::newRow(name) << palette << true;
      if (rows == InactiveToo) {
        QTest::addRow("%s, inactive", name) << palette << false;
      }
    };
    row("default", desktop);
    row("default, faded when inactive", FadedWhenInactive(desktop));
    row("dark, derived from its face", QPalette(QColor(0x35, 0x35, 0x35)));
    row("dark, set role by role", DarkByHand());
    row("high contrast, white on black",
        HighContrast(Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff), Qt::black));
    row("high contrast, black on white",
        HighContrast(Qt::white, Qt::black, QColor(0x37, 0x00, 0x6e), Qt::white));
    row("high contrast, yellow on black",
        HighContrast(Qt::black, Qt::yellow, QColor(0x00, 0xff, 0xff), Qt::black));
  }

  // Gives the application `palette`, as a desktop does, and waits until the
  // window has taken its face colour from it. False when it never does.
  [[nodiscard]] bool Follow(const QPalette& palette) {
    QApplication::setPalette(palette);
    const QPoint empty = Form().centralWidget()->mapTo(&Form(), QPoint(4, 4));
    // The change arrives as an event: one turn of the event loop.
    return QTest::qWaitFor(
        [&] { return Picture(Form()).pixelColor(empty) == palette.color(QPalette::Button); }, 1000);
  }

  // A picture of the main menu, open with "exit" selected, and the boxes of
  // that item and of another; a null picture when the menu did not open.
  struct OpenMenu {
    QImage picture;
    QRect selected;
    QRect item;
  };
  OpenMenu MainMenuWithExitSelected() {
    auto* menu = qobject_cast<QMenu*>(FindNamed(Form(), "main1"));
    menu->popup(Form().mapToGlobal(QPoint(0, Form().menuBar()->height())));
    if (!QTest::qWaitForWindowExposed(menu)) {
      return {};
    }
    QAction* exit = Action(Form(), "exit1");
    menu->setActiveAction(exit);
    const OpenMenu open{
        Picture(*menu), menu->actionGeometry(exit),
        menu->actionGeometry(qobject_cast<QMenu*>(FindNamed(Form(), "new1"))->menuAction())};
    menu->close();
    return open;
  }

  // The person opens in cell 8, which gives the longest count: both marks
  // and the longest status text on screen.
  void PlayLongestOpening() {
    StartGame(Form(), u"");
    ClickCell(Form(), 8);
  }

  // The window in `palette` after the longest opening, active or behind
  // another window; a null picture when the window never took the palette's
  // colours or stayed active.
  QImage OpeningIn(const QPalette& palette, bool active) {
    if (!Follow(palette)) {
      return {};
    }
    PlayLongestOpening();
    if (!active) {
      // The player turns to another program.
      elsewhere = std::make_unique<QWidget>();
      if (!ShowActive(*elsewhere) || Form().isActiveWindow()) {
        return {};
      }
    }
    return Picture(Form());
  }

  QRect ButtonTextBox(int i) {
    const QPushButton* button = Button(Form(), i);
    return TextBox(*button, button->rect(), Qt::AlignCenter | Qt::TextShowMnemonic,
                   button->text());
  }

  QRect CellBox(int i) {
    const CellLabel* cell = Cell(Form(), i);
    return QRect(cell->mapTo(&Form(), QPoint(0, 0)), cell->size());
  }

  QPalette desktop;                    // the application's palette as the tests began
  std::unique_ptr<QWidget> elsewhere;  // another program's window
};

QTEST_MAIN(ColourTest)
#include "ColourTest.moc"
