// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>
#include <algorithm>

#include "ui/text/CaretSteps.h"
#include "ui/text/EditHistory.h"

// A text with a caret and an anchor: what an editing box holds, without the
// box. It makes the edits the box's keys and clicks ask for, keeps undo and
// redo with the toolkit's line edit's rules for joining edits into steps (a
// text of paragraphs with its plain-text document's rules, as the
// multi-line boxes edit), and knows where the caret stops in graphemes, words and paragraphs. It
// knows nothing of widgets, fonts or screens: views lay it out and paint it,
// and turn keys and clicks into its operations.
//
// Its text is kept whole and verbatim, of any length. Every operation costs
// what it changes or what it steps over, and an edit inside the text moving
// the rest of it along; none reads the whole text.
class TTextModel : public QObject {
  Q_OBJECT

 public:
  explicit TTextModel(TLineBreaks lineBreaks, QObject* parent = nullptr);

  const QString& Text() const { return text_; }
  int Size() const { return int(text_.size()); }
  // The stretch [from, to) as it is shown.
  QString Shown(int from, int to) const { return ShownText(text_, from, to, lineBreaks_); }

  int Caret() const { return caret_; }
  int Anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  int SelectionStart() const { return std::min(caret_, anchor_); }
  int SelectionEnd() const { return std::max(caret_, anchor_); }
  QString SelectedText() const;

  // Replaces the whole text, puts the caret at its end and forgets the
  // undo history.
  void SetText(const QString& text);

  // Moves the caret, extending the selection from the anchor when `select`
  // is true and dropping it otherwise. A move ends the current undo step.
  void MoveCaret(int position, bool select);
  // Sets anchor and caret at once; the undo step goes on.
  void Select(int anchor, int caret);
  // Selects everything, the caret at the end.
  void SelectAll();
  // Drops the selection; the caret stays.
  void Deselect() { Select(caret_, caret_); }

  // Replaces the selection with `text`, or inserts it at the caret: typing.
  void Insert(const QString& text);
  // The same as an undo step of its own; nothing happens when `text` is
  // empty and nothing is selected.
  void Paste(const QString& text);
  // Takes the selection away and puts `text` at `to`, a position in the
  // text as it was before, as one undo step: a selection dragged and
  // dropped in its own box.
  void MoveSelection(int to, const QString& text);
  // Removes the selection, or else the character before the caret (both
  // halves of a pair of surrogates, but a mark without its letter).
  void Backspace();
  // Removes the selection, or else the grapheme after the caret.
  void Delete();
  // Removes the selection as an undo step of its own.
  void RemoveSelection();
  // Replaces [from, to) with `text` as an undo step of its own, leaving the
  // caret and anchor on the characters they stood by.
  void Replace(int from, int to, const QString& text);

  // What an input method commits: the selection goes first if `takesSelection`
  // (text is coming in), then `replacementLength` characters from
  // `replacementStart` (relative to the caret) are replaced by `commit`.
  void CommitInputMethod(bool takesSelection, int replacementStart, int replacementLength,
                         const QString& commit);

  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  void Undo();
  void Redo();

  // Where the caret stops next from `position`; see CaretSteps.h.
  int NextGrapheme(int position) const { return NextGraphemeStop(text_, position, lineBreaks_); }
  int PreviousGrapheme(int position) const {
    return PreviousGraphemeStop(text_, position, lineBreaks_);
  }
  int NextWord(int position) const { return NextWordStop(text_, position, lineBreaks_); }
  int PreviousWord(int position) const { return PreviousWordStop(text_, position, lineBreaks_); }
  int ParagraphStartOf(int position) const { return ParagraphStart(text_, position, lineBreaks_); }
  int ParagraphEndOf(int position) const { return ParagraphEnd(text_, position, lineBreaks_); }

 signals:
  // The text changed: `removed` at `at` was replaced by `inserted`. One
  // operation may make several changes (an undo step of several edits).
  void Edited(int at, const QString& removed, const QString& inserted);
  // The caret or the anchor moved; sent once per operation, after its edits.
  void CaretMoved();

 private:
  using TKind = TEditHistory::TKind;
  using TState = TEditHistory::TState;

  TState State() const { return {caret_, anchor_}; }
  // Records and applies one change, and puts the caret at its end.
  void Change(TKind kind, int at, int removedLength, const QString& inserted);
  void Apply(const TEditHistory::TChange& change);
  void PlaceCaret(int position, bool select);
  void RemoveSelectionInStep();
  void SetState(TState state);
  void Finish(TState before);

  TLineBreaks lineBreaks_;
  QString text_;
  int caret_ = 0;
  int anchor_ = 0;
  TEditHistory history_;
};
