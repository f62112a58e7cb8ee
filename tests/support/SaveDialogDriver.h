// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;

// What the save dialog proposed when it opened.
struct TDialogSeen {
  bool Shown = false;
  QString Name;
  QString Folder;
  QRect Frame;
  // The entries of its file-type list, as the user reads them.
  QStringList Types;
};

// Clicks a Save to file button with `path` as the name the user confirms,
// without a file dialog. `afterDialog` runs before the file is written.
void SaveAs(QAbstractButton* saveButton, const QString& path,
            const std::function<void()>& afterDialog = {});

// For tests of the file dialog itself: clicks a Save to file button and, in
// the real file dialog that opens,
// types each entry in turn into the file name box (an empty entry keeps what
// is there) and presses Enter after each; with no entries it presses Escape.
// `afterDialog` runs once the dialog has closed, before the file is written.
TDialogSeen DriveSaveDialog(QAbstractButton* saveButton, const QStringList& entries,
                            const std::function<void()>& afterDialog = {});
