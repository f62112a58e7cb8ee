// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleTextInterface>
#include <QString>

// One of the text interface's searches for the character, word, sentence,
// line or paragraph at, before or after an offset.
using TBoundarySearch = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                              int*, int*) const;

// Runs the toolkit's own boundary search on `text`, as a text box whose
// caret stands at `caret` answers it. Characters, words and sentences are
// looked for in the text near `offset`, read further until the item's ends
// are inside what was read, so that a screen reader's question costs the
// item's length, not the text's; the other kinds of boundary are looked for
// in the whole text.
QString SearchNearby(const QString& text, int caret, int offset, QAccessible::TextBoundaryType type,
                     int* start, int* end, TBoundarySearch search);
// The same as the toolkit's plain-text box answers it, for characters,
// words and sentences: within its paragraphs, by its text cursor's steps.
QString SearchParagraphsNearby(const QString& text, int caret, int offset,
                               QAccessible::TextBoundaryType type, int* start, int* end,
                               TBoundarySearch search);
