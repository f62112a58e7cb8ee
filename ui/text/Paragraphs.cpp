// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/text/Paragraphs.h"

#include <algorithm>

namespace {

bool EndsParagraph(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
         c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

bool IsOtherBreak(QChar c) { return c != u'\n' && EndsParagraph(c); }

// The first line break in [from, end) that is not a line feed, or `end`.
const QChar* FirstOtherBreak(const QChar* from, const QChar* end) {
  // Nearly every character lies strictly between CR and U+2028: a block of
  // them is passed over with one test, on the largest of their distances
  // above CR (those below it wrap round to the top), which the compiler
  // takes in vector registers; only a block holding one of the others is
  // looked into.
  constexpr qsizetype Block = 32;
  constexpr char16_t AboveCr = u'\r' + 1;
  for (; end - from >= Block; from += Block) {
    char16_t farthest = 0;
    for (qsizetype i = 0; i < Block; ++i) {
      farthest = std::max(farthest, char16_t(from[i].unicode() - AboveCr));
    }
    if (farthest < char16_t(QChar::LineSeparator - AboveCr)) continue;
    for (qsizetype i = 0; i < Block; ++i) {
      if (IsOtherBreak(from[i])) return from + i;
    }
  }
  for (; from != end; ++from) {
    if (IsOtherBreak(*from)) return from;
  }
  return end;
}

}  // namespace

QChar* AsParagraphsInPlace(QChar* begin, QChar* end) {
  // The stretches between the breaks are moved down whole, as far as the
  // CR LFs before them shortened the text.
  QChar* in = begin + (FirstOtherBreak(begin, end) - begin);
  QChar* out = in;
  while (in != end) {
    if (*in == u'\r' && in + 1 != end && in[1] == u'\n') ++in;
    *out++ = u'\n';
    ++in;
    QChar* next = in + (FirstOtherBreak(in, end) - in);
    if (out != in) std::copy(in, next, out);
    out += next - in;
    in = next;
  }
  return out;
}

QString AsParagraphs(QString text) {
  const QChar* begin = text.constData();
  const qsizetype first = FirstOtherBreak(begin, begin + text.size()) - begin;
  if (first == text.size()) return text;
  QChar* data = text.data();
  text.truncate(AsParagraphsInPlace(data + first, data + text.size()) - data);
  return text;
}
