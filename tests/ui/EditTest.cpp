// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QClipboard>
#include <QPushButton>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <map>

#include "page/DoorwayPage.h"
#include "tests/support/StartedWindows.h"
#include "ui/textbox/Edit.h"
#include "ui/textbox/Memo.h"
#include "ui/textbox/TextAccessible.h"

namespace {

// Records where the box is repainted.
class TPaintRecorder : public QObject {
 public:
  QList<QRect> Painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      Painted.append(static_cast<QPaintEvent*>(event)->rect());
    }
    return false;
  }
};

// Ordinary words with a line break, a character outside the basic plane and
// a combining mark in each line, `size` characters in all.
QString LongValue(int size) {
  const QString line = QStringLiteral("words and\nmore \U0001F600 e\u0301 ");
  QString value = line.repeated(int(size / line.size()) + 1).left(size);
  if (value.back().isHighSurrogate()) value.back() = u'x';
  return value;
}

// Page text as the code area holds it, with every line break as CR LF.
QString WithCrLfBreaks(QString text) {
  return text.replace("\r\n", "\n").replace(u'\r', u'\n').replace(u'\n', "\r\n");
}

const std::map<QString, QKeySequence::StandardKey> StandardKeys = {
    {"Undo", QKeySequence::Undo},
    {"Redo", QKeySequence::Redo},
    {"Cut", QKeySequence::Cut},
    {"Paste", QKeySequence::Paste},
    {"SelectAll", QKeySequence::SelectAll}};

}  // namespace

// The single-line text box of the page details window, alone and in place.
class TEditTest : public QObject {
  Q_OBJECT

 private slots:
  // Screen readers reach the boxes as the application lets them.
  void initTestCase() { InstallTextAccessibility(); }

  void init() {
    QVERIFY(StartWindows(windows_));
    edit_ = windows_.Form1->findChild<TEdit*>("Edit1");
    edit_->setFocus();
  }

  void cleanup() { windows_ = {}; }

