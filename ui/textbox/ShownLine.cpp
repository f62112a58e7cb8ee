// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/ShownLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "ui/text/TextDirection.h"
#include "ui/text/TextModel.h"

namespace {

// The most characters laid out on either side of the caret: enough for any
// box on any screen, however narrow the characters, and a bound for text of
// characters that take no room at all.
constexpr int MostShown = 1 << 15;

// The first character count worth laying out on either side of the caret
// for a line `width` pixels wide: about a line's worth, since everything
// laid out is drawn at each repaint, even where the box does not show it.
int ShownEstimate(const QFont& font, int width) {
  const QFontMetrics metrics(font);
  return std::min(MostShown, std::max(0, width) / std::max(1, metrics.averageCharWidth()) + 16);
}

// `position` moved off the second half of a pair of surrogates, towards
// `towards`.
int OffPairs(const QString& text, int position, int towards) {
  if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
      text[position - 1].isHighSurrogate()) {
    return towards > position ? position + 1 : position - 1;
  }
  return position;
}

// The first character in [from, to) whose direction is strong, outside any
// isolated run, or -1.
int FindFirstStrong(const QString& text, int from, int to) {
  const int at = FirstStrongCharacter(QStringView(text).mid(from, to - from));
  return at < 0 ? -1 : from + at;
}

}  // namespace

TShownLine::TShownLine(const TTextModel& model) : model_(model) {}

void TShownLine::SetFont(const QFont& font) {
  font_ = font;
  laidOut_ = false;
}

void TShownLine::SetWidth(int width) {
  width_ = width;
  laidOut_ = false;
}

void TShownLine::SetEmptyDirection(Qt::LayoutDirection direction) {
  if (direction == emptyDirection_) return;
  emptyDirection_ = direction;
  laidOut_ = false;
}

void TShownLine::SetPreedit(TPreedit preedit) {
  preedit_ = std::move(preedit);
  laidOut_ = false;
}

void TShownLine::TextEdited(int at, int removed, int inserted) {
  // The paragraph's direction is looked for again only where it may change.
  if (firstStrongKnown_) {
    if (firstStrong_ < 0) {
      firstStrong_ = FindFirstStrong(model_.Text(), at, at + inserted);
    } else if (at <= firstStrong_) {
      firstStrongKnown_ = false;
    }
  }
  const int shift = inserted - removed;
  const auto follow = [&](int position, bool isEnd) {
    if (position < at || (position == at && !isEnd)) return position;
    return position >= at + removed ? position + shift : at + inserted;
  };
  first_ = follow(first_, false);
  end_ = follow(end_, true);
  // A stretch that took in a long paste is cut back on the side away from
  // the edge the line is scrolled against.
  const int longest = 16 * ShownEstimate(font_, width_);
  if (end_ - first_ > longest) {
    if (Direction() == Qt::LeftToRight) {
      end_ = OffPairs(model_.Text(), first_ + longest, first_);
    } else {
      first_ = OffPairs(model_.Text(), end_ - longest, end_);
    }
  }
  laidOut_ = false;
}

int TShownLine::FirstStrong() const {
  if (!firstStrongKnown_) {
    firstStrong_ = FindFirstStrong(model_.Text(), 0, model_.Size());
    firstStrongKnown_ = true;
  }
  return firstStrong_;
}

Qt::LayoutDirection TShownLine::Direction() const {
  if (model_.Size() == 0) return emptyDirection_;
  const int strong = FirstStrong();
  if (strong < 0) return Qt::LeftToRight;
  const QChar::Direction direction =
      QChar::direction(model_.Text().mid(strong, 2).toUcs4().front());
  return direction == QChar::DirL ? Qt::LeftToRight : Qt::RightToLeft;
}

bool TShownLine::LeftKnown() const {
  return Direction() == Qt::LeftToRight ? first_ == 0 : end_ == model_.Size();
}

bool TShownLine::RightKnown() const {
  return Direction() == Qt::LeftToRight ? end_ == model_.Size() : first_ == 0;
}

int TShownLine::LayoutIndex(int position) const {
  const int caret = model_.Caret();
  const bool preeditShown = !preedit_.Text.isEmpty() && caret >= first_ && caret <= end_;
  return position - first_ + (preeditShown && position > caret ? int(preedit_.Text.size()) : 0);
}

int TShownLine::TextPosition(int layoutIndex) const {
  const int caret = model_.Caret();
  const bool preeditShown = !preedit_.Text.isEmpty() && caret >= first_ && caret <= end_;
  const int position = first_ + layoutIndex;
  if (!preeditShown || position <= caret) return position;
  return std::max(caret, position - int(preedit_.Text.size()));
}

