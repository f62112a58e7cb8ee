// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include "ui/controls/Memo.h"
#include "ui/controls/MemoLayout.h"

// The multi-line text box both windows use.
class TMemoTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    memo_ = new TMemo;
    memo_->setTabChangesFocus(true);
    other_ = new QLineEdit;
    layout->addWidget(memo_);
    layout->addWidget(other_);
    window_->resize(300, 200);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    memo_->setFocus();
  }

  void cleanup() { window_.reset(); }

  void textKeepsEveryCharacterAndUsesCrLf_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "abc"
                           << "abc";
    QTest::newRow("no-break space") << QString("a\u00A0b") << QString("a\u00A0b");
    QTest::newRow("line breaks of any kind") << "a\nb\r\nc\rd"
                                             << "a\r\nb\r\nc\r\nd";
    QTest::newRow("tab and unicode")
        << QString("\tCafé 中文 \u05D0") << QString("\tCafé 中文 \u05D0");
    QTest::newRow("trailing break") << "x\n"
                                    << "x\r\n";
    QTest::newRow("empty") << ""
                           << "";
  }

  void textKeepsEveryCharacterAndUsesCrLf() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    memo_->Append(typed);
    QCOMPARE(memo_->Text(), expected);
  }

  void appendGoesToTheEndWhateverTheCaretAndSelection() {
    memo_->Append("first\r\nsecond");
    QTextCursor c = memo_->textCursor();
    c.setPosition(2);
    c.setPosition(8, QTextCursor::KeepAnchor);
    memo_->setTextCursor(c);
    memo_->Append("!\r\n");
    QCOMPARE(memo_->Text(), QString("first\r\nsecond!\r\n"));
    QCOMPARE(memo_->textCursor().selectionStart(), 2);
    QCOMPARE(memo_->textCursor().selectionEnd(), 8);
  }

  void appendedTextCannotBeUndone() {
    memo_->Append("built");
    QTest::keyClick(memo_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo_->Text(), QString("built"));
  }

  void enterAndShiftEnterBothBreakTheLine() {
    QTest::keyClicks(memo_, "ab");
    QTest::keyClick(memo_, Qt::Key_Return);
    QTest::keyClicks(memo_, "cd");
    QTest::keyClick(memo_, Qt::Key_Return, Qt::ShiftModifier);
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
    memo_->selectAll();
    const QColor highlight = memo_->palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(ShowsColour(highlight));

    other_->setFocus();
    QVERIFY(!ShowsColour(highlight));
    QVERIFY(memo_->textCursor().hasSelection());

    memo_->setFocus();
    QVERIFY(ShowsColour(highlight));
    QCOMPARE(memo_->textCursor().selectedText(), QString("hello world hello world"));
  }

  void findsTheRunsTooLongToWordWrap_data() {
    const int limit = TMemoLayout::LongestWrappedWord;
    const QString x = "x";
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrapsAnywhere");
    QTest::newRow("at the limit") << x.repeated(limit) << false;
    QTest::newRow("one over") << x.repeated(limit + 1) << true;
    QTest::newRow("at the end") << "words and " + x.repeated(limit + 1) << true;
    QTest::newRow("at the start") << x.repeated(limit + 1) + " and words" << true;
    QTest::newRow("split by a space") << x.repeated(600) + " " + x.repeated(600) << false;
    QTest::newRow("joined by a no-break space")
        << x.repeated(600) + QChar::Nbsp + x.repeated(600) << true;
    QTest::newRow("split by a line break") << x.repeated(600) + "\n" + x.repeated(600) << false;
    QTest::newRow("ordinary words") << QString("lorem ipsum ").repeated(5000) << false;
  }

  void findsTheRunsTooLongToWordWrap() {
    QFETCH(QString, text);
    QFETCH(bool, wrapsAnywhere);
    memo_->setPlainText(text);
    QCOMPARE(memo_->document()->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere,
             wrapsAnywhere);
  }

  // A run without break opportunities makes word wrapping quadratic, so the
  // box wraps anywhere while one exists, and at word boundaries otherwise.
  void longUnbrokenRunsWrapAnywhere() {
    const auto mode = [this] { return memo_->document()->defaultTextOption().wrapMode(); };
    QCOMPARE(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    const QString longRun(TMemoLayout::LongestWrappedWord + 1, 'x');
    memo_->Append("short words\r\n" + longRun + "\r\nmore words");
    QCOMPARE(mode(), QTextOption::WrapAnywhere);

    QTextCursor c(memo_->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 500);
    c.insertText(" ");  // the run is now two short words
    QCOMPARE(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    memo_->undo();
    QCOMPARE(mode(), QTextOption::WrapAnywhere);

    memo_->clear();
    QCOMPARE(mode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(memo_->Text(), QString());
  }

 private:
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
