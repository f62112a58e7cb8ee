// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QChar>
#include <QString>

// A box of paragraphs keeps every line break as a line feed. What comes in
// may break its lines as the toolkit's plain-text box accepts them: CR LF,
// CR, LF, U+2028, U+2029 and the two marks the toolkit keeps for frames
// (U+FDD0, U+FDD1), each of which becomes one line feed.

// Makes every line break in [begin, end) a line feed, in place, and returns
// the new end: a CR LF becomes one character, so the text only shrinks.
QChar* AsParagraphsInPlace(QChar* begin, QChar* end);

// The text with every line break as a line feed; shared, not copied, when
// it holds no other kind.
QString AsParagraphs(QString text);
