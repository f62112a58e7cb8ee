// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

class QKeyEvent;

// What a key does in a text box, read the way the toolkit's line edit reads
// it, from the desktop's own key bindings. One table answers both questions
// a box asks of a key: whether to take it from the window's shortcuts, and
// what to do with it.
enum class TEditingKey {
  None,  // not the box's: Enter, Esc, Up, Down, Tab and the rest go to the window
  Type,  // types the key's text
  Undo,
  Redo,
  SelectAll,
  Copy,
  Paste,
  PasteSelection,  // pastes the desktop's selection (Ctrl+Shift+Insert on X11)
  Cut,
  CutToEndOfLine,
  CutLine,
  StartOfLine,
  EndOfLine,
  SelectToStartOfLine,
  SelectToEndOfLine,
  NextCharacter,
  PreviousCharacter,
  SelectNextCharacter,
  SelectPreviousCharacter,
  NextWord,
  PreviousWord,
  SelectNextWord,
  SelectPreviousWord,
  Delete,
  DeleteWordForward,
  DeleteWordBackward,
  Backspace,
};

TEditingKey EditingKeyOf(const QKeyEvent* event);

// The keys that a box of several lines takes besides, which a single-line
// box leaves to the window.
enum class TParagraphKey {
  None,
  NewParagraph,  // Enter: ends the paragraph at the caret
  LineUp,
  LineDown,
  SelectLineUp,
  SelectLineDown,
  PageUp,
  PageDown,
  SelectPageUp,
  SelectPageDown,
  StartOfText,
  EndOfText,
  SelectToStartOfText,
  SelectToEndOfText,
};

TParagraphKey ParagraphKeyOf(const QKeyEvent* event);

// Whether Left or Right with a selection leaves the caret at the
// selection's edge, as on most desktops, or steps from the caret, as where
// the desktop follows Windows' key bindings.
bool StepsEndSelectionAtItsEdge();
