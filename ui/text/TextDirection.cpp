// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/text/TextDirection.h"

#include <QChar>

namespace {

// The code point at `at`, a pair of surrogates taken whole.
char32_t CodePointAt(QStringView text, int at, int* length) {
  // A lone surrogate, or a high surrogate at the end, is returned as its own unit with length 1.
  char32_t c = text[at].unicode();
  *length = 1;
  if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
    c = QChar::surrogateToUcs4(text[at], text[at + 1]);
    *length = 2;
  }
  return c;
}

}  // namespace

int FirstStrongCharacter(QStringView text) {
  // Depth of open isolates; a PDI with none open is ignored rather than driving the count below
  // zero.
  int isolates = 0;
  for (int at = 0; at < text.size();) {
    int length = 1;
    switch (QChar::direction(CodePointAt(text, at, &length))) {
      case QChar::DirLRI:
      case QChar::DirRLI:
      case QChar::DirFSI:
        ++isolates;
        break;
      case QChar::DirPDI:
        if (isolates > 0) --isolates;
        break;
      case QChar::DirL:
      case QChar::DirR:
      case QChar::DirAL:
        // Strong characters inside an isolate are skipped: for FSI, alef, PDI, 'b' the answer is
        // 3, the index of 'b'.
        if (isolates == 0) return at;
        break;
      default:
        break;
    }
    // Advancing by the code point's length keeps a pair's low half from being read on its own.
    at += length;
  }
  return -1;
}

bool RunsRightToLeft(QStringView text, int at) {
  int length = 1;
  // Only R and AL count as right to left; L and any weak or neutral character give false.
  const QChar::Direction direction = QChar::direction(CodePointAt(text, at, &length));
  return direction == QChar::DirR || direction == QChar::DirAL;
}
