// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringView>

// How a text's line breaks behave.
enum class TLineBreaks {
  // The text is one paragraph. A line break in it, and any other control
  // character but the tab, is shown as a space and counts as one.
  ShownAsSpaces,
  // Each line feed ends a paragraph; every other character is shown as it is.
  EndParagraphs,
};

// The stretch [from, to) of `text` as it is shown.
QString ShownText(QStringView text, int from, int to, TLineBreaks lineBreaks);

// The start and the end of the paragraph holding `position` (the end is
// before the line feed that ends it).
int ParagraphStart(QStringView text, int position, TLineBreaks lineBreaks);
int ParagraphEnd(QStringView text, int position, TLineBreaks lineBreaks);

// Where the caret stops next, after or before `position`, stepping by
// grapheme clusters, the characters as the user sees them: a letter with its
// marks, a pair of surrogates, an emoji sequence, a flag. At a paragraph's
// end the step goes over its line feed. Only the text near `position` is
// looked at; a cluster longer than some thousands of characters is stepped
// through in pieces of that size.
int NextGraphemeStop(QStringView text, int position, TLineBreaks lineBreaks);
int PreviousGraphemeStop(QStringView text, int position, TLineBreaks lineBreaks);

// Where the caret stops next, after or before `position`, stepping by
// words as the toolkit's text layout does: over a run of punctuation, or
// else of anything but white space and punctuation, and over the white space
// that follows. It stops at the paragraph's ends. The cost is the length of
// the run stepped over.
int NextWordStop(QStringView text, int position, TLineBreaks lineBreaks);
int PreviousWordStop(QStringView text, int position, TLineBreaks lineBreaks);
