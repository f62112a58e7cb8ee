// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/LineWrap.h"

#include <QTextLayout>
#include <algorithm>

namespace {

// Characters after a line's end that may still decide where it ends: the
// line-breaking rules look a few characters ahead, and marks may follow the
// last letter. A line that ends closer than this to the end of a stretch is
// laid out again in the next stretch.
constexpr int Lookahead = 32;
// Bounds of the stretch laid out in one go.
constexpr int FewestCharacters = 256;
constexpr int MostCharacters = 1 << 16;
// About how many lines a stretch holds.
constexpr int LinesPerStretch = 12;

}  // namespace

void TLineWrap::SetFont(const QFont& font) { font_ = font; }

void TLineWrap::SetWidth(qreal width) { width_ = width; }

QTextOption TLineWrap::Option(Qt::LayoutDirection direction) const {
  // What the toolkit's plain-text document gives every paragraph.
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(80);
  option.setTextDirection(direction);
  return option;
}

bool TLineWrap::WrapSome(QStringView paragraph, int from, Qt::LayoutDirection direction,
                         std::vector<int>& starts) const {
  const int size = int(paragraph.size());
  const std::size_t before = starts.size();
  for (int length = stretch_;; length *= 2) {
    int end = std::min(size, from + length);
    if (end < size && paragraph[end].isLowSurrogate()) ++end;
    const bool toTheEnd = end == size;
    // Line starts up to here are certain: the rest of the stretch is only
    // there to be looked ahead at. At the paragraph's end, a line can start
    // only after a line separator.
    const int certain = toTheEnd ? size : end - Lookahead;
    QTextLayout layout(paragraph.mid(from, end - from).toString(), font_);
    layout.setTextOption(Option(direction));
    layout.beginLayout();
    for (bool first = true;; first = false) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width_);
      if (!first) starts.push_back(from + line.textStart());
      // The line after this one would start beyond what is certain.
      if (from + line.textStart() + line.textLength() > certain) break;
    }
    layout.endLayout();
    const int found = int(starts.size() - before);
    if (toTheEnd || found > 0) {
      if (found > 0) {
        const int perLine = std::max(1, (starts.back() - from) / found);
        stretch_ = std::clamp(perLine * LinesPerStretch, FewestCharacters, MostCharacters);
      }
      return toTheEnd;
    }
  }
}

int TLineWrap::LineEnd(QStringView paragraph, int from, Qt::LayoutDirection direction) const {
  std::vector<int> starts;
  WrapSome(paragraph, from, direction, starts);
  return starts.empty() ? int(paragraph.size()) : starts.front();
}
