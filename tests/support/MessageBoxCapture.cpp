// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/support/MessageBoxCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

TShownBox CaptureMessageBox(const std::function<void()>& action) {
  TShownBox shown;
  QTimer poll;
  poll.setInterval(10);
  // Polls every 10 ms because action() stays inside the box's own event loop; the timer fires
  // within that loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Skips each tick until the active modal widget is a visible message box.
    if (!box || !box->isVisible()) return;
    poll.stop();
    shown.Shown = true;
    shown.Title = box->windowTitle();
    shown.Text = box->text();
    shown.Icon = box->icon();
    shown.ButtonCount = static_cast<int>(box->buttons().size());
    shown.ApplicationModal = box->windowModality() == Qt::ApplicationModal;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      // With no OK button, closing the box still ends its loop, so action() returns.
      box->close();
    }
  });
  poll.start();
  action();
  // If no box ever appeared, the timer stops here and Shown stays false.
  poll.stop();
  return shown;
}
