// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/MemoView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <algorithm>
#include <climits>

#include "ui/text/TextModel.h"

TMemoView::TMemoView(const TTextModel& model) : model_(model), lines_(model) {}

void TMemoView::SetFont(const QFont& font) {
  heights_.clear();
  font_ = font;
  lines_.SetFont(font);
  shownValid_ = false;
}

void TMemoView::SetViewport(QSize size) {
  viewport_ = size;
  // As the toolkit's plain-text document: the text runs between the
  // margins, and a box without width wraps nowhere.
  const qreal width = size.width() > 0 ? size.width() : qreal(INT_MAX);
  lines_.SetWidth(width - 2 * Margin);
  heights_.clear();
  shownValid_ = false;
}

void TMemoView::SetEmptyDirection(Qt::LayoutDirection direction) {
  heights_.clear();
  emptyDirection_ = direction;
  shownValid_ = false;
}

void TMemoView::SetPreedit(TPreedit preedit) {
  preedit_ = std::move(preedit);
  shownValid_ = false;
}

void TMemoView::TextEdited(int at, const QString& removed, const QString& inserted) {
  heights_.clear();
  lines_.TextEdited(at, removed, inserted);
  goalX_.reset();
  // The top keeps its paragraph and line number, as the toolkit's box keeps
  // them, within what the text still holds when it is next shown.
  shownValid_ = false;
}

void TMemoView::CaretMoved(TCaretMove move) {
  if (move == TCaretMove::Other) goalX_.reset();
  if (move != TCaretMove::Page) pageY_.reset();
  if (!preedit_.Text.isEmpty()) shownValid_ = false;
}

// Laying out what is shown

qreal TMemoView::HeightOf(const QTextLine& line) const {
  // How far the toolkit's plain-text document moves down for a line.
  return line.height() + (line.leading() < 0 ? qCeil(line.leading()) : 0);
}

qreal TMemoView::TopMargin(TLine top) const { return top == TLine{} ? Margin : 0; }

TMemoView::TPiece TMemoView::LayOut(TLine first, int lines, qreal top) const {
  TPiece piece;
  piece.Paragraph = first.Paragraph;
  piece.First = first;
  piece.From = lines_.Start(first);
  TLine last = first;
  int count = 1;
  while (count < lines && !lines_.IsLastOfParagraph(last)) {
    ++last.Number;
    ++count;
  }
  // One line more, so that where the others end is where they end in the
  // whole paragraph.
  if (!lines_.IsLastOfParagraph(last)) {
    ++last.Number;
    ++count;
  }
  piece.Lines = count;
  piece.To = lines_.End(last);

  const QStringView text = QStringView(model_.Text()).mid(piece.From, piece.To - piece.From);
  const QStringView paragraph = lines_.ParagraphText(first.Paragraph);
  const Qt::LayoutDirection direction =
      paragraph.isEmpty() ? emptyDirection_ : lines_.Direction(first.Paragraph);
  piece.Layout = std::make_unique<QTextLayout>(text.toString(), font_);
  QTextLayout& layout = *piece.Layout;
  layout.setTextOption(lines_.Wrap().Option(direction));
  layout.setCacheEnabled(true);
  const int caret = model_.Caret();
  const bool caretHere = piece.From <= caret &&
                         (caret < piece.To || caret == lines_.ParagraphEnd(first.Paragraph)) &&
                         lines_.ParagraphOf(caret) == first.Paragraph;
  if (!preedit_.Text.isEmpty() && caretHere) {
    piece.PreeditAt = caret - piece.From;
    layout.setPreeditArea(piece.PreeditAt, preedit_.Text);
    QList<QTextLayout::FormatRange> formats;
    for (QTextLayout::FormatRange range : preedit_.Formats) {
      range.start += piece.PreeditAt;
      formats.append(range);
    }
    layout.setFormats(formats);
  }
  const qreal width = lines_.Wrap().Width();
  layout.beginLayout();
  for (qreal y = top;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    line.setPosition(QPointF(Margin, y));
    y += HeightOf(line);
  }
  layout.endLayout();
  return piece;
}

