// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/support/SaveDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ui/save/SaveDialog.h"

void SaveAs(QAbstractButton* saveButton, const QString& path,
            const std::function<void()>& afterDialog) {
  TSaveDialog::NextFileName = [&] {
    if (afterDialog) afterDialog();
    return path;
  };
  QTest::mouseClick(saveButton, Qt::LeftButton);
  TSaveDialog::NextFileName = {};
}

TDialogSeen DriveSaveDialog(QAbstractButton* saveButton, const QStringList& entries,
                            const std::function<void()>& afterDialog) {
  TDialogSeen seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll.stop();
    // The name box must have the focus, as it has for a user typing: the
    // dialog then lets the typed name replace any selection in its list.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    seen = {true, edit->text(), dialog->directory().absolutePath(), dialog->frameGeometry(), {}};
    const auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    for (int i = 0; i < types->count(); ++i) seen.Types << types->itemText(i);
    if (entries.isEmpty()) QTest::keyClick(edit, Qt::Key_Escape);
    for (const QString& entry : entries) {
      // Set as pasted: typing key by key would bring up the completer,
      // whose inline completions depend on when the folder listing arrives.
      if (!entry.isEmpty()) edit->setText(entry);
      QTest::keyClick(edit, Qt::Key_Return);
    }
    if (dialog->isVisible()) {
      dialog->reject();
      QFAIL(qPrintable("The dialog did not take " + entries.join(", ")));
    }
    if (afterDialog) afterDialog();
  });
  poll.start();
  QTest::mouseClick(saveButton, Qt::LeftButton);
  return seen;
}