  // Tokens are key sequences, the names of the standard editing keys (whose
  // keys differ between desktops), or text to type after a quote mark.
  void keysEditAsInAnyLineEdit_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    // Most desktops end a selection at its edge; with Windows' key bindings,
    // which the offscreen platform has (Alt+Backspace undoes there), the
    // arrow steps on from the caret.
    const bool windowsKeys = QKeySequence::keyBindings(QKeySequence::Undo)
                                 .contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    // clang-format off
    QTest::newRow("typing replaces the selection") << "abcd" << "SelectAll 'x" << "x";
    QTest::newRow("left and right leave a selection as the desktop's line edits do") << "abcd" << "Shift+Left Shift+Left Left 'x Shift+Right Right 'y" << (windowsKeys ? "axbcyd" : "abxcyd");
    QTest::newRow("home and end") << "abcd" << "Home 'x End 'y" << "xabcdy";
    QTest::newRow("right steps over a letter with its mark") << QStringLiteral("e\u0301x") << "Home Right 'y" << QStringLiteral("e\u0301yx");
    QTest::newRow("backspace takes a pair of surrogates together") << QStringLiteral("a\U0001F600") << "Backspace" << "a";
    QTest::newRow("backspace takes a mark alone") << QStringLiteral("e\u0301") << "Backspace" << "e";
    QTest::newRow("delete takes the next character") << "abc" << "Home Delete" << "bc";
    QTest::newRow("words") << "one two three" << "Ctrl+Left Ctrl+Left 'x Ctrl+Right 'y" << "one xtwo ythree";
    QTest::newRow("ctrl+backspace deletes a word") << "one two" << "Ctrl+Backspace" << "one ";
    QTest::newRow("cut and paste") << "abc" << "Shift+Left Cut Home Paste" << "cab";
    QTest::newRow("typing is undone in one step") << "ab" << "'cde Undo 'x Undo Undo" << "ab";
    QTest::newRow("redo") << "" << "'abc Undo Redo" << "abc";
    QTest::newRow("enter and escape change nothing") << "ab" << "Return Enter Escape" << "ab";
    // clang-format on
  }

  void keysEditAsInAnyLineEdit() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    edit_->SetText(start);
    for (const QString& token : keys.split(u' ')) {
      if (token.startsWith(u'\'')) {
        QTest::keyClicks(edit_, token.mid(1));
      } else if (const auto standard = StandardKeys.find(token); standard != StandardKeys.end()) {
        QTest::keySequence(edit_, QKeySequence(standard->second));
      } else {
        QTest::keySequence(edit_, QKeySequence(token));
      }
    }
    QCOMPARE(edit_->Text(), expected);
  }

  void aPastedLineBreakStaysInTheValue() {
    QGuiApplication::clipboard()->setText("one\r\ntwo\u2029three");
    QTest::keySequence(edit_, QKeySequence::Paste);
    QCOMPARE(edit_->Text(), QString("one\r\ntwo\u2029three"));
  }

  void inputMethodsCommitIntoTheValue() {
    edit_->SetText("ab");
    QInputMethodEvent composing("u\u0308", {});
    QApplication::sendEvent(edit_, &composing);
    QCOMPARE(edit_->Text(), QString("ab"));
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("\u00FC"), -1, 1);  // replaces the b
    QApplication::sendEvent(edit_, &committed);
    QCOMPARE(edit_->Text(), QStringLiteral("a\u00FC"));
    QCOMPARE(edit_->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a\u00FC"));
    QCOMPARE(edit_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
  }

  // The box shows the stretch around the caret, whichever end of a long
  // value it is at.
  void theCaretIsAlwaysShown() {
    const int size = 1 << 20;
    edit_->SetText(LongValue(size));
    QVERIFY(!edit_->CharacterRect(size - 1).isEmpty());
    QVERIFY(edit_->CharacterRect(0).isEmpty());
    QTest::keyClick(edit_, Qt::Key_Home);
    QVERIFY(!edit_->CharacterRect(0).isEmpty());
    QVERIFY(edit_->CharacterRect(size - 1).isEmpty());
    // A click lands where it is made, in whatever stretch is shown.
    QTest::keyClick(edit_, Qt::Key_End);
    const int letter = int(edit_->Text().lastIndexOf(u'w'));
    const QRect shown = edit_->CharacterRect(letter);
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(shown.left() + 1, shown.center().y()));
    QCOMPARE(edit_->CursorPosition(), letter);
  }

  // Between keystrokes, the caret's blink repaints the caret alone, with
  // room for the flag that shows its direction in text of both directions.
  void theCaretBlinkRepaintsOnlyTheCaret() {
    if (QGuiApplication::styleHints()->cursorFlashTime() <= 0) QSKIP("the caret does not blink");
    edit_->SetText(LongValue(1 << 20));
    QTest::keyClick(edit_, Qt::Key_Left);
    QCoreApplication::processEvents();  // the repaint after the keystroke
    TPaintRecorder recorder;
    edit_->installEventFilter(&recorder);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.Painted.size() >= 3, 10000);
    const int caretWidth = edit_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit_);
    for (const QRect& rect : recorder.Painted) {
      QVERIFY2(rect.width() <= caretWidth + 6 && rect.height() <= edit_->fontMetrics().height() + 1,
               qPrintable(QString("%1x%2").arg(rect.width()).arg(rect.height())));
    }
  }

  // The caret's blink repaints every pixel the caret covers, wherever it
  // stands in text of either direction, so that no trace of it stays.
  void theCaretBlinkLeavesNoTrace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
    // clang-format off
    QTest::newRow("left to right") << "abc def" << "Left";
    QTest::newRow("right to left, at the end") << hebrew << "End";
    QTest::newRow("right to left, inside") << hebrew << "Right";
    QTest::newRow("mixed") << "abc " + hebrew + " def" << "Home";
    QTest::newRow("long right to left") << hebrew.repeated(30) << "Left";
    // clang-format on
  }

  void theCaretBlinkLeavesNoTrace() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    if (flashTime <= 0) QSKIP("the caret does not blink");
    edit_->SetText(text);
    // Where the caret is: what a steady caret adds to the box.
    hints->setCursorFlashTime(0);
    QTest::keySequence(edit_, QKeySequence(key));
    const QImage withCaret = edit_->grab().toImage();
    QWidget* other = windows_.Form1->findChild<QWidget*>("Edit2");
    other->setFocus();
    const QImage withoutCaret = edit_->grab().toImage();
    hints->setCursorFlashTime(flashTime);
    edit_->setFocus();                  // the caret blinks again where it was
    QCoreApplication::processEvents();  // the repaint as the focus comes
    TPaintRecorder recorder;
    edit_->installEventFilter(&recorder);
    QTRY_VERIFY2_WITH_TIMEOUT(recorder.Painted.size() >= 2, "the caret blinking twice", 10000);
    QRegion blinked;
    for (const QRect& rect : recorder.Painted) blinked += rect;
    // Inside the frame, which shows the focus itself.
    const QRect inside = edit_->rect().adjusted(3, 3, -3, -3);
    int caretPixels = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        if (withCaret.pixel(x, y) == withoutCaret.pixel(x, y)) continue;
        ++caretPixels;
        QVERIFY2(blinked.contains(QPoint(x, y)),
                 qPrintable(QString("the caret's pixel %1,%2 is left as it was").arg(x).arg(y)));
      }
    }
    QVERIFY2(caretPixels > 0, "the caret was not to be seen");
  }

  void screenReadersReadAndEditTheValue() {
    edit_->SetText(LongValue(1 << 20));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit_);
    QAccessibleTextInterface* text = box->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 1 << 20);
    int start = 0;
    int end = 0;
    const QString word = text->textAtOffset(500001, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(word, edit_->Text().mid(start, end - start));
    QVERIFY(start <= 500001 && 500001 < end && end - start < 10);
    box->editableTextInterface()->insertText(3, "X");
    QCOMPARE(edit_->Text().left(5), QString("worXd"));
  }

  // What a box holds is what the page gets, byte for byte, with any amount of
  // text and after editing in the middle of it.
  void aLongValueReachesThePageExactly_data() {
    QTest::addColumn<QString>("box");
    for (const char* box : {"Edit1", "Edit2", "Edit3", "Memo1"}) QTest::newRow(box) << box;
  }

  void aLongValueReachesThePageExactly() {
    QFETCH(QString, box);
    QString value = LongValue(1 << 20);
    QWidget* input = windows_.Form1->findChild<QWidget*>(box);
    input->setFocus();
    QGuiApplication::clipboard()->setText(value);
    QTest::keySequence(input, QKeySequence::Paste);
    // Home starts a single line, as in the desktop's line edits, where
    // Ctrl+Home does nothing; a multi-line box starts with Ctrl+Home.
    QTest::keySequence(input, box == "Memo1" ? QKeySequence::MoveToStartOfDocument
                                             : QKeySequence::MoveToStartOfLine);
    QTest::keyClick(input, Qt::Key_Right);
    QTest::keyClicks(input, "Z");
    value.insert(1, u'Z');

    QTest::mouseClick(windows_.Form1->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    TDoorwayPageInputs inputs;
    inputs.FooterName = "Rivurido";
    std::string& field = box == "Edit1"   ? inputs.Title
                         : box == "Edit2" ? inputs.SiteUrl
                         : box == "Edit3" ? inputs.Keywords
                                          : inputs.Description;
    // The description gives each of its line breaks as CR LF.
    field = (box == "Memo1" ? WithCrLfBreaks(value) : value).toStdString();
    const QString page = QString::fromStdString(JoinPageText(BuildDoorwayPage(inputs)));
    QVERIFY(windows_.Form2->CodeText() == WithCrLfBreaks(page));
  }

 private:
  TWindows windows_;
  TEdit* edit_ = nullptr;
};

QTEST_MAIN(TEditTest)
#include "EditTest.moc"