const std::vector<TMemoView::TPiece>& TMemoView::Shown() const {
  if (shownValid_) return shown_;
  ValidTop();
  const qreal bottom = LayOutShown();
  shownValid_ = true;
  // As the toolkit's box keeps its scroll bar within range: once an edit or
  // a resize leaves room below the last line that the lines above it could
  // fill, the view goes up until the last line comes to the bottom.
  if (bottom >= 0 && top_ != TLine{} && bottom + Margin <= Room()) {
    const TLine top = LastTop();
    if (top != top_) {
      MoveTop(top);
      LayOutShown();
    }
  }
  return shown_;
}

qreal TMemoView::LayOutShown() const {
  shown_.clear();
  const int height = viewport_.height();
  const qreal lineHeight = std::max(1.0, QFontMetricsF(font_).height());
  // Inside a paragraph, the line before the top is laid out too: the
  // bottom of its glyphs may show above the top, and a click there reaches
  // it, as in the toolkit's box.
  const bool lineAbove = top_.Number > 0;
  std::optional<TLine> line = lineAbove ? TLine{top_.Paragraph, top_.Number - 1} : top_;
  qreal y = TopMargin(top_) - fracture_;
  while (line && (shown_.empty() || y < height)) {
    const bool first = shown_.empty();
    const int lines = std::max(1, int((height - y) / lineHeight) + 1) + (first && lineAbove);
    TPiece piece = LayOut(*line, lines, y);
    QTextLayout& layout = *piece.Layout;
    if (first && lineAbove) {
      const qreal up = layout.lineAt(0).naturalTextRect().bottom() - y;
      for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine moved = layout.lineAt(i);
        moved.setPosition(moved.position() - QPointF(0, up));
      }
    }
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    y = last.y() + HeightOf(last);
    line = lines_.Next({piece.Paragraph, piece.First.Number + piece.Lines - 1});
    shown_.push_back(std::move(piece));
  }
  return line ? -1 : y;
}

int TMemoView::LayoutIndex(const TPiece& piece, int position) const {
  int index = position - piece.From;
  if (piece.PreeditAt >= 0 && index > piece.PreeditAt) index += int(preedit_.Text.size());
  if (piece.PreeditAt >= 0 && index == piece.PreeditAt) index += preedit_.Caret;
  return index;
}

int TMemoView::TextPosition(const TPiece& piece, int index) const {
  if (piece.PreeditAt >= 0 && index > piece.PreeditAt) {
    index = std::max(piece.PreeditAt, index - int(preedit_.Text.size()));
  }
  return piece.From + index;
}

QTextLine TMemoView::LineOf(int position, const TPiece** piece) const {
  const int paragraph = lines_.ParagraphOf(position);
  const bool paragraphEnd = position == lines_.ParagraphEnd(paragraph);
  for (const TPiece& shown : Shown()) {
    if (shown.Paragraph == paragraph && shown.From <= position &&
        (position < shown.To || paragraphEnd)) {
      *piece = &shown;
      return shown.Layout->lineForTextPosition(
          std::min(LayoutIndex(shown, position),
                   shown.Layout->text().size() > 0 ? int(shown.Layout->text().size()) : 0));
    }
  }
  // Not shown: laid out on its own, where it would be were it the top.
  const TLine line = lines_.LineAt(position);
  scratch_ = LayOut(line, 1, TopMargin(line));
  *piece = &scratch_;
  return scratch_.Layout->lineForTextPosition(LayoutIndex(scratch_, position));
}

// Geometry

qreal TMemoView::XOf(int position) const {
  const TPiece* piece = nullptr;
  const QTextLine line = LineOf(position, &piece);
  return line.cursorToX(LayoutIndex(*piece, position));
}

