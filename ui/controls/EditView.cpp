// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/controls/Edit.h"

// Which stretch of the value the box shows, and how it is drawn.

namespace {

// Room between the frame and the text, as the toolkit's line edit leaves.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

// The most characters laid out for one screenful: enough for any box on any
// screen, however narrow the characters, and a bound for text of characters
// that take no room at all.
constexpr int MostShown = 1 << 16;

// Characters that would break the line or draw as boxes show as spaces,
// without changing the value; tabs keep their own width.
void ShowBreaksAsSpaces(QString& shown) {
  // Characters are replaced one for one, so an index into the shown text plus first_ is still an
  // index into the value.
  for (QChar& c : shown) {
    if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = u' ';
    }
  }
}

// The first character count worth laying out for a line `width` pixels wide.
int ShownEstimate(const QFontMetrics& metrics, int width) {
  // Four times as many characters as average-width ones would fill, plus 64, e.g. 4*200/8+64 = 164
  // for 200 px at 8 px each; a zero average width counts as 1 and a negative width as 0.
  return std::min(MostShown, 4 * std::max(0, width) / std::max(1, metrics.averageCharWidth()) + 64);
}

}  // namespace

void TEdit::InitFrameOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

QRect TEdit::LineRect() const {
  QStyleOptionFrame panel;
  InitFrameOption(&panel);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  const int height = fontMetrics().height();
  // Centres one font-height line in the style's content area; e.g. a 20 px area and a 15 px font
  // put it (20-15+1)/2 = 3 px down.
  return {r.x() + HorizontalMargin, r.y() + (r.height() - height + 1) / 2,
          r.width() - 2 * HorizontalMargin, height};
}

QRect TEdit::CaretRect() const {
  const QRect line = LineRect();
  // While text is being composed, the caret sits inside the composition at preeditCaret_, counted
  // from caret_.
  const int at = caret_ - first_ + (preedit_.isEmpty() ? 0 : preeditCaret_);
  const int x = line.x() + int(shown_.lineAt(0).cursorToX(at));
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  // One extra pixel on each side, cut to the line widened the same way paintEvent widens its clip.
  return QRect(x - 1, line.y(), width + 2, line.height() + 1) & line.adjusted(-1, 0, 1, 1);
}

QRect TEdit::CharacterRect(int position) const {
  if (position < first_ || position >= shownEnd_) return {};
  const QRect line = LineRect();
  const QTextLine shown = shown_.lineAt(0);
  const qreal left = shown.cursorToX(position - first_);
  const qreal right = shown.cursorToX(NextCharacter(position) - first_);
  // min and abs keep the rectangle ordered when right-to-left text puts the next cursor position
  // left of this one.
  const QRect rect(line.x() + int(std::min(left, right)), line.y(),
                   std::max(1, int(std::abs(right - left))), line.height());
  return rect.intersects(line) ? rect : QRect();
}

int TEdit::PositionAt(QPointF point) const {
  const qreal x = point.x() - LineRect().x();
  // A point left of the line while text is scrolled off gives the character just before first_
  // rather than first_ itself.
  if (x < 0 && first_ > 0) return PreviousCharacter(first_);
  return first_ + shown_.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
}

void TEdit::LayOut() { LayOutFrom(first_); }

void TEdit::LayOutFrom(int first) {
  const int size = int(text_.size());
  // Clamped into the value, then moved back one if it would start between the halves of a
  // surrogate pair.
  first_ = std::clamp(first, 0, size);
  if (first_ > 0 && first_ < size && text_[first_].isLowSurrogate()) --first_;
  const int width = LineRect().width();
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  option.setTextDirection(layoutDirection());
  // Lays out a slice from first_, doubling its length (e.g. 164, 328, 656) until it reaches the
  // end of the value, reaches MostShown, or is wider than the box.
  for (int count = ShownEstimate(fontMetrics(), width);; count *= 2) {
    int end = first_ + std::min(count, size - first_);
    // end moves past a low surrogate so the slice never ends between the halves of a pair.
    if (end < size && text_[end].isLowSurrogate()) ++end;
    QString shown = text_.mid(first_, end - first_);
    ShowBreaksAsSpaces(shown);
    shown_.clearLayout();
    shown_.setText(shown);
    shown_.setFont(font());
    shown_.setTextOption(option);
    // The composition is placed only where the caret falls inside the slice; otherwise any old one
    // is cleared.
    if (!preedit_.isEmpty() && caret_ >= first_ && caret_ <= end) {
      shown_.setPreeditArea(caret_ - first_, preedit_);
    } else {
      shown_.setPreeditArea(-1, QString());
    }
    shown_.beginLayout();
    shown_.createLine();
    shown_.endLayout();
    shownEnd_ = end;
    if (end == size || count >= MostShown || shown_.lineAt(0).naturalTextWidth() > width) return;
  }
}

