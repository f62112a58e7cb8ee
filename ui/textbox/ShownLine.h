// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QRect>
#include <QTextLayout>
#include <optional>

#include "ui/textbox/TextLayout.h"

class QPainter;
class TTextModel;

// The stretch of a one-paragraph text that a box shows, laid out with
// QTextLayout from a little before the box's left edge to a little beyond
// its right edge, and scrolled as the toolkit's line edit scrolls its whole
// text: the caret kept in view, a text that fits aligned to its paragraph's
// side, a text that ends inside the box kept against its far edge.
//
// Horizontal positions are in pixels from the left of the box's line, as in
// the line edit; they are what the line edit would give wherever the text
// fits the box, and the same scrolling rules applied to the shown stretch
// where it does not.
class TShownLine : public TTextLayout {
 public:
  explicit TShownLine(const TTextModel& model);

  void SetFont(const QFont& font);
  // Where the box's line runs, in its own coordinates.
  void SetLine(const QRect& line);
  // Where the text of an empty box would run.
  void SetEmptyDirection(Qt::LayoutDirection direction) override;
  void SetPreedit(TPreedit preedit) override;
  const TPreedit& Preedit() const override { return preedit_; }
  // Follows a change of the text, keeping the stretch on the same characters.
  void TextEdited(int at, const QString& removed, const QString& inserted) override;
  void CaretMoved(TCaretMove move) override;
  // Lays out again and scrolls after changes of the caret, text, font or
  // width; costs nothing when nothing changed.
  void Update() const;

  // What the text control asks, in the box's coordinates; each lays out
  // first. A single line has one paragraph, the whole text, and no line
  // above or below.
  int PositionAt(QPointF point) const override;
  QRect CursorRect(int position, int caretWidth) const override;
  QRect CaretPixels(int caretWidth) const override;
  QRect CharacterRect(int position) const override;
  bool RightToLeftAt(int position) const override;
  int ParagraphStart(int position) const override;
  int ParagraphEnd(int position) const override;
  int LineEdge(int position, bool end) const override;
  std::optional<int> Beside(int position, bool down, TCaretMove move) override;
  void ShowCaret() override { Update(); }

  // The direction of the text's paragraph, from its first strong character.
  Qt::LayoutDirection Direction() const;
  int Ascent() const;
  qreal Height() const;
  // Where a caret before `position` would stand: its left edge on the
  // line, scrolling included; null where that part of the text is not laid
  // out.
  std::optional<qreal> XOf(int position) const;
  // Where the caret stands, inside the composed text while there is one.
  qreal CaretLeft() const;
  // The text position nearest to `x`.
  int PositionAt(qreal x) const;
  // Draws the shown stretch on the box's line: the text, the selection if
  // `selection`, and the caret if `caretWidth` > 0.
  void Draw(QPainter* painter, const QRect& clip, bool selection, const QPalette& palette,
            int caretWidth) const;

 private:
  int LayoutIndex(int position) const;
  int TextPosition(int layoutIndex) const;
  void LayOut(int first, int end) const;
  void LayOutAround(int position, qreal screenX) const;
  void ScrollToCaret() const;
  bool Covers() const;
  bool LeftKnown() const;
  bool RightKnown() const;
  int FirstStrong() const;
  // The caret's left edge in the laid-out stretch, rounded, before
  // scrolling: what the line edit takes for the caret's place.
  int CaretX() const;

  const TTextModel& model_;
  QFont font_;
  QRect line_;
  int width_ = 0;
  Qt::LayoutDirection emptyDirection_ = Qt::LeftToRight;
  TPreedit preedit_;

  // What is laid out, brought up to date before each use.
  mutable int first_ = 0;  // the stretch laid out: [first_, end_)
  mutable int end_ = 0;
  mutable int scroll_ = 0;  // the line's left edge in the layout, in pixels
  mutable bool laidOut_ = false;
  mutable QTextLayout layout_;

  // The first character that sets the paragraph's direction, -1 for none;
  // looked for again only after a change before it.
  mutable int firstStrong_ = -1;
  mutable bool firstStrongKnown_ = false;
};
