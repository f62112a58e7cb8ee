// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

// Text an input method is composing at the caret, shown but not yet part of
// the text.
struct TPreedit {
  QString Text;
  QList<QTextLayout::FormatRange> Formats;  // from the start of the composed text
  int Caret = 0;                            // in the composed text
  bool CaretHidden = false;
};
