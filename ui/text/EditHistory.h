// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <optional>
#include <vector>

// The undo and redo history of a text, joined into steps the way the
// toolkit's line edit joins them (or its plain-text document, see
// TJoining), so that one press of Undo takes back what it takes back there:
//  - a run of typing is one step, and so is a run of Backspace or of Delete;
//    a change of kind among these three starts a new step;
//  - moving the caret, pasting and removing a selection start a new step;
//  - a removed selection and whatever edits follow it, of any kind, up to
//    the next start are one step (typing over a selection, for one).
class TEditHistory {
 public:
  // The kinds of edit, as the joining rules tell them apart.
  enum class TKind { Typing, Backspace, Delete, SelectionRemoval, Paste };

  // Whose rules join changes into steps. The toolkit's plain-text document
  // joins them by where they stand rather than by what the caret did:
  //  - typing goes on in the step of the text typed or pasted just before,
  //    where it goes on at its end, whatever the caret did in between;
  //  - a run of Backspace and Delete is one step where each removal
  //    touches the one before;
  //  - removing a selection, pasting, and typing or removing a line break
  //    start a step; the rest of the same edit belongs to it;
  //  - Undo and Redo leave the caret after the text they put back, or where
  //    they took text away, and select nothing.
  enum class TJoining { LineEdit, PlainText };

  explicit TEditHistory(TJoining joining = TJoining::LineEdit) : joining_(joining) {}

  struct TState {
    int Caret;
    int Anchor;
  };

  // One change of the text: `Removed` at `At` replaced by `Inserted`.
  struct TChange {
    int At;
    QString Removed;
    QString Inserted;
  };

  // What one Undo or Redo applies: the changes in the order they were made
  // (Undo reverts them last to first), and where each leaves the caret.
  struct TStep {
    std::vector<TChange> Changes;
    TKind LastKind;
    TState Undone;                 // caret and anchor after Undo
    std::optional<TState> Redone;  // after Redo, if the step was ended by a separation
    TState RedoneState() const;
    // For the plain-text document's rules: whether the step began with an
    // edit that typing and removals do not go on from, and which insertion
    // (by count) its last change made, or -1 when it removed.
    bool Opened = false;
    int LastInsertion = -1;
  };

  // Records a change the text has just undergone; `before` is the caret and
  // anchor it had before the change.
  void Record(TKind kind, TChange change, TState before);
  // The next recorded change starts a new step. The caret and anchor at
  // that moment become where Redo of the step before leaves them.
  void Separate() { separate_ = true; }
  // Ends the current step here: Redo of it leaves the caret and anchor as
  // `redone` says.
  void Close(TState redone);
  // The edit that recorded the last changes is over: the plain-text
  // document's rules join the changes of one edit, whatever they are.
  void EndEdit() { inEdit_ = false; }
  void Clear();

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < int(steps_.size()); }
  // The step to take back, or null.
  const TStep* Undo();
  // The step to apply again, or null.
  const TStep* Redo();

 private:
  static bool Joins(TKind last, TKind next);
  static TState UndoneState(TKind kind, const TChange& change, TState before);
  static TState SeparatedState(TKind kind, const TChange& change, TState before);
  void RecordAsPlainText(TKind kind, TChange change);

  TJoining joining_;
  std::vector<TStep> steps_;
  int done_ = 0;  // steps_ before this index are applied
  bool separate_ = false;
  bool inEdit_ = false;  // a change of the edit going on is recorded
  int insertions_ = 0;   // changes that inserted text, counted
};
