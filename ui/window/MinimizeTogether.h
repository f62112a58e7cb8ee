// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Minimizing the main window minimizes the whole program: a companion window
// that is shown disappears with it and comes back when the main window is
// restored, with the two windows stacked as before and the one that was in
// front active again.
class TMinimizeTogether : public QObject {
  Q_OBJECT

 public:
  TMinimizeTogether(QWidget* mainWindow, QWidget* companion);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore();

  QPointer<QWidget> mainWindow_;
  QPointer<QWidget> companion_;
  // The one of the two windows that was activated last. Activating a window
  // brings it to the front, so this is also the one in front of the other.
  QPointer<QWidget> front_;
  // The control that had the focus in the companion when it was hidden.
  QPointer<QWidget> companionFocus_;
  bool hiddenWithMainWindow_ = false;
};
