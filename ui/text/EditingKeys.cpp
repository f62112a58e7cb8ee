// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/text/EditingKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

// Pairs one of the desktop's standard keys with what it does in a box; `Bindings` is searched in
// order, so when an event matches two entries, the earlier entry decides.
struct TBinding {
  QKeySequence::StandardKey Key;
  TEditingKey Does;
};

// The desktop's editing keys, first match first: a key may be bound to more
// than one of them.
constexpr TBinding Bindings[] = {
    {QKeySequence::Undo, TEditingKey::Undo},
    {QKeySequence::Redo, TEditingKey::Redo},
    {QKeySequence::SelectAll, TEditingKey::SelectAll},
    {QKeySequence::Copy, TEditingKey::Copy},
    {QKeySequence::Paste, TEditingKey::Paste},
    {QKeySequence::Cut, TEditingKey::Cut},
    {QKeySequence::DeleteEndOfLine, TEditingKey::CutToEndOfLine},
    {QKeySequence::MoveToStartOfLine, TEditingKey::StartOfLine},
    {QKeySequence::MoveToStartOfBlock, TEditingKey::StartOfLine},
    {QKeySequence::MoveToEndOfLine, TEditingKey::EndOfLine},
    {QKeySequence::MoveToEndOfBlock, TEditingKey::EndOfLine},
    {QKeySequence::SelectStartOfLine, TEditingKey::SelectToStartOfLine},
    {QKeySequence::SelectStartOfBlock, TEditingKey::SelectToStartOfLine},
    {QKeySequence::SelectEndOfLine, TEditingKey::SelectToEndOfLine},
    {QKeySequence::SelectEndOfBlock, TEditingKey::SelectToEndOfLine},
    {QKeySequence::MoveToNextChar, TEditingKey::NextCharacter},
    {QKeySequence::SelectNextChar, TEditingKey::SelectNextCharacter},
    {QKeySequence::MoveToPreviousChar, TEditingKey::PreviousCharacter},
    {QKeySequence::SelectPreviousChar, TEditingKey::SelectPreviousCharacter},
    {QKeySequence::MoveToNextWord, TEditingKey::NextWord},
    {QKeySequence::MoveToPreviousWord, TEditingKey::PreviousWord},
    {QKeySequence::SelectNextWord, TEditingKey::SelectNextWord},
    {QKeySequence::SelectPreviousWord, TEditingKey::SelectPreviousWord},
    {QKeySequence::Delete, TEditingKey::Delete},
    {QKeySequence::DeleteEndOfWord, TEditingKey::DeleteWordForward},
    {QKeySequence::DeleteStartOfWord, TEditingKey::DeleteWordBackward},
    {QKeySequence::DeleteCompleteLine, TEditingKey::CutLine},
};

// The same pairing for the keys that only a box of several lines takes; keeping them in their own
// table lets `EditingKeyOf` leave them to the window.
struct TParagraphBinding {
  QKeySequence::StandardKey Key;
  TParagraphKey Does;
};

// Both the paragraph and the line separator keys end a paragraph, so Enter and Shift+Enter do the
// same thing here.
constexpr TParagraphBinding ParagraphBindings[] = {
    {QKeySequence::InsertParagraphSeparator, TParagraphKey::NewParagraph},
    {QKeySequence::InsertLineSeparator, TParagraphKey::NewParagraph},
    {QKeySequence::MoveToPreviousLine, TParagraphKey::LineUp},
    {QKeySequence::MoveToNextLine, TParagraphKey::LineDown},
    {QKeySequence::SelectPreviousLine, TParagraphKey::SelectLineUp},
    {QKeySequence::SelectNextLine, TParagraphKey::SelectLineDown},
    {QKeySequence::MoveToPreviousPage, TParagraphKey::PageUp},
    {QKeySequence::MoveToNextPage, TParagraphKey::PageDown},
    {QKeySequence::SelectPreviousPage, TParagraphKey::SelectPageUp},
    {QKeySequence::SelectNextPage, TParagraphKey::SelectPageDown},
    {QKeySequence::MoveToStartOfDocument, TParagraphKey::StartOfText},
    {QKeySequence::MoveToEndOfDocument, TParagraphKey::EndOfText},
    {QKeySequence::SelectStartOfDocument, TParagraphKey::SelectToStartOfText},
    {QKeySequence::SelectEndOfDocument, TParagraphKey::SelectToEndOfText},
};

// Text that a key types: anything printable, formatting characters (which
// some desktops type with Ctrl+Shift), but nothing typed with Ctrl alone.
bool TypesText(const QKeyEvent* event) {
  const QString text = event->text();
  // Keys with no text, such as the arrows or function keys, never type.
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  // Format characters are accepted before the Ctrl test, so one typed with Ctrl+Shift still types.
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Only exactly Ctrl or Ctrl+Shift is rejected; a combination that also holds Alt goes on to the
  // printable test below.
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return false;
  }
  // A surrogate pair counts only when both halves came with the key; a lone high surrogate types
  // nothing.
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

}  // namespace

// Enter and Return are turned away before the table, so a single-line box never takes them even if
// a desktop binds them to an editing action.
TEditingKey EditingKeyOf(const QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Enter || key == Qt::Key_Return) return TEditingKey::None;
  // The first match wins, so the order of `Bindings` decides what a key bound twice does.
  for (const TBinding& binding : Bindings) {
    if (!event->matches(binding.Key)) continue;
    // Where Ctrl+Shift+Insert pastes, it pastes the desktop's selection.
    if (binding.Does == TEditingKey::Paste && key == Qt::Key_Insert &&
        event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
      // Only this exact Ctrl+Shift+Insert becomes `PasteSelection`; every other Paste binding
      // stays a plain paste.
      return TEditingKey::PasteSelection;
    }
    return binding.Does;
  }
  // Backspace is read after the table, so a binding that gives it another job, such as
  // Alt+Backspace for Undo, is found first.
  if (key == Qt::Key_Backspace) {
    // The test is a bit mask, so Ctrl together with other modifiers also deletes a word.
    return event->modifiers() & Qt::ControlModifier ? TEditingKey::DeleteWordBackward
                                                    : TEditingKey::Backspace;
  }
  // Anything else is either typed text or, with no text, left to the window.
  return TypesText(event) ? TEditingKey::Type : TEditingKey::None;
}

// The answer is worked out once and kept in a static, so a change to the desktop's key bindings
// while the program runs is not seen.
bool StepsEndSelectionAtItsEdge() {
  // Alt+Backspace undoes only in Windows' key bindings, which the toolkit
  // follows where the desktop names no other.
  static const bool windows = QKeySequence::keyBindings(QKeySequence::Undo)
                                  .contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
  // True everywhere except where Undo is also bound to Alt+Backspace.
  return !windows;
}

// Unlike `EditingKeyOf`, nothing is turned away before the table: Enter reaches the
// `InsertParagraphSeparator` entry.
TParagraphKey ParagraphKeyOf(const QKeyEvent* event) {
  for (const TParagraphBinding& binding : ParagraphBindings) {
    if (event->matches(binding.Key)) return binding.Does;
  }
  return TParagraphKey::None;
}
