// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "page/DoorwayPage.h"
#include "tests/support/StartedWindows.h"
#include "ui/textbox/Edit.h"
#include "ui/textbox/Memo.h"

// The page details window with the Html code window beside it, wired as at
// start-up: Build, Close and the keyboard.
class TDetailsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A false result from StartWindows fails the test function before it runs; cleanup drops the
  // windows so the next function starts fresh.
  void init() { QVERIFY(StartWindows(windows_)); }
  void cleanup() { windows_ = {}; }

  void startsWithEmptyInputsAndTheCaretInTheTitleBox() {
    QCOMPARE(windows_.Form1->windowTitle(), QString("Rivurido"));
    QCOMPARE(QApplication::focusWidget(), Edit("Edit1"));
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) QCOMPARE(Edit(name)->Text(), QString());
    QCOMPARE(Memo1()->Text(), QString());
    QVERIFY(!windows_.Form2->isVisible());
  }

  // Each row's four inputs go into the boxes as they are; the test then checks the whole page byte
  // for byte and its length.
  void buildPutsTheExactPageIntoTheCodeWindow_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QString>("description");  // typed, with LF for Enter
    // clang-format off
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("ordinary") << "Cheap flights" << "http://example.com/" << "flights, cheap" << "Fly for less.\nEvery day.\n";
    QTest::newRow("markup and spaces") << "  a\"b&c<d>  " << "\"><" << "&amp;" << "   ";
    QTest::newRow("unicode") << QString("Café\u00A0中文") << QString("http://例え.jp") << QString("naïve") << QString("ü\nß\u05D0");
    QTest::newRow("long lines") << QString(40000, 'x') << QString(3000, 'u') << QString(2000, 'k') << QString(4000, 'd') + "\n\n" + "end";
    // clang-format on
  }

  void buildPutsTheExactPageIntoTheCodeWindow() {
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(QString, keywords);
    QFETCH(QString, description);
    Edit("Edit1")->SetText(title);
    Edit("Edit2")->SetText(url);
    Edit("Edit3")->SetText(keywords);
    Memo1()->SetText(description);

    QTest::mouseClick(Button(windows_.Form1, "Button1"), Qt::LeftButton);

    // The expected page is built from the description with CR LF in place of each LF, so the page
    // must carry CR LF wherever the description was typed with a line break.
    QString crlfDescription = description;
    crlfDescription.replace("\n", "\r\n");
    // The last field, "Rivurido", is the same string the main window's title is checked against at
    // start-up.
    const std::string expected = JoinPageText(
        BuildDoorwayPage({title.toStdString(), url.toStdString(), keywords.toStdString(),
                          crlfDescription.toStdString(), "Rivurido"}));
    const QByteArray page = windows_.Form2->CodeText().toUtf8();
    QCOMPARE(page, QByteArray::fromStdString(expected));
    // With every input empty the page is 724 bytes; the title counts three times, the url and
    // keywords once, the description twice. For the "ordinary" row: 724 + 3×13 + 19 + 14 + 2×27 =
    // 850.
    QCOMPARE(std::size_t(page.size()), 724 + 3 * title.toUtf8().size() + url.toUtf8().size() +
                                           keywords.toUtf8().size() +
                                           2 * crlfDescription.toUtf8().size());
    QVERIFY(windows_.Form2->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(windows_.Form2.get()));
  }

  // Building twice more must replace the page, user edits included, rather than append to it:
  // "<HTML>" appears once, and neither "one" nor the typed text survives.
  void buildReplacesThePageAndEditsEveryTime() {
    Edit("Edit1")->SetText("one");
    Build();
    TMemo* code = windows_.Form2->findChild<TMemo*>("Memo2");
    code->setFocus();
    QTest::keyClicks(code, "user edits");
    Edit("Edit1")->SetText("two");
    Build();
    Build();
    const QString page = windows_.Form2->CodeText();
    QCOMPARE(page.count("<HTML>"), 1);
    QVERIFY(page.contains("<Title>two</Title>"));
    QVERIFY(!page.contains("user edits"));
    QVERIFY(!page.contains("one"));
  }

  void buildAfterTitleBarCloseShowsOnlyTheNewPage() {
    Edit("Edit1")->SetText("first");
    Build();
    windows_.Form2->close();
    Edit("Edit1")->SetText("second");
    Build();
    QVERIFY(windows_.Form2->isVisible());
    QVERIFY(!windows_.Form2->CodeText().contains("first"));
  }

  // Close on the main window must end the message loop with status 0, even while the code window
  // shows a page.
  void closeEndsTheProgramWhateverTheCodeWindowHolds() {
    Build();
    QVERIFY(windows_.Form2->isVisible());
    const int status = RunMessageLoopAfter(
        [this] { QTest::mouseClick(Button(windows_.Form1, "Button2"), Qt::LeftButton); });
    QCOMPARE(status, 0);
    QVERIFY(!windows_.Form1->isVisible());
  }

  // Closing the code window must leave the loop running, so the one-second timeout ends it with
  // StillRunning.
  void closingTheCodeWindowLeavesTheProgramRunning() {
    Build();
    const int status = RunMessageLoopAfter([this] { windows_.Form2->close(); });
    QCOMPARE(status, StillRunning);
    QVERIFY(windows_.Form1->isVisible());
  }

  // QTRY_VERIFY polls, since minimizing and restoring reach the windows only after the window
  // system answers. Once the code window is closed, restoring the main window must not bring it
  // back.
  void minimizingTheMainWindowTakesTheCodeWindowAlong() {
    Build();
    windows_.Form1->showMinimized();
    QTRY_VERIFY(!windows_.Form2->isVisible());
    windows_.Form1->showNormal();
    QTRY_VERIFY(windows_.Form2->isVisible());
    windows_.Form2->close();
    windows_.Form1->showMinimized();
    windows_.Form1->showNormal();
    QVERIFY(!windows_.Form2->isVisible());
  }

  // The last name repeats the first, so the forward loop checks the wrap from Button2 to Edit1 and
  // the backward loop, starting one before the end, checks the wrap back.
  void tabOrderWrapsBothWays() {
    const QStringList order{"Edit1", "Edit2", "Edit3", "Memo1", "Button1", "Button2", "Edit1"};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    for (int i = order.size() - 2; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
  }

  // Left and Up step back through the tab order and Right and Down step forward, wrapping from the
  // last button to the first box.
  void arrowKeysOnAButtonMoveTheFocus_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("left") << "Button1" << int(Qt::Key_Left) << "Memo1";
    QTest::newRow("up") << "Button1" << int(Qt::Key_Up) << "Memo1";
    QTest::newRow("right") << "Button1" << int(Qt::Key_Right) << "Button2";
    QTest::newRow("down") << "Button1" << int(Qt::Key_Down) << "Button2";
    QTest::newRow("right wraps") << "Button2" << int(Qt::Key_Right) << "Edit1";
    QTest::newRow("down wraps") << "Button2" << int(Qt::Key_Down) << "Edit1";
  }

  void arrowKeysOnAButtonMoveTheFocus() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QWidget* start = windows_.Form1->findChild<QWidget*>(from);
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
  }

  void enterAndSpacePressAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
  }

  // Build shows and activates the code window, so the main window is activated again before Close
  // is pressed with the same key.
  void enterAndSpacePressAFocusedButton() {
    QFETCH(int, key);
    QPushButton* build = Button(windows_.Form1, "Button1");
    build->setFocus();
    QTest::keyClick(build, Qt::Key(key));
    QVERIFY(windows_.Form2->isVisible());

    windows_.Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(windows_.Form1.get()));
    QPushButton* close = Button(windows_.Form1, "Button2");
    close->setFocus();
    QTest::keyClick(close, Qt::Key(key));
    QVERIFY(!windows_.Form1->isVisible());
  }

  // Return and Escape must leave the text and the focus as they were and press neither button, so
  // no code window appears.
  void enterAndEscapeDoNothingInTheSingleLineBoxes() {
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
      TEdit* edit = Edit(name);
      edit->setFocus();
      edit->SetText("text");
      QTest::keyClick(edit, Qt::Key_Return);
      QTest::keyClick(edit, Qt::Key_Escape);
      QCOMPARE(edit->Text(), QString("text"));
      QVERIFY(edit->hasFocus());
    }
    QVERIFY(!windows_.Form2->isVisible());
    QVERIFY(windows_.Form1->isVisible());
  }

  // In the description Return inserts a CR LF line break and Escape is ignored; Tab moves the
  // focus on to Build.
  void enterBreaksTheLineInTheDescriptionAndTabLeavesIt() {
    Memo1()->setFocus();
    QTest::keyClicks(Memo1(), "one");
    QTest::keyClick(Memo1(), Qt::Key_Return);
    QTest::keyClicks(Memo1(), "two");
    QTest::keyClick(Memo1(), Qt::Key_Escape);
    QTest::keyClick(Memo1(), Qt::Key_Tab);
    QCOMPARE(Memo1()->Text(), QString("one\r\ntwo"));
    QCOMPARE(QApplication::focusWidget(), Button(windows_.Form1, "Button1"));
  }

  // Entering by Tab selects the whole text, so typing replaces it; a mouse click gives the focus
  // without selecting.
  void tabbingIntoABoxSelectsItsTextAndAClickDoesNot() {
    Edit("Edit2")->SetText("old url");
    QTest::keyClick(Edit("Edit1"), Qt::Key_Tab);
    QCOMPARE(Edit("Edit2")->SelectedText(), QString("old url"));
    QTest::keyClicks(Edit("Edit2"), "new");
    QCOMPARE(Edit("Edit2")->Text(), QString("new"));

    Edit("Edit3")->SetText("keywords");
    QTest::mouseClick(Edit("Edit3"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(Edit("Edit3")->hasFocus());
    QVERIFY(!Edit("Edit3")->HasSelectedText());
  }

 private:
  // Chosen to differ from the status 0 that Close leaves.
  static constexpr int StillRunning = -1;

  // Runs the application's message loop, as start-up does, with the action
  // as its first event; returns the loop's exit status, or StillRunning when
  // the program did not end within a second.
  template <typename Action>
  int RunMessageLoopAfter(Action action) {
    // A zero-delay timer runs the action only once exec has started the loop, so the action acts
    // inside a running loop. The local timeout ends the loop after a second if nothing else does.
    QTimer::singleShot(0, this, action);
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(StillRunning); });
    timeout.start(1000);
    return QCoreApplication::exec();
  }

  void Build() { QTest::mouseClick(Button(windows_.Form1, "Button1"), Qt::LeftButton); }
  TEdit* Edit(const char* name) { return windows_.Form1->findChild<TEdit*>(name); }
  TMemo* Memo1() { return windows_.Form1->findChild<TMemo*>("Memo1"); }
  template <typename Form>
  QPushButton* Button(const std::unique_ptr<Form>& form, const char* name) {
    // The template keyword is needed because form's type depends on the template parameter.
    return form->template findChild<QPushButton*>(name);
  }

  TWindows windows_;
};

QTEST_MAIN(TDetailsWindowTest)
#include "DetailsWindowTest.moc"
