// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointF>
#include <QRect>
#include <QString>
#include <optional>

#include "ui/textbox/Preedit.h"

// How a caret move goes: the layout keeps the caret's column through moves
// up and down, and its height in the view through page moves.
enum class TCaretMove { Other, Line, Page };

// What differs between the kinds of text box, as the text control asks it:
// how the text is shown and where each position is, moves up, down and by
// pages, and scrolling to the caret. Positions are in the pixels of the
// surface the box draws on.
class TTextLayout {
 public:
  virtual ~TTextLayout() = default;

  // The side an empty line's caret stands on.
  virtual void SetEmptyDirection(Qt::LayoutDirection direction) = 0;
  virtual void SetPreedit(TPreedit preedit) = 0;
  virtual const TPreedit& Preedit() const = 0;
  // Follows a change of the text, and a move of the caret.
  virtual void TextEdited(int at, const QString& removed, const QString& inserted) = 0;
  virtual void CaretMoved(TCaretMove move) = 0;

  // The position nearest `point`.
  virtual int PositionAt(QPointF point) const = 0;
  // Where an input method's window goes for a caret at `position`.
  virtual QRect CursorRect(int position, int caretWidth) const = 0;
  // The pixels a caret `caretWidth` wide covers where it stands now, and
  // those it may share with its neighbours.
  virtual QRect CaretPixels(int caretWidth) const = 0;
  // Where the character at `position` is drawn; empty when not shown.
  virtual QRect CharacterRect(int position) const = 0;
  // The text at `position` runs right to left, so the arrows turn round.
  virtual bool RightToLeftAt(int position) const = 0;

  // The paragraph around `position`: [start, end), without its line feed.
  virtual int ParagraphStart(int position) const = 0;
  virtual int ParagraphEnd(int position) const = 0;
  // Where Home and End take a caret at `position`.
  virtual int LineEdge(int position, bool end) const = 0;
  // Where a move a line or a page up or down from `position` goes, keeping
  // the column of the first of a run of such moves; nothing where there is
  // no line that way.
  virtual std::optional<int> Beside(int position, bool down, TCaretMove move) = 0;
  // Scrolls as little as shows the caret.
  virtual void ShowCaret() = 0;
};
