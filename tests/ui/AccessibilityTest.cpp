// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QTest>

#include "ui/forms/Windows.h"
#include "ui/textbox/TextAccessible.h"

// What a screen reader speaks for the controls of both windows.
class TAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Screen readers reach the boxes as the application lets them.
  void initTestCase() { InstallTextAccessibility(); }

  // Each test function gets windows of its own from CreateWindows, and cleanup assigns a default
  // TWindows to drop them, so no function sees the text, focus or visibility another one left
  // behind.
  void init() { windows_ = CreateWindows(); }
  void cleanup() { windows_ = {}; }

  // Each row names a control by object name in one of the two windows (Form2 when codeWindow is
  // true, Form1 otherwise), with the role and spoken name expected; roles are kept as plain ints
  // in the column and in the comparison.
  void everyControlIsSpokenByItsName_data() {
    QTest::addColumn<bool>("codeWindow");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const int text = QAccessible::EditableText;
    const int button = QAccessible::Button;
    const int label = QAccessible::StaticText;
    QTest::newRow("Title box") << false << "Edit1" << text << "Title";
    QTest::newRow("Site url box") << false << "Edit2" << text << "Site url";
    QTest::newRow("Keywords box") << false << "Edit3" << text << "Keywords";
    QTest::newRow("Description box") << false << "Memo1" << text << "Description";
    QTest::newRow("Build") << false << "Button1" << button << "Build";
    QTest::newRow("Close") << false << "Button2" << button << "Close";
    // The labels read as they look: their captions are unchanged.
    QTest::newRow("Title label") << false << "Label1" << label << "Title";
    QTest::newRow("Keywords label") << false << "Label2" << label << "Keywords";
    QTest::newRow("Description label") << false << "Label3" << label << "Description";
    // This caption ends in a colon while its box is spoken as "Site url", so the label and the box
    // differ by that one character.
    QTest::newRow("Site url label") << false << "Label4" << label << "Site url:";
    QTest::newRow("code area") << true << "Memo2" << text << "Html code";
    QTest::newRow("Select All") << true << "Button1" << button << "Select All";
    QTest::newRow("Save to file") << true << "Button2" << button << "Save to file";
    QTest::newRow("code window Close") << true << "Button3" << button << "Close";
  }

  void everyControlIsSpokenByItsName() {
    QFETCH(bool, codeWindow);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    // Form1 and Form2 are of different types, so the cast gives the conditional operator one
    // pointer type to yield.
    QWidget* window =
        codeWindow ? static_cast<QWidget*>(windows_.Form2.get()) : windows_.Form1.get();
    auto* widget = window->findChild<QWidget*>(control);
    QVERIFY(widget);
    // queryAccessibleInterface can return null, so the row stops at the QVERIFY instead of calling
    // through it.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(spoken);
    QCOMPARE(int(spoken->role()), role);
    QCOMPARE(spoken->text(QAccessible::Name), name);
  }

  // Whatever the keyboard can reach, a screen reader can name.
  void nothingTheKeyboardReachesIsNameless() {
    // The cast gives the braced list one element type, so both windows are walked by the same
    // loop.
    for (QWidget* window : {static_cast<QWidget*>(windows_.Form1.get()),
                            static_cast<QWidget*>(windows_.Form2.get())}) {
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Only widgets whose focus policy includes tab focus are checked; one reached only by a
        // click, or not at all, may stay nameless.
        if (!(widget->focusPolicy() & Qt::TabFocus)) continue;
        const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
      }
    }
  }

 private:
  TWindows windows_;
};

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"
