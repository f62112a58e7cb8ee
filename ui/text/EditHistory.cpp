// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/text/EditHistory.h"

namespace {

// Folds `next` into `last` where the two make one contiguous change: text
// typed on at the end of what was typed, or removed right before or right
// at the place of what was removed.
bool Merge(TEditHistory::TChange& last, const TEditHistory::TChange& next) {
  if (next.Removed.isEmpty() && next.At == last.At + last.Inserted.size()) {
    last.Inserted += next.Inserted;
    return true;
  }
  if (!next.Inserted.isEmpty() || !last.Inserted.isEmpty()) return false;
  if (next.At + next.Removed.size() == last.At) {
    last.Removed.prepend(next.Removed);
    last.At = next.At;
    return true;
  }
  if (next.At == last.At) {
    last.Removed += next.Removed;
    return true;
  }
  return false;
}

}  // namespace

TEditHistory::TState TEditHistory::TStep::RedoneState() const {
  if (Redone) return *Redone;
  // Without a separation, Redo leaves the caret where the last change left
  // it: after typed text, or where text was removed.
  const TChange& last = Changes.back();
  const int caret = last.At + int(last.Inserted.size());
  return {caret, caret};
}

bool TEditHistory::Joins(TKind last, TKind next) {
  // Anything goes on from a removed selection; typing, Backspace and Delete
  // each go on only from their own kind.
  return last == next || last == TKind::SelectionRemoval;
}

TEditHistory::TState TEditHistory::UndoneState(TKind kind, const TChange& change, TState before) {
  switch (kind) {
    case TKind::Typing:
    case TKind::Paste:
    case TKind::Delete:
      return {change.At, change.At};
    case TKind::Backspace: {
      const int end = change.At + int(change.Removed.size());
      return {end, end};
    }
    case TKind::SelectionRemoval:
      break;
  }
  return before;
}

TEditHistory::TState TEditHistory::SeparatedState(TKind kind, const TChange& change,
                                                  TState before) {
  // The line edit takes the caret's place for a separation as the next
  // edit begins: one character into typing, one back into Backspace.
  switch (kind) {
    case TKind::Typing:
    case TKind::Paste:
      return {change.At + 1, change.At + 1};
    case TKind::Backspace: {
      const int caret = change.At + int(change.Removed.size()) - 1;
      return {caret, caret};
    }
    case TKind::Delete:
    case TKind::SelectionRemoval:
      break;
  }
  return before;
}

void TEditHistory::Record(TKind kind, TChange change, TState before) {
  steps_.erase(steps_.begin() + done_, steps_.end());
  if (joining_ == TJoining::PlainText) {
    RecordAsPlainText(kind, std::move(change));
    return;
  }
  // The line edit pastes as it types, in a step of its own.
  if (kind == TKind::Paste) kind = TKind::Typing;
  TStep* last = steps_.empty() ? nullptr : &steps_.back();
  if (last && separate_ && !last->Redone) last->Redone = SeparatedState(kind, change, before);
  separate_ = false;
  if (last && !last->Redone && Joins(last->LastKind, kind)) {
    if (!Merge(last->Changes.back(), change)) last->Changes.push_back(std::move(change));
    last->LastKind = kind;
    return;
  }
  const TState undone = UndoneState(kind, change, before);
  steps_.push_back({{std::move(change)}, kind, undone, std::nullopt});
  done_ = int(steps_.size());
}

void TEditHistory::Close(TState redone) {
  if (joining_ == TJoining::PlainText) return;
  if (done_ > 0 && !steps_[done_ - 1].Redone) steps_[done_ - 1].Redone = redone;
  separate_ = false;
}

void TEditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  separate_ = false;
  inEdit_ = false;
}

const TEditHistory::TStep* TEditHistory::Undo() { return CanUndo() ? &steps_[--done_] : nullptr; }

const TEditHistory::TStep* TEditHistory::Redo() { return CanRedo() ? &steps_[done_++] : nullptr; }
