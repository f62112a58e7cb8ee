// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/text/CaretSteps.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>

namespace {

// Characters read on either side of the piece searched for a grapheme
// boundary, so that the boundaries near its edges come out as they would in
// the whole text.
constexpr int Context = 64;
// The first piece searched, and the longest: a cluster longer than that is
// stepped through in pieces of this size.
constexpr int FirstSearch = 256;
constexpr int LongestSearch = 1 << 16;

bool ShownAsSpace(QChar c, TLineBreaks lineBreaks) {
  if (lineBreaks == TLineBreaks::ShownAsSpaces &&
      ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
       c == QChar::ParagraphSeparator)) {
    return true;
  }
  return false;
}

bool EndsParagraph(QChar c, TLineBreaks lineBreaks) {
  return lineBreaks == TLineBreaks::EndParagraphs && c == u'\n';
}

// What a character is to the word steps: white space as the toolkit's text
// layout sees it in the text as shown, the punctuation at which its word
// steps stop, the end of a paragraph, or any other character.
enum class TWordClass : unsigned char { Letter, Space, Punctuation, ParagraphEnd };

using TAsciiClasses = std::array<TWordClass, 0x80>;

constexpr TAsciiClasses AsciiClasses(TLineBreaks lineBreaks) {
  TAsciiClasses classes{};
  for (char16_t c = 0; c < 0x80; ++c) {
    const bool space = c == u' ' || (c >= u'\t' && c <= u'\r') ||
                       (lineBreaks == TLineBreaks::ShownAsSpaces && c < 0x20);
    classes[c] = space ? TWordClass::Space : TWordClass::Letter;
  }
  for (const char16_t c : u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\") {
    if (c != 0) classes[c] = TWordClass::Punctuation;
  }
  if (lineBreaks == TLineBreaks::EndParagraphs) classes[u'\n'] = TWordClass::ParagraphEnd;
  return classes;
}

constexpr TAsciiClasses AsciiShownAsSpaces = AsciiClasses(TLineBreaks::ShownAsSpaces);
constexpr TAsciiClasses AsciiEndingParagraphs = AsciiClasses(TLineBreaks::EndParagraphs);

TWordClass WordClassOf(QChar c, TLineBreaks lineBreaks) {
  const char16_t code = c.unicode();
  if (code < 0x80) {
    return (lineBreaks == TLineBreaks::ShownAsSpaces ? AsciiShownAsSpaces
                                                     : AsciiEndingParagraphs)[code];
  }
  return ShownAsSpace(c, lineBreaks) || c.isSpace() ? TWordClass::Space : TWordClass::Letter;
}

bool IsRegionalIndicator(QStringView text, int at) {
  return at >= 0 && at + 1 < text.size() && text[at].unicode() == 0xD83C &&
         text[at + 1].unicode() >= 0xDDE6 && text[at + 1].unicode() <= 0xDDFF;
}

// A place to start reading from at or before `from`: not inside a pair of
// surrogates, nor inside a run of flag letters, which pair up counting from
// the start of their run.
int ReadingStart(QStringView text, int from) {
  if (from > 0 && text[from].isLowSurrogate()) --from;
  while (IsRegionalIndicator(text, from - 2)) from -= 2;
  return from;
}

// `position` moved off the second half of a pair of surrogates, in the
// direction `step`.
int OffPairs(QStringView text, int position, int step) {
  if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
      text[position - 1].isHighSurrogate()) {
    return position + (step > 0 ? 1 : -1);
  }
  return position;
}

}  // namespace

QString ShownText(QStringView text, int from, int to, TLineBreaks lineBreaks) {
  QString shown = text.mid(from, to - from).toString();
  if (lineBreaks == TLineBreaks::ShownAsSpaces) {
    for (QChar& c : shown) {
      if (ShownAsSpace(c, lineBreaks)) c = u' ';
    }
  }
  return shown;
}

int ParagraphStart(QStringView text, int position, TLineBreaks lineBreaks) {
  if (lineBreaks == TLineBreaks::ShownAsSpaces || position <= 0) return 0;
  return int(text.left(position).lastIndexOf(u'\n')) + 1;
}

int ParagraphEnd(QStringView text, int position, TLineBreaks lineBreaks) {
  const int size = int(text.size());
  if (lineBreaks == TLineBreaks::ShownAsSpaces) return size;
  const qsizetype end = text.indexOf(u'\n', position);
  return end < 0 ? size : int(end);
}

int NextGraphemeStop(QStringView text, int position, TLineBreaks lineBreaks) {
  const int size = int(text.size());
  if (position >= size) return size;
  if (EndsParagraph(text[position], lineBreaks)) return position + 1;
  for (int search = FirstSearch;; search *= 2) {
    const int from = ReadingStart(text, std::max(0, position - Context));
    const int to = std::min(size, position + search + Context);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme,
                               ShownText(text, from, to, lineBreaks));
    finder.setPosition(position - from);
    const int next = from + int(finder.toNextBoundary());
    if (next > position && (next <= to - Context || to == size)) return next;
    if (search >= LongestSearch) return OffPairs(text, std::min(size, position + search), 1);
  }
}

int PreviousGraphemeStop(QStringView text, int position, TLineBreaks lineBreaks) {
  if (position <= 0) return 0;
  if (EndsParagraph(text[position - 1], lineBreaks)) return position - 1;
  for (int search = FirstSearch;; search *= 2) {
    const int from = ReadingStart(text, std::max(0, position - search - Context));
    const int to = std::min(int(text.size()), position + Context);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme,
                               ShownText(text, from, to, lineBreaks));
    finder.setPosition(position - from);
    const int previous = int(finder.toPreviousBoundary());
    if (previous >= 0 && (previous >= Context || from == 0)) return from + previous;
    if (search >= LongestSearch) return OffPairs(text, std::max(0, position - search), -1);
  }
}

int NextWordStop(QStringView text, int position, TLineBreaks lineBreaks) {
  const int size = int(text.size());
  const auto classAt = [&](int at) {
    return at < size ? WordClassOf(text[at], lineBreaks) : TWordClass::ParagraphEnd;
  };
  const TWordClass first = classAt(position);
  if (first == TWordClass::Letter || first == TWordClass::Punctuation) {
    while (classAt(position) == first) ++position;
  }
  while (classAt(position) == TWordClass::Space) ++position;
  return position;
}

int PreviousWordStop(QStringView text, int position, TLineBreaks lineBreaks) {
  const auto classBefore = [&](int at) {
    return at > 0 ? WordClassOf(text[at - 1], lineBreaks) : TWordClass::ParagraphEnd;
  };
  while (classBefore(position) == TWordClass::Space) --position;
  const TWordClass last = classBefore(position);
  if (last == TWordClass::Letter || last == TWordClass::Punctuation) {
    while (classBefore(position) == last) --position;
  }
  return position;
}
