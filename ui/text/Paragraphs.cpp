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
  // them is passed over with one test a character and no branch, which the
  // compiler does in vector registers, and only a block holding one of the
  // others is looked into.
  constexpr qsizetype Block = 32;
  for (; end - from >= Block; from += Block) {
    bool outside = false;
    for (qsizetype i = 0; i < Block; ++i) {
      const char16_t c = from[i].unicode();
      outside |= (c <= u'\r') | (c >= 0x2028);
    }
    if (!outside) continue;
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