void TShownLine::LayOut(int first, int end) {
  first_ = first;
  end_ = end;
  layout_.clearLayout();
  layout_.setText(model_.Shown(first_, end_));
  layout_.setFont(font_);
  QTextOption option;
  option.setTextDirection(Direction());
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout_.setTextOption(option);
  const int caret = model_.Caret();
  if (!preedit_.Text.isEmpty() && caret >= first_ && caret <= end_) {
    layout_.setPreeditArea(caret - first_, preedit_.Text);
    QList<QTextLayout::FormatRange> formats = preedit_.Formats;
    for (QTextLayout::FormatRange& format : formats) format.start += caret - first_;
    layout_.setFormats(formats);
  } else {
    layout_.setPreeditArea(-1, QString());
    layout_.clearFormats();
  }
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  layout_.createLine();
  layout_.endLayout();
  laidOut_ = true;
}

void TShownLine::LayOutAround(int position, qreal screenX) {
  const QString& text = model_.Text();
  const int size = model_.Size();
  for (int count = ShownEstimate(font_, width_);; count *= 2) {
    const int first = OffPairs(text, std::max(0, position - count), 0);
    const int end = OffPairs(text, std::min(size, position + count), size);
    LayOut(first, end);
    scroll_ = CaretX() - qRound(screenX);
    ScrollToCaret();
    if (Covers() || (first == 0 && end == size) || count >= MostShown) return;
  }
}

void TShownLine::Update() {
  const int caret = model_.Caret();
  const bool ltr = Direction() == Qt::LeftToRight;
  if (caret < first_ || caret > end_ || first_ > end_ || end_ > model_.Size()) {
    // Far from what was shown: the caret comes in at the edge it lies beyond.
    const bool beyondLeft = (caret < first_) == ltr;
    LayOutAround(caret, beyondLeft ? -1 : width_);
    return;
  }
  if (!laidOut_) LayOut(first_, end_);
  ScrollToCaret();
  if (!Covers()) LayOutAround(caret, CaretX() - scroll_);
}

void TShownLine::ScrollToCaret() {
  // The line edit's rules, on the stretch's own pixels. Where the stretch
  // does not reach an end of the text, that end lies beyond the box.
  const int widthUsed = qRound(layout_.lineAt(0).naturalTextWidth()) + 1;
  const int caret = CaretX();
  if (LeftKnown() && RightKnown() && widthUsed <= width_) {
    scroll_ = Direction() == Qt::RightToLeft ? widthUsed - width_ + 1 : 0;
  } else if (caret - scroll_ >= width_) {
    scroll_ = caret - width_ + 1;
  } else if (caret - scroll_ < 0 && (!RightKnown() || scroll_ < widthUsed)) {
    scroll_ = caret;
  } else if (RightKnown() && widthUsed - scroll_ < width_) {
    scroll_ = widthUsed - width_ + 1;
  } else if (LeftKnown()) {
    scroll_ = std::max(0, scroll_);
  }
}

bool TShownLine::Covers() const {
  const qreal natural = layout_.lineAt(0).naturalTextWidth();
  return (scroll_ >= 0 || LeftKnown()) && (scroll_ + width_ <= natural || RightKnown());
}

int TShownLine::Ascent() const { return qRound(layout_.lineAt(0).ascent()); }

qreal TShownLine::Height() const { return layout_.lineAt(0).height(); }

int TShownLine::CaretX() const {
  const int index = LayoutIndex(model_.Caret()) + preedit_.Caret;
  return qRound(layout_.lineAt(0).cursorToX(index));
}

std::optional<qreal> TShownLine::XOf(int position) const {
  if (position < first_ || position > end_) return std::nullopt;
  return layout_.lineAt(0).cursorToX(LayoutIndex(position)) - scroll_;
}

qreal TShownLine::CaretLeft() const {
  return layout_.lineAt(0).cursorToX(LayoutIndex(model_.Caret()) + preedit_.Caret) - scroll_;
}

int TShownLine::PositionAt(qreal x) const {
  return TextPosition(layout_.lineAt(0).xToCursor(x + scroll_, QTextLine::CursorBetweenCharacters));
}

void TShownLine::Draw(QPainter* painter, QPoint lineTopLeft, const QRect& clip, bool selection,
                      const QPalette& palette, int caretWidth) const {
  const QPoint topLeft = lineTopLeft - QPoint(scroll_, Ascent() - QFontMetrics(font_).ascent());
  QList<QTextLayout::FormatRange> selections;
  const int start = std::max(model_.SelectionStart(), first_);
  const int end = std::min(model_.SelectionEnd(), end_);
  if (selection && start < end) {
    QTextLayout::FormatRange range;
    range.start = LayoutIndex(start);
    range.length = LayoutIndex(end) - range.start;
    range.format.setBackground(palette.brush(QPalette::Highlight));
    range.format.setForeground(palette.brush(QPalette::HighlightedText));
    selections.append(range);
  }
  layout_.draw(painter, topLeft, selections, clip);
  if (caretWidth > 0 && !preedit_.CaretHidden) {
    layout_.drawCursor(painter, topLeft, LayoutIndex(model_.Caret()) + preedit_.Caret, caretWidth);
  }
}