QRectF TMemoView::CaretRect(int position) const {
  const TPiece* piece = nullptr;
  const QTextLine line = LineOf(position, &piece);
  const qreal x = line.cursorToX(LayoutIndex(*piece, position));
  return {x, line.y(), 1, line.height()};
}

QRect TMemoView::CharacterRect(int position) const {
  if (position >= model_.Size() || model_.Text()[position] == u'\n') return {};
  const TPiece* piece = nullptr;
  const QTextLine line = LineOf(position, &piece);
  if (piece == &scratch_) return {};
  const int index = LayoutIndex(*piece, position);
  const qreal left = line.cursorToX(index);
  const qreal right = line.cursorToX(piece->Layout->nextCursorPosition(index));
  return QRectF(std::min(left, right), line.y(), std::max(1.0, std::abs(right - left)),
                line.height())
      .toRect();
}

int TMemoView::PositionOnLine(TLine target, qreal x) const {
  const int start = lines_.Start(target);
  const TPiece* piece = nullptr;
  const QTextLine line = LineOf(start, &piece);
  const int index = line.xToCursor(x);
  const int position = TextPosition(*piece, index);
  // Beyond the end of a line that wraps, the toolkit's layout puts the
  // caret before the last character, not on the next line; a line laid out
  // last here may not be the last of its paragraph.
  const QTextLayout& layout = *piece->Layout;
  const bool lastLaidOut = line.lineNumber() == layout.lineCount() - 1;
  const QRectF natural = line.naturalTextRect();
  if (lastLaidOut && !lines_.IsLastOfParagraph(target) &&
      lines_.Direction(target.Paragraph) == Qt::LeftToRight && x >= natural.right() &&
      position == piece->To) {
    return TextPosition(*piece, layout.previousCursorPosition(index));
  }
  return position;
}

int TMemoView::PositionAt(QPointF point) const {
  // As the toolkit's box finds a point: in the paragraph whose lines reach
  // below it, on the line whose glyphs it falls among; between two lines
  // or below the last, at a line's edge.
  const std::vector<TPiece>& shown = Shown();
  const TPiece* piece = &shown.back();
  for (const TPiece& candidate : shown) {
    const QTextLayout& layout = *candidate.Layout;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    if (point.y() < last.y() + HeightOf(last)) {
      piece = &candidate;
      break;
    }
  }
  const QTextLayout& layout = *piece->Layout;
  int index = 0;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    const QRectF glyphs = line.naturalTextRect();
    if (glyphs.top() > point.y()) break;
    if (glyphs.bottom() <= point.y()) {
      index = line.textStart() + line.textLength();
      continue;
    }
    index = line.xToCursor(point.x());
    // Beyond the end of a line that wraps, the toolkit's layout puts the
    // caret before the last character; the last line laid out here may
    // wrap.
    if (i == layout.lineCount() - 1 && piece->To != lines_.ParagraphEnd(piece->Paragraph) &&
        index == layout.text().size() && point.x() >= glyphs.right()) {
      index = layout.previousCursorPosition(index);
    }
    break;
  }
  return TextPosition(*piece, index);
}

std::optional<int> TMemoView::Above(int position, qreal x) const {
  const std::optional<TLine> line = lines_.Previous(lines_.LineAt(position));
  if (!line) return std::nullopt;
  return PositionOnLine(*line, x);
}

std::optional<int> TMemoView::Below(int position, qreal x) const {
  const std::optional<TLine> line = lines_.Next(lines_.LineAt(position));
  if (!line) return std::nullopt;
  return PositionOnLine(*line, x);
}

// Scrolling

