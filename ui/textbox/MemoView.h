// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextLayout>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/textbox/MemoLines.h"
#include "ui/textbox/TextLayout.h"

class QPainter;
class QPalette;
class TTextModel;

// What a multi-line box shows of its text, and where: the lines that fill
// its viewport, laid out with QTextLayout, and how the view scrolls by
// lines to keep the caret in it, as the toolkit's plain-text box scrolls.
// Only the lines shown are laid out for drawing; positions are in the
// viewport's pixels.
class TMemoView : public TTextLayout {
 public:
  using TLine = TMemoLines::TLine;

  // Room between the viewport's edges and the text, as the toolkit's
  // plain-text document leaves.
  static constexpr int Margin = 4;

  explicit TMemoView(const TTextModel& model);

  void SetFont(const QFont& font);
  void SetViewport(QSize size);
  QSize Viewport() const { return viewport_; }
  // The side an empty line's caret stands on.
  void SetEmptyDirection(Qt::LayoutDirection direction) override;
  void SetPreedit(TPreedit preedit) override;
  const TPreedit& Preedit() const override { return preedit_; }
  // Follows a change of the text.
  void TextEdited(int at, const QString& removed, const QString& inserted) override;
  // The caret moved: what is drawn around it changes, and a move other
  // than up or down forgets the column kept.
  void CaretMoved(TCaretMove move) override;

  const TMemoLines& Lines() const { return lines_; }
  TMemoLines& Lines() { return lines_; }

  // Scrolling. The top is the first line shown.
  TLine Top() const { return ValidTop(); }
  void SetTop(TLine top);
  // Back to the first line, as a new text is.
  void ResetTop();
  // Scrolls as little as keeps the line of `position` in view.
  void ScrollTo(int position);
  void ScrollBy(int lines);

  // The caret's place across its line, for moving up and down: what the
  // toolkit's text cursor keeps as its x.
  qreal XOf(int position) const;
  // The position nearest `x` on the line above or below the one holding
  // `position`; nothing at the first or last line.
  std::optional<int> Above(int position, qreal x) const;
  std::optional<int> Below(int position, qreal x) const;
  // Scrolls a page down or up and returns where the caret goes: on the
  // line as far down the new page as `caretY` (its height in the viewport
  // before, from the line's top) was on the old, keeping `x`.
  int Page(int position, bool down, qreal x, qreal caretY);

  // The caret at `position`: its line's top and height, and its x.
  QRectF CaretRect(int position) const;
  // Where the character at `position` is drawn; empty when not shown.
  QRect CharacterRect(int position) const override;
  // The position nearest `point`.
  int PositionAt(QPointF point) const override;

  // What the text control asks, in the viewport's pixels.
  QRect CursorRect(int position, int caretWidth) const override;
  QRect CaretPixels(int caretWidth) const override;
  bool RightToLeftAt(int position) const override;
  int ParagraphStart(int position) const override;
  int ParagraphEnd(int position) const override;
  // Home and End go to the edges of the shown line.
  int LineEdge(int position, bool end) const override;
  std::optional<int> Beside(int position, bool down, TCaretMove move) override;
  void ShowCaret() override;

  // Draws the lines that `clip` touches, the selection [selectionStart,
  // selectionEnd) if not empty, and the caret if `caretWidth` > 0.
  void Draw(QPainter* painter, const QRect& clip, int selectionStart, int selectionEnd,
            const QPalette& palette, int caretWidth) const;

 private:
  // A stretch of a paragraph laid out as shown, from a line's start.
  struct TPiece {
    int Paragraph = 0;
    int From = 0;
    int To = 0;
    int PreeditAt = -1;  // where the composed text stands in the layout, or -1
    TLine First;         // its first line
    int Lines = 0;       // lines of the text, as wrapped without the composed text
    std::unique_ptr<QTextLayout> Layout;
  };

  // Lays out the lines from `first` on, at least `lines` of them, of one
  // paragraph, with their tops from `top`.
  TPiece LayOut(TLine first, int lines, qreal top) const;
  const std::vector<TPiece>& Shown() const;
  // Lays out the lines shown from the top; returns where the last line
  // ends when it is the text's last, or -1 when the lines go on below.
  qreal LayOutShown() const;
  // The laid-out line holding `position`, shown or laid out for the
  // purpose; `piece` keeps what it lies in.
  QTextLine LineOf(int position, const TPiece** piece) const;
  int LayoutIndex(const TPiece& piece, int position) const;
  int TextPosition(const TPiece& piece, int index) const;
  // The position nearest `x` on `line`, as the toolkit's text cursor finds
  // it when it moves up or down.
  int PositionOnLine(TLine line, qreal x) const;
  qreal HeightOf(const QTextLine& line) const;
  qreal LineHeight(TLine line) const;
  // A line's top in the viewport: below everything when it is further down
  // than what is shown, above everything when it is above the top.
  qreal ViewportTop(TLine line) const;
  qreal Room() const;
  bool FillsViewport(TLine first) const;
  TLine LastTop() const;
  qreal TopMargin(TLine top) const;
  // The top, within what the text holds now.
  const TLine& ValidTop() const;
  // Makes `top` the top, keeping the part of a pixel the toolkit's box
  // would be left with after scrolling there.
  void MoveTop(TLine top) const;
  qreal OffsetFraction(TLine top) const;
  qreal NaturalBottom(TLine line) const;

  const TTextModel& model_;
  TMemoLines lines_;
  QFont font_;
  QSize viewport_;
  Qt::LayoutDirection emptyDirection_ = Qt::LeftToRight;
  TPreedit preedit_;
  mutable TLine top_;
  // How far the text stands above where the top puts it, in a part of a
  // pixel: what the toolkit's box keeps of its last scroll.
  mutable qreal fracture_ = 0;
  enum class TScrolledFrom { Top, ParagraphStart, Nowhere };
  mutable TScrolledFrom scrolledFrom_ = TScrolledFrom::Top;
  mutable std::vector<TPiece> shown_;
  mutable bool shownValid_ = false;
  mutable TPiece scratch_;                  // a line laid out off the screen
  mutable std::map<TLine, qreal> heights_;  // lines off the screen measured since the last change
  std::optional<qreal> goalX_;              // the caret's x kept by moves up and down
  std::optional<qreal> pageY_;              // the caret's height kept by page moves
};
