// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "tests/support/FailingAllocator.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/StartedWindows.h"
#include "ui/report/Application.h"
#include "ui/report/ErrorReport.h"
#include "ui/report/GuardedEvents.h"
#include "ui/textbox/Edit.h"
#include "ui/textbox/Memo.h"

namespace {

// A control of our own whose key handler fails, to show that a failure in
// an event handler reaches the error box too.
class TFailingBox : public TGuardedEvents<QLineEdit> {
 protected:
  void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("Handler failed"); }
};

}  // namespace

class TErrorReportTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a raw message with the text the error box must show. The text ending in a full
  // stop, exclamation mark, quotation mark, closing parenthesis, comma, hyphen, space or line
  // break is left as it is; any other ending gets a full stop appended.
  void messageGetsAFullStopUnlessItEndsInPunctuation_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("letter") << "Out of memory" << "Out of memory.";
    QTest::newRow("digit") << "Error 5" << "Error 5.";
    QTest::newRow("slash") << "a/" << "a/.";
    QTest::newRow("colon") << "Failed:" << "Failed:.";
    // A question mark is not among the kept endings, so "Why?" becomes "Why?.", as a slash or
    // colon does.
    QTest::newRow("question mark") << "Why?" << "Why?.";
    QTest::newRow("non-ASCII") << QString("Café") << QString("Café.");
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
    QTest::newRow("quotation mark") << "\"x\"" << "\"x\"";
    QTest::newRow("parenthesis") << "(x)" << "(x)";
    QTest::newRow("comma, hyphen, space") << "a, -" << "a, -";
    QTest::newRow("trailing space") << "a " << "a ";
    QTest::newRow("line break") << "a\r\n" << "a\r\n";
    // An empty message stays empty rather than becoming a lone full stop.
    QTest::newRow("empty") << "" << "";
    // clang-format on
  }

  void messageGetsAFullStopUnlessItEndsInPunctuation() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // ErrorBoxText is compared directly, so these rows need no window or message box.
    QCOMPARE(ErrorBoxText(message), shown);
  }

  void failedBuildIsShownAndBothWindowsWorkAfterwards() {
    TWindows windows;
    QVERIFY(StartWindows(windows));
    auto* title = windows.Form1->findChild<TEdit*>("Edit1");
    auto* description = windows.Form1->findChild<TMemo*>("Memo1");
    auto* build = windows.Form1->findChild<QPushButton*>("Button1");
    // Many short lines: the windows draw only the few they show, so the first
    // large request for memory is Build's own.
    description->SetText(QString("a short line\n").repeated(100000));

    TShownBox box;
    {
      // The allocation limit lives only inside this scope. Happened() is checked before the scope
      // ends, so the box text is known to come from that failure, and the second Build below runs
      // without the limit.
      TAllocationFailure noLargeBlocks(1 << 20);
      box = CaptureMessageBox([&] { QTest::mouseClick(build, Qt::LeftButton); });
      QVERIFY(noLargeBlocks.Happened());
    }
    QVERIFY(box.Shown);
    QCOMPARE(box.Text, QString("Out of memory."));
    QCOMPARE(box.Title, QString("Rivurido"));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.ButtonCount, 1);
    QVERIFY(box.ApplicationModal);
    // The failed Build stopped after emptying the code area.
    QCOMPARE(windows.Form2->CodeText(), QString());
    QVERIFY(!windows.Form2->isVisible());
    // QTRY_COMPARE polls, because the return of activation to Form1 can arrive later through the
    // event loop.
    QTRY_COMPARE(QApplication::activeWindow(), windows.Form1.get());
    QCOMPARE(QApplication::focusWidget(), build);

    // A short title and an empty description must now build normally, showing Form2 with the new
    // title in its code.
    title->SetText("works");
    description->SetText(QString());
    QTest::mouseClick(build, Qt::LeftButton);
    QVERIFY(windows.Form2->isVisible());
    QVERIFY(windows.Form2->CodeText().contains("<Title>works</Title>"));
  }

  void failureInAnEventHandlerIsShownAndTheProgramGoesOn() {
    // TFailingBox throws from keyPressEvent, so a single key click reaches the guarded handler.
    TFailingBox failing;
    failing.show();
    QVERIFY(QTest::qWaitForWindowActive(&failing));
    const TShownBox box = CaptureMessageBox([&] { QTest::keyClick(&failing, Qt::Key_A); });
    QCOMPARE(box.Text, QString("Handler failed."));
    // The widget stays shown after the exception, so the failure did not end the program.
    QVERIFY(failing.isVisible());
  }

  void startUpFailureNamesTheKindOfFailure() {
    const TShownBox box =
        CaptureMessageBox([] { ReportStartupFailure(std::make_exception_ptr(std::bad_alloc())); });
    QCOMPARE(box.Title, QString("Application Error"));
    QVERIFY2(box.Text.contains("std::bad_alloc"), qPrintable(box.Text));
    QVERIFY2(box.Text.contains("Out of memory."), qPrintable(box.Text));
  }
};

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  // The name set here is the title the failed-build test expects on its error box.
  QCoreApplication::setApplicationName("Rivurido");
  TErrorReportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ErrorReportTest.moc"