qreal TMemoView::LineHeight(TLine line) const {
  if (preedit_.Text.isEmpty()) {
    for (const TPiece& piece : Shown()) {
      const int index = line.Number - piece.First.Number;
      if (piece.Paragraph == line.Paragraph && index >= 0 && index < piece.Lines) {
        return HeightOf(piece.Layout->lineAt(index));
      }
    }
  }
  // Scrolling asks for the same lines off the screen several times (where
  // the caret's line comes to the bottom, whether the lines fill the view):
  // each is laid out once until the text, the font or the width change.
  if (preedit_.Text.isEmpty()) {
    if (const auto known = heights_.find(line); known != heights_.end()) return known->second;
  }
  const TPiece piece = LayOut(line, 1, 0);
  const qreal height = HeightOf(piece.Layout->lineAt(0));
  if (preedit_.Text.isEmpty()) heights_.emplace(line, height);
  return height;
}

qreal TMemoView::ViewportTop(TLine line) const {
  if (line < ValidTop()) return -qInf();
  if (preedit_.Text.isEmpty()) {
    for (const TPiece& piece : Shown()) {
      const int index = line.Number - piece.First.Number;
      if (piece.Paragraph == line.Paragraph && index >= 0 && index < piece.Lines) {
        return piece.Layout->lineAt(index).y();
      }
    }
  }
  return qInf();
}

const TMemoView::TLine& TMemoView::ValidTop() const {
  const TLine valid = lines_.Clamped(top_);
  if (valid != top_) {
    // The toolkit's box next scrolls from a top its text no longer holds
    // as from the start of that paragraph, and from a paragraph that is
    // gone as from nowhere.
    scrolledFrom_ = top_.Paragraph < lines_.ParagraphCount() ? TScrolledFrom::ParagraphStart
                                                             : TScrolledFrom::Nowhere;
    top_ = valid;
  }
  return top_;
}

void TMemoView::SetTop(TLine top) {
  // No further down than where the last line comes to the bottom, as the
  // toolkit's box scrolls no further than its scroll bar's maximum.
  if (!FillsViewport(top)) top = LastTop();
  if (top == top_) return;
  MoveTop(top);
  shownValid_ = false;
}

void TMemoView::ResetTop() {
  top_ = {};
  fracture_ = 0;
  scrolledFrom_ = TScrolledFrom::Top;
  shownValid_ = false;
}

qreal TMemoView::NaturalBottom(TLine line) const {
  const TPiece piece = LayOut(line, 1, 0);
  return piece.Layout->lineAt(0).naturalTextRect().bottom();
}

qreal TMemoView::OffsetFraction(TLine top) const {
  // Where the toolkit's box puts the top of its view in the text: at the
  // bottom of the glyphs of the line before the top, or at the top of a
  // paragraph. Lines stand on whole pixels; glyphs may end between two.
  if (top.Number == 0) return 0;
  const qreal bottom = NaturalBottom({top.Paragraph, top.Number - 1});
  return bottom - std::floor(bottom);
}

void TMemoView::MoveTop(TLine top) const {
  // The toolkit's box scrolls its viewport by whole pixels and keeps the
  // part of a pixel it could not scroll by, as the text's offset; what
  // it keeps depends on the way it scrolled.
  if (scrolledFrom_ == TScrolledFrom::Nowhere) {
    fracture_ = 0;
  } else {
    const TLine from =
        scrolledFrom_ == TScrolledFrom::ParagraphStart ? TLine{top_.Paragraph, 0} : top_;
    const qreal part = OffsetFraction(from) + fracture_ - OffsetFraction(top);
    fracture_ = from < top ? part - std::ceil(part) : part - std::floor(part);
  }
  scrolledFrom_ = TScrolledFrom::Top;
  top_ = top;
}

qreal TMemoView::Room() const {
  // What the toolkit's box counts as its height when it works out how far
  // down it can scroll: the viewport less the bottom margin and a pixel.
  return viewport_.height() - Margin - 1;
}

bool TMemoView::FillsViewport(TLine first) const {
  // Whether the lines from `first` to the end, with the bottom margin, are
  // taller than the room.
  const qreal room = Room();
  qreal height = Margin;
  for (std::optional<TLine> line = first; line; line = lines_.Next(*line)) {
    height += LineHeight(*line);
    if (height > room) return true;
  }
  return false;
}

