// Random play through every element except the exits, with the window's
// promises checked after each event. The seed is fixed, so a failure
// repeats.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <array>
#include <random>

#include "BoardLines.h"
#include "CellLabel.h"
#include "FormDriver.h"
#include "FormTest.h"
#include "TForm1.h"

namespace {

// Every status the window may show, with the counts as one.
const QStringList& KnownStatuses() {
  static const QStringList known{
      QStringLiteral("let's play tic tac toe"),
      QStringLiteral("let's play"),
      QStringLiteral("COMPUTER moves after N combinations"),
      QStringLiteral("no win"),
      QStringLiteral("NO WIN"),
      QStringLiteral("computer wins"),
  };
  return known;
}

QString StatusKind(QString text) {
  static const QRegularExpression count(
      QStringLiteral("(?<=^COMPUTER moves after )[1-9][0-9]*(?= combinations$)"));
  return text.replace(count, QStringLiteral("N"));
}

// The caption of a cell holding `mark`, as board text writes it.
QString Caption(QChar mark) {
  return mark == QLatin1Char('.') ? QStringLiteral(" ") : QString(mark);
}

}  // namespace

class SoakTest : public FormTest {
  Q_OBJECT

 private slots:
  void randomPlay() {
    // Cells 1 to 9 by mouse and by key, then the other elements; the cells
    // come up most often so that games get played to their end.
    const std::array<const char*, 8> others{
        "Button1", "Button2", "playerfirst1",     "computerfirst1",
        "author1", "email1",  "Created199809171", "homepage1",
    };
    std::mt19937 random(20240917);
    std::uniform_int_distribution<int> pick(0, 18 + static_cast<int>(others.size()) - 1);
    std::uniform_int_distribution<int> openingCell(0, 7);
    QStringList trail;
    QSet<QString> seen;
    for (int event = 0; event < 12000; ++event) {
      const int choice = pick(random);
      if (choice < 9) {
        trail << QStringLiteral("click %1").arg(choice + 1);
        ClickCell(Form(), choice + 1);
      } else if (choice < 18) {
        trail << QStringLiteral("key %1").arg(choice - 8);
        QTest::keyClick(&Form(), static_cast<Qt::Key>(Qt::Key_1 + choice - 9));
      } else {
        const char* name = others[static_cast<std::size_t>(choice - 18)];
        trail << QLatin1String(name);
        if (qstrncmp(name, "Button", 6) == 0) {
          QTest::mouseClick(Button(Form(), name[6] - '0'), Qt::LeftButton);
        } else {
          Action(Form(), name)->trigger();
        }
        if (qstrcmp(name, "computerfirst1") == 0) {
          // The game draws its opening from the clock; replace it with one
          // drawn from the seed, so that the games that follow repeat.
          const QString drawn = BoardText(Form());
          QVERIFY2(drawn.count(QLatin1Char('0')) == 1 && drawn.count(QLatin1Char('.')) == 8 &&
                       drawn.back() == QLatin1Char('.'),
                   qPrintable(drawn));
          QString opening(9, QLatin1Char('.'));
          opening[openingCell(random)] = QLatin1Char('0');
          SetBoard(Form(), opening);
        }
      }
      if (trail.size() > 12) {
        trail.removeFirst();
      }
      const QByteArray where = "after: " + trail.join(QStringLiteral(", ")).toUtf8();

      const QString board = BoardText(Form());
      for (int i = 1; i <= 9; ++i) {
        // Until the first game the hidden cells have no caption at all.
        const QString expected =
            Cell(Form(), i)->isVisible() ? Caption(board.at(i - 1)) : QString();
        QVERIFY2(Cell(Form(), i)->text() == expected, where);
      }
      QVERIFY2(!HasLine(board.toStdString(), 'X'), where);
      QVERIFY2(!Button(Form(), 2)->isEnabled(), where);
      const QString kind = StatusKind(Status(Form())->text());
      QVERIFY2(KnownStatuses().contains(kind), where + "; status " + kind.toUtf8());
      QVERIFY2(Status(Form())->width() >= Status(Form())->sizeHint().width(), where);
      seen.insert(kind);
    }
    // A run that never reached some end would prove little about it.
    QCOMPARE(seen, QSet<QString>(KnownStatuses().cbegin(), KnownStatuses().cend()));
  }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