// Returns the start from which the text up to position just fits the box, growing the piece
// backward in doubling steps as LayOutFrom grows it forward.
int TEdit::FirstToShowUpTo(int position) const {
  const int width = LineRect().width();
  for (int count = ShownEstimate(fontMetrics(), width);; count *= 2) {
    int start = std::max(0, position - count);
    if (start > 0 && text_[start].isLowSurrogate()) --start;
    QString piece = text_.mid(start, position - start);
    ShowBreaksAsSpaces(piece);
    QTextLayout layout(piece, font());
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal end = line.cursorToX(position - start);
    // Stops once the piece is wider than the box, starts at the start of the value, or has reached
    // MostShown.
    if (end > width || start == 0 || count >= MostShown) {
      if (end <= width) return start;
      // xToCursor gives a first guess at the cut; stepping forward by cursor positions then drops
      // characters until what is left fits.
      int at = line.xToCursor(end - width, QTextLine::CursorBetweenCharacters);
      while (at < position - start && end - line.cursorToX(at) > width) {
        at = layout.nextCursorPosition(at);
      }
      return start + at;
    }
  }
}

void TEdit::KeepCaretShown() {
  const int width = LineRect().width();
  if (caret_ < first_) {
    // A caret before the shown part becomes its first character.
    LayOutFrom(caret_);
  } else if (caret_ > shownEnd_ || shown_.lineAt(0).cursorToX(caret_ - first_) > width) {
    // A caret past the laid-out slice or the box's right edge makes the text up to it end at the
    // right edge.
    LayOutFrom(FirstToShowUpTo(caret_));
  } else if (first_ > 0 && shownEnd_ == text_.size() &&
             shown_.lineAt(0).naturalTextWidth() < width) {
    // The end of the value came into view with room to spare: show more of
    // what comes before it, as far as the box has room.
    const int first = FirstToShowUpTo(int(text_.size()));
    if (first < first_) LayOutFrom(first);
  }
}

void TEdit::RestartBlink() {
  caretOn_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  // Each half of the flash period toggles the caret; a zero flash time or a box without focus
  // leaves it on and not blinking.
  if (hasFocus() && flashTime > 0) {
    blink_.start(flashTime / 2, this);
  } else {
    blink_.stop();
  }
}

QSize TEdit::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  // At least 14 px of text height; the width fits 17 'x' characters, and the style adds its frame
  // to both.
  const int height = std::max(metrics.height(), 14) + 2 * VerticalMargin;
  const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * HorizontalMargin;
  QStyleOptionFrame option;
  InitFrameOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
  const int width = metrics.maxWidth();
  QStyleOptionFrame option;
  InitFrameOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

void TEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  InitFrameOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

  const QRect line = LineRect();
  // Widened by a pixel on the left, right and bottom so a caret at the line's edge is not clipped.
  painter.setClipRect(line.adjusted(-1, 0, 1, 1), Qt::IntersectClip);
  painter.setPen(palette().color(QPalette::Text));
  QList<QTextLayout::FormatRange> selections;
  // The selection is cut to the laid-out slice and is skipped while a composition is showing.
  const int start = std::max(selectionStart(), first_);
  const int end = std::min(selectionEnd(), shownEnd_);
  if (hasSelectedText() && start < end && preedit_.isEmpty()) {
    QTextLayout::FormatRange selection;
    selection.start = start - first_;
    selection.length = end - start;
    selection.format.setBackground(palette().brush(QPalette::Highlight));
    selection.format.setForeground(palette().brush(QPalette::HighlightedText));
    selections.append(selection);
  }
  shown_.draw(&painter, line.topLeft(), selections, line);
  if (hasFocus() && caretOn_) {
    const int at = caret_ - first_ + (preedit_.isEmpty() ? 0 : preeditCaret_);
    shown_.drawCursor(&painter, line.topLeft(), at,
                      style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
  }
}

void TEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  // A blink repaints the caret and nothing else.
  caretOn_ = !caretOn_;
  update(CaretRect());
}

void TEdit::resizeEvent(QResizeEvent*) {
  // A new width changes how much text is laid out, so the slice is rebuilt before the caret is
  // brought back into view.
  LayOut();
  KeepCaretShown();
}

void TEdit::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type type = event->type();
  if (type == QEvent::FontChange || type == QEvent::StyleChange ||
      type == QEvent::LayoutDirectionChange) {
    LayOut();
    KeepCaretShown();
    update();
  }
}