TMemoView::TLine TMemoView::LastTop() const {
  // The earliest line from which the text down to its end, with the bottom
  // margin, fits the room.
  const qreal room = Room();
  TLine top = lines_.Last();
  qreal height = Margin + LineHeight(top);
  for (std::optional<TLine> line = lines_.Previous(top); line; line = lines_.Previous(*line)) {
    height += LineHeight(*line);
    if (height > room) break;
    top = *line;
  }
  return top;
}

void TMemoView::ScrollTo(int position) {
  const TLine line = lines_.LineAt(position);
  if (line < ValidTop()) {
    SetTop(line);
    return;
  }
  if (ViewportTop(line) < qInf()) {
    const QRect caret = CaretRect(position).toRect();
    if (caret.top() < 0) {
      SetTop(line);
      return;
    }
    if (caret.bottom() <= viewport_.height() - 1) return;
  }
  // Below the view: the caret's line comes to the bottom. The toolkit's box
  // counts the top margin against every line of the first paragraph.
  const qreal height = viewport_.height();
  TLine top = line;
  qreal above = LineHeight(line);
  for (std::optional<TLine> previous = lines_.Previous(line); previous;
       previous = lines_.Previous(*previous)) {
    const qreal more = above + LineHeight(*previous);
    if (more + (previous->Paragraph == 0 ? Margin : 0) > height) break;
    top = *previous;
    above = more;
  }
  SetTop(top);
}

void TMemoView::ScrollBy(int count) {
  TLine top = ValidTop();
  for (; count > 0; --count) {
    const std::optional<TLine> next = lines_.Next(top);
    if (!next) break;
    top = *next;
  }
  for (; count < 0; ++count) {
    const std::optional<TLine> previous = lines_.Previous(top);
    if (!previous) break;
    top = *previous;
  }
  SetTop(top);
}

int TMemoView::Page(int position, bool down, qreal x, qreal caretY) {
  // As the toolkit's box turns a page: the view moves by a page, and the
  // caret moves line by line, keeping its x, until it stands as far down the
  // view as it stood before.
  const TLine caretLine = lines_.LineAt(position);
  if (down) {
    std::optional<TLine> top;
    bool atEnd = true;
    const qreal height = viewport_.height();
    for (const TPiece& piece : Shown()) {
      const QTextLayout& layout = *piece.Layout;
      for (int i = 0; i < piece.Lines && i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.y() + line.height() > height) {
          top = TLine{piece.Paragraph, piece.First.Number + i};
          break;
        }
      }
      if (top) break;
    }
    if (top) {
      atEnd = false;
    } else {
      const TLine last = lines_.Last();
      if (ViewportTop(last) < qInf() && ViewportTop(last) + LineHeight(last) + Margin > height) {
        top = last;
        atEnd = false;
      }
    }
    if (atEnd) return PositionOnLine(lines_.Last(), x);
    SetTop(*top);
    std::optional<TLine> line = lines_.Next(caretLine);
    if (!line) return position;
    while (ViewportTop(*line) < caretY) {
      const std::optional<TLine> next = lines_.Next(*line);
      if (!next) break;
      line = next;
    }
    return PositionOnLine(*line, x);
  }

  // Up: the top becomes the earliest line that was less than a page above
  // the view.
  const bool atTop = ValidTop() == TLine{};
  TLine top = top_;
  qreal y = TopMargin(top_);
  const qreal page = viewport_.height();
  for (std::optional<TLine> previous = lines_.Previous(top); previous;
       previous = lines_.Previous(*previous)) {
    const qreal above = y - LineHeight(*previous);
    if (above < -page) break;
    top = *previous;
    y = above;
  }
  // The toolkit's box does not take the first line of the paragraph at the
  // top when the page would start in the paragraph before it.
  if (top.Number == 0 && top.Paragraph == top_.Paragraph && top != top_) {
    if (const std::optional<TLine> previous = lines_.Previous(top)) top = *previous;
  }
  SetTop(top);
  if (atTop) caretY = -qInf();
  std::optional<TLine> line = lines_.Previous(caretLine);
  if (!line) return position;
  while (ViewportTop(*line) > caretY) {
    const std::optional<TLine> previous = lines_.Previous(*line);
    if (!previous) break;
    line = previous;
  }
  return PositionOnLine(*line, x);
}

