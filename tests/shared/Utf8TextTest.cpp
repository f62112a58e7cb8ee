// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QTest>

#include "shared/Utf8Text.h"

// The bytes a page is saved as, and the text the command line accepts.
class TUtf8TextTest : public QObject {
  Q_OBJECT

 private slots:
  void eachLoneSurrogateIsWrittenAsTheReplacementCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("utf8");
    // Builds a QString from raw UTF-16 units, so that unpaired surrogate units, which a u""
    // literal cannot spell, reach the code under test as they are.
    const auto text = [](std::initializer_list<char16_t> units) {
      return QString::fromUtf16(units.begin(), units.size());
    };
    // clang-format off
    QTest::newRow("pair") << text({0xD83D, 0xDE00}) << QByteArray("\xF0\x9F\x98\x80");
    // A low half with nothing before it is replaced by EF BF BD, and the 'a' after it is kept.
    QTest::newRow("low half first") << text({0xDC00, u'a'}) << QByteArray("\xEF\xBF\xBD" "a");
    QTest::newRow("high half inside") << text({u'a', 0xD800, u'b'}) << QByteArray("a\xEF\xBF\xBD" "b");
    QTest::newRow("high half last") << text({u'a', 0xD83D}) << QByteArray("a\xEF\xBF\xBD");
    // Two high halves cannot pair with each other, so each is replaced on its own.
    QTest::newRow("two high halves") << text({0xD800, 0xD800}) << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD");
    // clang-format on
    const QString run(100, u'a');
    // The 100-unit runs on each side put the lone half deep inside the text, far from either end.
    QTest::newRow("high half in a long text")
        << run + text({0xD800}) + run << run.toUtf8() + "\xEF\xBF\xBD" + run.toUtf8();
  }

  void eachLoneSurrogateIsWrittenAsTheReplacementCharacter() {
    QFETCH(QString, text);
    QFETCH(QByteArray, utf8);
    // Both functions are held to the same bytes: decoding the expected UTF-8 gives the text with
    // U+FFFD wherever a lone half was.
    QCOMPARE(EncodeUtf8(text), utf8);
    QCOMPARE(WithoutLoneSurrogates(text), QString::fromUtf8(utf8));
  }

  // What the command line accepts as a value.
  void onlyWellFormedUtf8IsUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80") << true;
    // The explicit length keeps the embedded NUL, which QByteArray's plain const char* constructor
    // would stop at.
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << true;
    QTest::newRow("stray continuation") << QByteArray("a\x80") << false;
    QTest::newRow("cut short") << QByteArray("\xE2\x82") << false;
    // A two-byte form of a character that fits in one byte.
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
    // The three-byte form of a surrogate code point.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
  }

  void onlyWellFormedUtf8IsUtf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wellFormed);
    // toStdString copies the array's full size, so the NUL row reaches IsUtf8 whole.
    QCOMPARE(IsUtf8(bytes.toStdString()), wellFormed);
  }

  // The edges of the control ranges, which a terminal acts on.
  void controlCharactersAreC0DelAndC1_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<bool>("control");
    QTest::newRow("U+001F") << QByteArray("a\x1F") << true;
    QTest::newRow("U+0020") << QByteArray("a b") << false;
    QTest::newRow("U+007F DEL") << QByteArray("a\x7F") << true;
    // U+0080 to U+009F is the C1 range, two bytes starting with C2; U+00A0, just past it, is not a
    // control.
    QTest::newRow("U+0080") << QByteArray("a\xC2\x80") << true;
    QTest::newRow("U+009F") << QByteArray("a\xC2\x9F") << true;
    QTest::newRow("U+00A0") << QByteArray("\xC2\xA0") << false;
    // The line separator lies outside C0, DEL and C1, so it does not count.
    QTest::newRow("U+2028 line separator") << QByteArray("\xE2\x80\xA8") << false;
  }

  void controlCharactersAreC0DelAndC1() {
    QFETCH(QByteArray, utf8);
    QFETCH(bool, control);
    QCOMPARE(HasControlCharacter(utf8.toStdString()), control);
  }
};

QTEST_GUILESS_MAIN(TUtf8TextTest)
#include "Utf8TextTest.moc"
