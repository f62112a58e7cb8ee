// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/ShownLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QtMath>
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

void TShownLine::SetLine(const QRect& line) {
  line_ = line;
  width_ = line.width();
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

void TShownLine::CaretMoved(TCaretMove) {
  // The composed text moves with the caret.
  if (!preedit_.Text.isEmpty()) laidOut_ = false;
}

void TShownLine::TextEdited(int at, const QString& removedText, const QString& insertedText) {
  const int removed = int(removedText.size());
  const int inserted = int(insertedText.size());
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

void TShownLine::LayOut(int first, int end) const {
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

void TShownLine::LayOutAround(int position, qreal screenX) const {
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

void TShownLine::Update() const {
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

void TShownLine::ScrollToCaret() const {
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

void TShownLine::Draw(QPainter* painter, const QRect& clip, bool selection, const QPalette& palette,
                      int caretWidth) const {
  Update();
  const QPoint topLeft = line_.topLeft() - QPoint(scroll_, Ascent() - QFontMetrics(font_).ascent());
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

// What the text control asks

int TShownLine::PositionAt(QPointF point) const {
  Update();
  return PositionAt(point.x() - line_.x());
}

QRect TShownLine::CursorRect(int position, int caretWidth) const {
  // Where an input method's window goes: the line edit's rectangle about
  // the caret.
  Update();
  const std::optional<qreal> x = position == model_.Caret() ? CaretLeft() : XOf(position);
  if (!x) return CursorRect(model_.Caret(), caretWidth);
  return {line_.x() + qRound(*x) - 5, line_.y(), caretWidth + 9, qRound(Height()) + 1};
}

QRect TShownLine::CaretPixels(int caretWidth) const {
  // Just the pixels the caret covers: its width, the pixel it shares with
  // each neighbour when it stands between two, and in text of both
  // directions the flag on its side that shows which way it runs.
  Update();
  const int top = line_.y() - (Ascent() - QFontMetrics(font_).ascent());
  const int height = std::max(line_.height(), qCeil(Height()));
  constexpr int Flag = 3;
  return {line_.x() + qFloor(CaretLeft()) - Flag, top, caretWidth + 2 * Flag, height + 1};
}

QRect TShownLine::CharacterRect(int position) const {
  Update();
  const std::optional<qreal> left = XOf(position);
  const std::optional<qreal> right = XOf(model_.NextGrapheme(position));
  if (!left || !right || position >= model_.Size()) return {};
  const QRect rect(line_.x() + int(std::min(*left, *right)), line_.y(),
                   std::max(1, int(std::abs(*right - *left))), line_.height());
  return rect.intersects(line_) ? rect : QRect();
}

bool TShownLine::RightToLeftAt(int) const { return Direction() == Qt::RightToLeft; }

int TShownLine::ParagraphStart(int) const { return 0; }

int TShownLine::ParagraphEnd(int) const { return model_.Size(); }

int TShownLine::LineEdge(int, bool end) const { return end ? model_.Size() : 0; }

std::optional<int> TShownLine::Beside(int, bool, TCaretMove) { return std::nullopt; }
