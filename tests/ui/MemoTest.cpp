// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ui/textbox/Memo.h"
#include "ui/textbox/TextAccessible.h"

// The multi-line text box both windows use.
class TMemoTest : public QObject {
  Q_OBJECT

 private slots:
  // Screen readers reach the box as the application lets them.
  void initTestCase() { InstallTextAccessibility(); }

  // Each test gets a new window holding the memo and then a line edit, so focus has somewhere to
  // go on Tab. The test waits for the window to be active before focusing the memo, so that the
  // focus checks later see the focus the test set.
  void init() {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    memo_ = new TMemo;
    other_ = new QLineEdit;
    layout->addWidget(memo_);
    layout->addWidget(other_);
    window_->resize(300, 200);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    memo_->setFocus();
  }

  // The layout made the window the parent of both boxes, so resetting it deletes them too; the raw
  // pointers are not used again until init sets them.
  void cleanup() { window_.reset(); }

  void textKeepsEveryCharacterAndUsesCrLf_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("no-break space") << QString("a\u00A0b") << QString("a\u00A0b");
    // LF, CR LF and a lone CR each come out as CR LF, so this input has three breaks and gives
    // "a\r\nb\r\nc\r\nd".
    QTest::newRow("line breaks of any kind") << "a\nb\r\nc\rd" << "a\r\nb\r\nc\r\nd";
    QTest::newRow("tab and unicode") << QString("\tCafé 中文 \u05D0") << QString("\tCafé 中文 \u05D0");
    QTest::newRow("trailing break") << "x\n" << "x\r\n";
    QTest::newRow("empty") << "" << "";
    // clang-format on
  }

  void textKeepsEveryCharacterAndUsesCrLf() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // Text gives breaks as CR LF, while Model().Text() holds a bare LF, as the input method test
    // below relies on.
    memo_->Append(typed);
    QCOMPARE(memo_->Text(), expected);
  }

  void appendGoesToTheEndWhateverTheCaretAndSelection() {
    memo_->Append("first\r\nsecond");
    // After the append the anchor and caret stay at 2 and 8 rather than following the text to its
    // end.
    memo_->Model().Select(2, 8);
    memo_->Append("!\r\n");
    QCOMPARE(memo_->Text(), QString("first\r\nsecond!\r\n"));
    QCOMPARE(memo_->Model().Anchor(), 2);
    QCOMPARE(memo_->Model().Caret(), 8);
  }

  void appendedTextCannotBeUndone() {
    memo_->Append("built");
    // Ctrl+Z straight after Append leaves the text as it was, so Append is not an edit that undo
    // takes back.
    QTest::keyClick(memo_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo_->Text(), QString("built"));
  }

  void enterAndShiftEnterBothBreakTheLine() {
    QTest::keyClicks(memo_, "ab");
    QTest::keyClick(memo_, Qt::Key_Return);
    QTest::keyClicks(memo_, "cd");
    QTest::keyClick(memo_, Qt::Key_Return, Qt::ShiftModifier);
    // Return, Shift+Return and keypad Enter each add one break, so "cd" is followed by two CR LF
    // pairs.
    QTest::keyClick(memo_, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(memo_->Text(), QString("ab\r\ncd\r\n\r\n"));
  }

  void tabMovesTheFocusInsteadOfInsertingATab() {
    QTest::keyClick(memo_, Qt::Key_Tab);
    QCOMPARE(memo_->Text(), QString());
    QVERIFY(other_->hasFocus());
  }

  void selectionIsHiddenWhileUnfocusedAndComesBackUnchanged() {
    memo_->Append("hello world hello world");
    memo_->SelectAll();
    // The Active group's highlight is the colour to look for while the memo has focus.
    const QColor highlight = memo_->palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(ShowsColour(highlight));

    // With focus on the line edit, the highlight must no longer be painted while the model still
    // holds the selection.
    other_->setFocus();
    QVERIFY(!ShowsColour(highlight));
    QVERIFY(memo_->Model().HasSelection());

    memo_->setFocus();
    QVERIFY(ShowsColour(highlight));
    QCOMPARE(memo_->Model().SelectedText(), QString("hello world hello world"));
  }

  // An input method is told about the text near the caret in its paragraph,
  // and what it commits goes in, line breaks as line breaks.
  void inputMethodsSeeTheTextNearTheCaret() {
    // The paragraph is 1 << 20 = 1048576 characters long, and "first\n" is 6, so position 6 + 1000
    // is 1000 characters into the long paragraph.
    const QString line(1 << 20, u'x');
    memo_->SetText("first\n" + line + "\nlast");
    memo_->Model().MoveCaret(6 + 1000, false);
    const QString around = memo_->inputMethodQuery(Qt::ImSurroundingText).toString();
    // The reported text is at most 1024 characters and holds no line feed. The cursor position is
    // counted from its start, so the characters before it must match the start of the line.
    QVERIFY(around.size() <= 1024);
    QVERIFY(!around.contains(u'\n'));
    const int caret = memo_->inputMethodQuery(Qt::ImCursorPosition).toInt();
    QCOMPARE(around.left(caret), line.left(caret));

    // A preedit string is not put in the model: the size stays 6 + line + 5, the 5 being "\nlast".
    QInputMethodEvent composing("ab", {});
    QApplication::sendEvent(memo_, &composing);
    QCOMPARE(memo_->Model().Size(), 6 + line.size() + 5);
    QInputMethodEvent committing;
    // The committed CR LF becomes one LF, so "one\ntwo" takes 7 positions and the caret ends 7
    // past the insertion point.
    committing.setCommitString("one\r\ntwo");
    QApplication::sendEvent(memo_, &committing);
    QCOMPARE(memo_->Model().Text().mid(6 + 1000, 7), QString("one\ntwo"));
    QCOMPARE(memo_->Model().Caret(), 6 + 1000 + 7);
  }

  // A screen reader reads lines as shown and paragraphs to their line feed,
  // and its edits leave the user's caret where it was.
  void screenReadersReadLinesAndParagraphs() {
    memo_->SetText("one two three four five six seven eight nine ten eleven twelve\nend");
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(memo_);
    QAccessibleTextInterface* text = spoken->textInterface();
    QVERIFY(text);
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(3, QAccessible::ParagraphBoundary, &start, &end),
             QString("one two three four five six seven eight nine ten eleven twelve"));
    QCOMPARE(text->textAfterOffset(3, QAccessible::ParagraphBoundary, &start, &end),
             QString("end"));
    QCOMPARE(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), QString("two"));
    const TMemoLines& lines = memo_->View().Lines();
    const TMemoLines::TLine second{0, 1};
    QCOMPARE(
        text->textAfterOffset(3, QAccessible::LineBoundary, &start, &end),
        memo_->Model().Text().mid(lines.Start(second), lines.End(second) - lines.Start(second)));
    QCOMPARE(start, lines.Start(second));
    // Inserting "zero " (5 characters) before the caret at 10 moves the caret to 15, so it stays
    // before the same character.
    memo_->Model().MoveCaret(10, false);
    spoken->editableTextInterface()->insertText(0, "zero ");
    QCOMPARE(memo_->Model().Caret(), 15);
    QCOMPARE(text->characterCount(), memo_->Model().Size());
  }

 private:
  // The viewport is repainted first so that the grab shows the current focus state. The function
  // returns at the first pixel that matches the colour exactly.
  bool ShowsColour(const QColor& colour) {
    memo_->viewport()->repaint();
    const QImage image = memo_->viewport()->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) return true;
      }
    }
    return false;
  }

  std::unique_ptr<QWidget> window_;
  TMemo* memo_ = nullptr;
  QLineEdit* other_ = nullptr;
};

QTEST_MAIN(TMemoTest)
#include "MemoTest.moc"