// Drawing

void TMemoView::Draw(QPainter* painter, const QRect& clip, int selectionStart, int selectionEnd,
                     const QPalette& palette, int caretWidth) const {
  const int caret = model_.Caret();
  for (const TPiece& piece : Shown()) {
    const QTextLayout& layout = *piece.Layout;
    const QTextLine first = layout.lineAt(0);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    if (last.y() + last.height() < clip.top() || first.y() > clip.bottom()) continue;
    QList<QTextLayout::FormatRange> selections;
    const bool paragraphEnd = piece.To == lines_.ParagraphEnd(piece.Paragraph);
    // A selection that goes on past the paragraph's end takes in its line
    // feed, which the layout shows after the last line.
    const int to = paragraphEnd ? piece.To + 1 : piece.To;
    const int start = std::max(selectionStart, piece.From);
    const int end = std::min(selectionEnd, to);
    if (start < end) {
      QTextLayout::FormatRange selection;
      selection.start = LayoutIndex(piece, start);
      selection.length =
          (end > piece.To ? LayoutIndex(piece, piece.To) + 1 : LayoutIndex(piece, end)) -
          selection.start;
      selection.format.setBackground(palette.brush(QPalette::Highlight));
      selection.format.setForeground(palette.brush(QPalette::HighlightedText));
      selections.append(selection);
    }
    layout.draw(painter, QPointF(), selections, clip);
    const bool caretHere = lines_.ParagraphOf(caret) == piece.Paragraph && piece.From <= caret &&
                           (caret < piece.To || caret == lines_.ParagraphEnd(piece.Paragraph));
    if (caretWidth > 0 && caretHere && !(piece.PreeditAt >= 0 && preedit_.CaretHidden)) {
      layout.drawCursor(painter, QPointF(), LayoutIndex(piece, caret), caretWidth);
    }
  }
}

// What the text control asks

QRect TMemoView::CursorRect(int position, int) const { return CaretRect(position).toRect(); }

QRect TMemoView::CaretPixels(int caretWidth) const {
  // The caret's pixels, and one either side, which it may share with its
  // neighbours when it stands between two pixels.
  const QRectF caret = CaretRect(model_.Caret());
  return QRect(qFloor(caret.x()) - 1, qFloor(caret.y()), caretWidth + 2, qCeil(caret.height()) + 1);
}

bool TMemoView::RightToLeftAt(int position) const {
  return lines_.Direction(lines_.ParagraphOf(position)) == Qt::RightToLeft;
}

int TMemoView::ParagraphStart(int position) const { return lines_.StartOfParagraphAt(position); }

int TMemoView::ParagraphEnd(int position) const { return lines_.EndOfParagraphAt(position); }

int TMemoView::LineEdge(int position, bool end) const {
  const TLine line = lines_.LineAt(position);
  const int edge = end ? lines_.End(line) : lines_.Start(line);
  // The toolkit's box ends a line that wraps before the space it wraps at,
  // and at the next line's start where it wraps inside a word.
  if (end && !lines_.IsLastOfParagraph(line) && edge > lines_.Start(line) &&
      model_.Text()[edge - 1].isSpace()) {
    return edge - 1;
  }
  return edge;
}

std::optional<int> TMemoView::Beside(int position, bool down, TCaretMove move) {
  if (!goalX_) goalX_ = XOf(position);
  if (move != TCaretMove::Page) return down ? Below(position, *goalX_) : Above(position, *goalX_);
  if (!pageY_) pageY_ = CaretRect(position).top();
  return Page(position, down, *goalX_, *pageY_);
}

void TMemoView::ShowCaret() { ScrollTo(model_.Caret()); }
