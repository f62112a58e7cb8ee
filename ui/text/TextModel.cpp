// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/text/TextModel.h"

// A box of paragraphs follows the plain-text document's undo joining, and a single-line box
// follows the line edit's.
TTextModel::TTextModel(TLineBreaks lineBreaks, QObject* parent)
    : QObject(parent),
      lineBreaks_(lineBreaks),
      history_(lineBreaks == TLineBreaks::EndParagraphs ? TEditHistory::TJoining::PlainText
                                                        : TEditHistory::TJoining::LineEdit) {}

QString TTextModel::SelectedText() const {
  return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Replaces the whole text without recording it: the history is cleared, so nothing from before can
// be undone.
void TTextModel::SetText(const QString& text) {
  const TState before = State();
  const QString old = text_;
  text_ = text;
  history_.Clear();
  caret_ = anchor_ = Size();
  // One `Edited` covers the whole text, and it is sent only when the text really differs.
  if (old != text_) emit Edited(0, old, text_);
  Finish(before);
}

void TTextModel::MoveCaret(int position, bool select) {
  const TState before = State();
  PlaceCaret(position, select);
  Finish(before);
}

void TTextModel::Select(int anchor, int caret) {
  const TState before = State();
  anchor_ = std::clamp(anchor, 0, Size());
  caret_ = std::clamp(caret, 0, Size());
  Finish(before);
}

void TTextModel::SelectAll() {
  const TState before = State();
  caret_ = anchor_ = 0;
  // The anchor is set to 0 first, and `PlaceCaret` keeps it because `select` is true; a caret that
  // moves separates the history.
  PlaceCaret(Size(), true);
  Finish(before);
}

void TTextModel::Insert(const QString& text) {
  const TState before = State();
  RemoveSelectionInStep();
  if (!text.isEmpty()) Change(TKind::Typing, caret_, 0, text);
  Finish(before);
}

void TTextModel::Paste(const QString& text) {
  if (text.isEmpty() && !HasSelection()) return;
  const TState before = State();
  // Separating before and after the paste gives it a step of its own under the line edit's rules.
  history_.Separate();
  RemoveSelectionInStep();
  if (!text.isEmpty()) Change(TKind::Paste, caret_, 0, text);
  Finish(before);
  history_.Separate();
}

void TTextModel::MoveSelection(int to, const QString& text) {
  const TState before = State();
  const int start = SelectionStart();
  const int end = SelectionEnd();
  to = std::clamp(to, 0, Size());
  history_.Separate();
  RemoveSelectionInStep();
  // Insertion point once the selection is gone: with selection [2, 5), a drop at 8 lands at 5, a
  // drop at 1 stays at 1, and a drop inside the selection lands at 2.
  const int at = to <= start ? to : to >= end ? to - (end - start) : start;
  if (!text.isEmpty()) Change(TKind::Paste, at, 0, text);
  Finish(before);
  history_.Separate();
}

void TTextModel::Backspace() {
  const TState before = State();
  if (HasSelection()) {
    RemoveSelectionInStep();
  } else if (caret_ > 0) {
    // Backspace removes a surrogate pair whole but otherwise one code unit, so a letter's marks go
    // one at a time, while Delete removes a whole grapheme.
    const bool pair =
        caret_ >= 2 && text_[caret_ - 1].isLowSurrogate() && text_[caret_ - 2].isHighSurrogate();
    const int length = pair ? 2 : 1;
    Change(TKind::Backspace, caret_ - length, length, QString());
  }
  Finish(before);
}

void TTextModel::Delete() {
  const TState before = State();
  if (HasSelection()) {
    RemoveSelectionInStep();
  } else if (caret_ < Size()) {
    Change(TKind::Delete, caret_, NextGrapheme(caret_) - caret_, QString());
  }
  Finish(before);
}

void TTextModel::RemoveSelection() {
  if (!HasSelection()) return;
  const TState before = State();
  RemoveSelectionInStep();
  history_.Separate();
  Finish(before);
}

void TTextModel::Replace(int from, int to, const QString& text) {
  from = std::clamp(from, 0, Size());
  to = std::clamp(to, from, Size());
  if (from == to && text.isEmpty()) return;
  const TState before = State();
  const int shift = int(text.size()) - (to - from);
  // Keeps positions outside the replaced stretch fixed against the text: replacing [2, 5) with
  // "ab" gives a shift of -1, so 7 becomes 6, 3 becomes 2, and 1 stays 1.
  const auto follow = [&](int position) {
    return position <= from ? position : position >= to ? position + shift : from;
  };
  history_.Separate();
  TEditHistory::TChange change{from, text_.mid(from, to - from), text};
  // Recorded as a selection removal after a separation, so the replacement begins its own step.
  history_.Record(TKind::SelectionRemoval, change, before);
  Apply(change);
  caret_ = follow(before.Caret);
  anchor_ = follow(before.Anchor);
  // Closing the step with the followed caret and anchor makes Redo leave them where they are now.
  history_.Close(State());
  Finish(before);
}

void TTextModel::CommitInputMethod(bool takesSelection, int replacementStart, int replacementLength,
                                   const QString& commit) {
  const TState before = State();
  if (takesSelection) RemoveSelectionInStep();
  // Where the caret ends up when nothing is committed: after the text it
  // stood after, less what was replaced before it.
  int caret = caret_;
  // A replacement that starts at or before the caret moves it: caret 10, start -3, length 3 and
  // commit "xy" give 10 + 2 - 3 = 9.
  if (replacementStart <= 0) {
    caret += int(commit.size()) - std::min(-replacementStart, replacementLength);
  }
  if (replacementStart != 0 || replacementLength > 0) {
    // The caret goes to the start of the replacement, clamped into the text.
    caret_ = anchor_ = std::clamp(caret_ + replacementStart, 0, Size());
  }
  if (replacementLength > 0) {
    // The anchor marks the stretch to replace, cut short at the end of the text.
    anchor_ = std::min(caret_ + replacementLength, Size());
    RemoveSelectionInStep();
  }
  if (!commit.isEmpty()) {
    Change(TKind::Typing, caret_, 0, commit);
  } else if (caret != caret_) {
    // With nothing committed, only the caret is placed as worked out above, and no change is
    // recorded.
    caret_ = anchor_ = std::clamp(caret, 0, Size());
  }
  Finish(before);
}

void TTextModel::Undo() {
  const TEditHistory::TStep* undone = history_.Undo();
  if (!undone) return;
  const TState before = State();
  const TEditHistory::TStep step = *undone;
  // Undo reverts the changes last to first, each with its removed and inserted text swapped.
  for (auto change = step.Changes.rbegin(); change != step.Changes.rend(); ++change) {
    Apply({change->At, change->Inserted, change->Removed});
  }
  SetState(step.Undone);
  Finish(before);
}

void TTextModel::Redo() {
  const TEditHistory::TStep* redone = history_.Redo();
  if (!redone) return;
  const TState before = State();
  const TEditHistory::TStep step = *redone;
  for (const TEditHistory::TChange& change : step.Changes) Apply(change);
  SetState(step.RedoneState());
  Finish(before);
}

void TTextModel::Change(TKind kind, int at, int removedLength, const QString& inserted) {
  // The removed text is read, and the change recorded with the caret as it was, before the text is
  // altered.
  TEditHistory::TChange change{at, text_.mid(at, removedLength), inserted};
  history_.Record(kind, change, State());
  Apply(change);
  // Every change leaves the caret after the inserted text with nothing selected.
  caret_ = anchor_ = at + int(inserted.size());
}

void TTextModel::Apply(const TEditHistory::TChange& change) {
  text_.replace(change.At, change.Removed.size(), change.Inserted);
  emit Edited(change.At, change.Removed, change.Inserted);
}

void TTextModel::PlaceCaret(int position, bool select) {
  position = std::clamp(position, 0, Size());
  // Only a real move separates, so placing the caret where it already is keeps a run of typing in
  // one step.
  if (position != caret_) history_.Separate();
  caret_ = position;
  if (!select) anchor_ = caret_;
}

void TTextModel::RemoveSelectionInStep() {
  if (!HasSelection()) return;
  // The separation makes a removed selection start a step, which the edits that follow may join.
  history_.Separate();
  const int start = SelectionStart();
  Change(TKind::SelectionRemoval, start, SelectionEnd() - start, QString());
}

void TTextModel::SetState(TState state) {
  caret_ = std::clamp(state.Caret, 0, Size());
  anchor_ = std::clamp(state.Anchor, 0, Size());
}

void TTextModel::Finish(TState before) {
  // Ending the edit here lets the plain-text rules treat the next call as a new edit; `CaretMoved`
  // is sent only when the caret or the anchor changed.
  history_.EndEdit();
  if (before.Caret != caret_ || before.Anchor != anchor_) emit CaretMoved();
}
