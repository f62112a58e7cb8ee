// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ui/controls/Memo.h"

// The multi-line text box both windows use.
class TMemoTest : public QObject {
  Q_OBJECT

 private slots:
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
    memo_->Model().Select(2, 8);
    memo_->Append("!\r\n");
    QCOMPARE(memo_->Text(), QString("first\r\nsecond!\r\n"));
    QCOMPARE(memo_->Model().Anchor(), 2);
    QCOMPARE(memo_->Model().Caret(), 8);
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
    memo_->SelectAll();
    const QColor highlight = memo_->palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(ShowsColour(highlight));

    other_->setFocus();
    QVERIFY(!ShowsColour(highlight));
    QVERIFY(memo_->Model().HasSelection());

    memo_->setFocus();
    QVERIFY(ShowsColour(highlight));
    QCOMPARE(memo_->Model().SelectedText(), QString("hello world hello world"));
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
