// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// How the toolkit's plain-text document joins the changes of its text into
// undo steps (TEditHistory::TJoining::PlainText).

#include "ui/text/EditHistory.h"

namespace {

using TChange = TEditHistory::TChange;
using TState = TEditHistory::TState;

// Where the document leaves the caret after taking back the step's changes,
// last to first: after the text put back, or where text was taken away.
TState UndoneState(const std::vector<TChange>& changes) {
  int at = -1;
  int length = 0;
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (!change->Inserted.isEmpty()) {
      at = change->At;
      length = 0;
    }
    if (!change->Removed.isEmpty()) {
      if (at != change->At) length = 0;
      at = change->At;
      length += int(change->Removed.size());
    }
  }
  return {at + length, at + length};
}

// Where it leaves the caret after making them again, first to last.
TState RedoneState(const std::vector<TChange>& changes) {
  int at = -1;
  int length = 0;
  for (const TChange& change : changes) {
    if (!change.Removed.isEmpty()) {
      at = change.At;
      length = 0;
    }
    if (!change.Inserted.isEmpty()) {
      if (at != change.At) length = 0;
      at = change.At;
      length += int(change.Inserted.size());
    }
  }
  return {at + length, at + length};
}

// Whether `next`, a removal of one character, touches the removal `last`:
// just before it (Backspace) or at its place (Delete).
bool Touches(const TChange& last, const TChange& next) {
  return last.Inserted.isEmpty() && !last.Removed.isEmpty() &&
         (next.At + next.Removed.size() == last.At || next.At == last.At);
}

}  // namespace

void TEditHistory::RecordAsPlainText(TKind kind, TChange change) {
  const bool inserts = !change.Inserted.isEmpty();
  if (inserts) ++insertions_;
  TStep* last = done_ > 0 ? &steps_[done_ - 1] : nullptr;
  bool joins = false;
  if (last && inEdit_) {
    // The changes of one edit are one step.
    joins = true;
  } else if (last && kind == TKind::Typing && !change.Inserted.contains(u'\n') &&
             change.Removed.isEmpty()) {
    // Typing goes on after the text inserted last, where it ends.
    const TChange& before = last->Changes.back();
    joins = last->LastInsertion == insertions_ - 1 && !before.Inserted.endsWith(u'\n') &&
            before.At + before.Inserted.size() == change.At;
  } else if (last && (kind == TKind::Backspace || kind == TKind::Delete) &&
             change.Removed != QStringLiteral("\n")) {
    // A removal goes on from the one before, where it touches it.
    joins = !last->Opened && Touches(last->Changes.back(), change);
  }
  inEdit_ = true;
  if (joins) {
    TChange& previous = last->Changes.back();
    const bool merged = [&] {
      if (inserts && change.Removed.isEmpty() && previous.Removed.isEmpty() &&
          previous.At + previous.Inserted.size() == change.At) {
        previous.Inserted += change.Inserted;
        return true;
      }
      if (!inserts && previous.Inserted.isEmpty() && Touches(previous, change)) {
        if (change.At == previous.At) {
          previous.Removed += change.Removed;
        } else {
          previous.Removed.prepend(change.Removed);
          previous.At = change.At;
        }
        return true;
      }
      return false;
    }();
    if (!merged) last->Changes.push_back(std::move(change));
    last->LastKind = kind;
  } else {
    // Removing a selection or a line break, pasting, and typing a line
    // break open a step that typing or removing does not go on from.
    const bool opens = kind == TKind::SelectionRemoval || kind == TKind::Paste ||
                       change.Inserted.contains(u'\n') || change.Removed.contains(u'\n');
    steps_.push_back({{std::move(change)}, kind, {}, std::nullopt, opens, -1});
    done_ = int(steps_.size());
    last = &steps_.back();
  }
  last->LastInsertion = inserts ? insertions_ : -1;
  last->Undone = ::UndoneState(last->Changes);
  last->Redone = ::RedoneState(last->Changes);
}
