// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QPushButton>
#include <QTest>

#include "ui/forms/Unit2.h"
#include "ui/textbox/Memo.h"

// The Html code window on its own: the operations Build uses and its buttons.
class TCodeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = std::make_unique<TForm2>(); }
  void cleanup() { form_.reset(); }

  void isCreatedHiddenAndEmpty() {
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->windowTitle(), QString("Html Code"));
    QCOMPARE(form_->CodeText(), QString());
  }

  void addCodeLineAppendsLineAndCrLfAtTheVeryEnd() {
    form_->AddCodeLine("<HTML>");
    form_->AddCodeLine("");
    Show();
    Memo()->Model().Select(0, 3);
    form_->AddCodeLine("a\r\nb");
    QCOMPARE(form_->CodeText(), QString("<HTML>\r\n\r\na\r\nb\r\n"));
    QCOMPARE(Memo()->Model().SelectedText(), QString("<HT"));
  }

  // Each line of a Build comes in as UTF-8 and may hold line breaks of any
  // kind, well inside a long line as at its end, and bytes that are not
  // UTF-8; the next line follows on what the previous one became.
  void linesOfABuildComeInWithEveryBreakAsCrLf_data() {
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << QByteArray("\r\n") << "\r\n";
    QTest::newRow("lone CR") << QByteArray("\r") << "\r\n";
    QTest::newRow("LF") << QByteArray("\n") << "\r\n";
    QTest::newRow("line separator") << QByteArray("\u2028") << "\r\n";
    QTest::newRow("paragraph separator") << QByteArray("\u2029") << "\r\n";
    QTest::newRow("CR LF twice") << QByteArray("\r\n\r\n") << "\r\n\r\n";
    QTest::newRow("not UTF-8") << QByteArray("\xFF") << QStringLiteral("\uFFFD");
    QTest::newRow("cut short") << QByteArray("\xE2\x80") << QStringLiteral("\uFFFD\uFFFD");
  }

  void linesOfABuildComeInWithEveryBreakAsCrLf() {
    QFETCH(QByteArray, inside);
    QFETCH(QString, shown);
    const std::string run(40, 'x');
    {
      const auto update = form_->CodeUpdate();
      form_->AddCodeLine("first" + inside.toStdString());
      form_->AddCodeLine(run + inside.toStdString() + run);
      form_->AddCodeLine("last");
    }
    const QString runText = QString::fromStdString(run);
    QCOMPARE(form_->CodeText(),
             "first" + shown + "\r\n" + runText + shown + runText + "\r\nlast\r\n");
  }

  void clearCodeEmptiesWithoutChangingVisibility() {
    Show();
    form_->AddCodeLine("x");
    form_->ClearCode();
    QCOMPARE(form_->CodeText(), QString());
    QVERIFY(form_->isVisible());
  }

  void showCodeWindowShowsActivatesAndFocusesTheCodeArea() {
    Show();
    QVERIFY(form_->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), Memo());
  }

  void selectAllSelectsEverythingWithTheCaretAtTheEndInView() {
    {
      const auto update = form_->CodeUpdate();
      for (int i = 0; i < 100; ++i) form_->AddCodeLine("line " + std::to_string(i));
    }
    Show();
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    QVERIFY(Memo()->hasFocus());
    const TTextModel& model = Memo()->Model();
    QCOMPARE(model.SelectionStart(), 0);
    QCOMPARE(model.Caret(), model.Size());
    QCOMPARE(model.SelectedText().replace("\n", "\r\n"), form_->CodeText());
    const QRectF caret = Memo()->View().CaretRect(model.Caret());
    QVERIFY(caret.top() >= 0 && caret.bottom() <= Memo()->viewport()->height());
  }

  // After Build the view shows the page's start, and the caret stands there:
  // the first arrow key moves it from there instead of jumping to the end.
  void theCaretStandsAtTheStartOfANewPage() {
    {
      const auto update = form_->CodeUpdate();
      for (int i = 0; i < 100; ++i) form_->AddCodeLine("line " + std::to_string(i));
    }
    Show();
    QCOMPARE(Memo()->Model().Caret(), 0);
    QTest::keyClick(Memo(), Qt::Key_Down);
    QCOMPARE(Memo()->Model().Caret(), int(std::string("line 0\n").size()));
    QCOMPARE(Memo()->View().Top(), TMemoLines::TLine{});
  }

  void selectAllOnAnEmptyAreaOnlyFocusesIt() {
    Show();
    Button("Button3")->setFocus();
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    QVERIFY(Memo()->hasFocus());
    QVERIFY(!Memo()->Model().HasSelection());
    QCOMPARE(Memo()->Model().Caret(), 0);
  }

  void closeButtonHidesThenEmpties() {
    form_->AddCodeLine("page");
    Show();
    QTest::mouseClick(Button("Button3"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->CodeText(), QString());
  }

  void titleBarCloseOnlyHides() {
    form_->AddCodeLine("page");
    Show();
    QVERIFY(form_->close());
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->CodeText(), QString("page\r\n"));
  }

  void showingAgainReturnsTheFocusToTheLastControl() {
    Show();
    QTest::keyClick(Memo(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), Button("Button3"));
    QTest::keyClick(Button("Button3"), Qt::Key_Space);
    QVERIFY(!form_->isVisible());
    Show();
    QCOMPARE(QApplication::focusWidget(), Button("Button3"));
  }

  // Close was clicked with the mouse, so the window comes back with the focus
  // on it; Space would now hide the window and empty the page, so the button
  // must show that it has the focus.
  void theFocusedButtonShowsItsFocusWhenTheWindowReappears() {
    Show();
    QTest::mouseClick(Button("Button3"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    Show();
    QCOMPARE(QApplication::focusWidget(), Button("Button3"));
    const QImage focused = Button("Button3")->grab().toImage();
    Memo()->setFocus(Qt::OtherFocusReason);
    QVERIFY(focused != Button("Button3")->grab().toImage());
  }

  void enterInTheCodeAreaInsertsCrLfAtTheCaret() {
    form_->AddCodeLine("ab");
    Show();
    Memo()->Model().MoveCaret(1, false);
    QTest::keyClick(Memo(), Qt::Key_Return);
    QCOMPARE(form_->CodeText(), QString("a\r\nb\r\n"));
  }

  void tabOrderWrapsBothWays() {
    Show();
    const QStringList order{"Memo2", "Button1", "Button2", "Button3", "Memo2"};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    for (int i = order.size() - 2; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
  }

 private:
  void Show() {
    form_->ShowCodeWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  TMemo* Memo() { return form_->findChild<TMemo*>("Memo2"); }
  QPushButton* Button(const char* name) { return form_->findChild<QPushButton*>(name); }

  std::unique_ptr<TForm2> form_;
};

QTEST_MAIN(TCodeWindowTest)
#include "CodeWindowTest.moc"
