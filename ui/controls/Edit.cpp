// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/controls/Edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "ui/controls/EditAccessible.h"

namespace {

// How far around a position the box looks for the previous or next grapheme
// or word boundary: a run without a boundary longer than this is stepped
// through in pieces of this size, so a step never costs more than the piece.
constexpr int BoundarySearch = 1024;
// Context read before and after the searched piece, so that boundaries at
// its edges come out as they would in the whole text.
constexpr int BoundaryContext = 64;

// How much text around the caret input methods are told about.
constexpr int SurroundingText = 512;

// The boundary of `type` after (forward) or before `position` in `text`,
// looked for within BoundarySearch characters.
int Boundary(const QString& text, QTextBoundaryFinder::BoundaryType type, int position,
             bool forward, bool wordStart) {
  // The search runs on a bounded slice of the text. Going forward from 10 in 5000 characters, the
  // limit is 1034 and the slice 0..1098. Going back from 2000, the limit is 976 and the slice
  // 912..2064.
  const int size = int(text.size());
  // A step never passes the limit. If no boundary lies before it, the step ends at the limit
  // itself, so a long run without boundaries is crossed 1024 characters at a time.
  const int limit =
      forward ? std::min(size, position + BoundarySearch) : std::max(0, position - BoundarySearch);
  const int from = std::max(0, std::min(position, limit) - BoundaryContext);
  const int to = std::min(size, std::max(position, limit) + BoundaryContext);
  // The finder reads the slice in place through a pointer into the text, so positions it reports
  // are relative to from.
  QTextBoundaryFinder finder(type, text.constData() + from, to - from);
  finder.setPosition(position - from);
  for (;;) {
    const int found = forward ? int(finder.toNextBoundary()) : int(finder.toPreviousBoundary());
    // -1 means the finder found no further boundary in the slice.
    if (found < 0) return limit;
    const int at = from + found;
    if (forward ? at >= limit : at <= limit) return limit;
    // Word boundaries also fall at word ends and between spaces. When wordStart is set, only those
    // that open an item are kept and the loop searches on past the rest.
    if (!wordStart || finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) return at;
  }
}

}  // namespace

TEdit::TEdit(QWidget* parent) : TGuardedEvents(parent) {
  InstallEditAccessibility();
  // StrongFocus lets both Tab and a click give the box focus.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  // Expanding width with a fixed height. The LineEdit control type lets the style space it as a
  // line edit.
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  LayOut();
}

// Setting the text puts the caret at its end and clears both histories, so undo cannot reach back
// past this call.
void TEdit::setText(const QString& text) {
  text_ = text;
  caret_ = anchor_ = int(text_.size());
  undo_.clear();
  redo_.clear();
  typingGoesOn_ = false;
  first_ = 0;
  Changed(true);
}

// Collapses any selection. MoveCaret clamps the position into the text.
void TEdit::setCursorPosition(int position) { MoveCaret(position, false); }

QString TEdit::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

// A negative length selects backwards. setSelection(5, -3) anchors at 5 with the caret at 2. Both
// ends are clamped into the text.
void TEdit::setSelection(int start, int length) {
  const int size = int(text_.size());
  anchor_ = std::clamp(start, 0, size);
  MoveCaret(std::clamp(start + length, 0, size), true);
}

void TEdit::selectAll() {
  anchor_ = 0;
  MoveCaret(int(text_.size()), true);
}

void TEdit::deselect() { MoveCaret(caret_, false); }

// Replaces the selection, or inserts at the caret when nothing is selected. It is never marked as
// typing, so it always makes its own undo step.
void TEdit::insert(const QString& text) { Replace(selectionStart(), selectionEnd(), text, false); }

// With no selection, deletes one grapheme forward. At the end of the text it does nothing.
void TEdit::del() {
  if (hasSelectedText()) {
    Replace(selectionStart(), selectionEnd(), QString(), false);
  } else if (caret_ < text_.size()) {
    Replace(caret_, NextCharacter(caret_), QString(), false);
  }
}

// Removes what the change inserted, puts back what it removed, and restores the caret and anchor
// from before it. Clearing typingGoesOn_ makes the next keystroke start a fresh undo step.
void TEdit::undo() {
  if (undo_.empty()) return;
  TChange change = std::move(undo_.back());
  undo_.pop_back();
  Apply(change.At, int(change.Inserted.size()), change.Removed);
  caret_ = change.CaretBefore;
  anchor_ = change.AnchorBefore;
  redo_.push_back(std::move(change));
  typingGoesOn_ = false;
  Changed(true);
}

// Leaves the caret just after the re-inserted text, where Replace had left it.
void TEdit::redo() {
  if (redo_.empty()) return;
  TChange change = std::move(redo_.back());
  redo_.pop_back();
  Apply(change.At, int(change.Removed.size()), change.Inserted);
  caret_ = anchor_ = change.At + int(change.Inserted.size());
  undo_.push_back(std::move(change));
  typingGoesOn_ = false;
  Changed(true);
}

// Without a selection nothing is copied, so the clipboard keeps its old contents.
void TEdit::cut() {
  if (!hasSelectedText()) return;
  copy();
  del();
}

void TEdit::copy() const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void TEdit::paste() {
  const QString pasted = QGuiApplication::clipboard()->text();
  // An empty clipboard still deletes a selection. With neither, nothing happens and no undo step
  // is made.
  if (!pasted.isEmpty() || hasSelectedText()) insert(pasted);
}

void TEdit::Replace(int from, int to, const QString& with, bool typing) {
  // A no-op edit records no undo step and keeps the redo history.
  if (from == to && with.isEmpty()) return;
  // Typing straight on from the previous typed insertion merges into one undo step. Typing "a" at
  // 3 records At 3, Inserted "a". Then "b" at 4 matches 3 + 1 == 4, and Inserted becomes "ab".
  // Typing over a selection (from != to) always starts a new step.
  const bool joins = typing && typingGoesOn_ && from == to && !undo_.empty() &&
                     undo_.back().At + undo_.back().Inserted.size() == from;
  if (joins) {
    undo_.back().Inserted += with;
  } else {
    // Stores the caret and anchor from before the edit for undo to restore.
    undo_.push_back({from, text_.mid(from, to - from), with, caret_, anchor_});
  }
  // Any new edit discards what could have been redone.
  redo_.clear();
  Apply(from, to - from, with);
  caret_ = anchor_ = from + int(with.size());
  typingGoesOn_ = typing;
  Changed(true);
}

// The removal event is sent before the text changes, so it can carry the removed text. The
// insertion event is sent after.
void TEdit::Apply(int at, int removedLength, const QString& inserted) {
  if (QAccessible::isActive() && removedLength > 0) {
    QAccessibleTextRemoveEvent removed(this, at, text_.mid(at, removedLength));
    QAccessible::updateAccessibility(&removed);
  }
  text_.replace(at, removedLength, inserted);
  if (QAccessible::isActive() && !inserted.isEmpty()) {
    QAccessibleTextInsertEvent added(this, at, inserted);
    QAccessible::updateAccessibility(&added);
  }
}

void TEdit::MoveCaret(int position, bool select) {
  caret_ = std::clamp(position, 0, int(text_.size()));
  // Without select the selection collapses onto the caret. With select the anchor stays and the
  // selection stretches to the new caret.
  if (!select) anchor_ = caret_;
  typingGoesOn_ = false;
  Changed(false);
}

void TEdit::Changed(bool textChanged) {
  if (textChanged) {
    // first_ is clamped so it cannot point past text that has shrunk.
    first_ = std::min(first_, int(text_.size()));
    LayOutFrom(first_);
  }
  KeepCaretShown();
  RestartBlink();
  NotifyCaretMoved();
  // An input method's candidate window follows the caret; it asks only for
  // the text around the caret, so telling it costs nothing that grows.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  update();
}

void TEdit::NotifyCaretMoved() {
  if (!QAccessible::isActive()) return;
  // Assistive tools get a selection event while text is selected and a plain caret event
  // otherwise.
  if (hasSelectedText()) {
    QAccessibleTextSelectionEvent selection(this, selectionStart(), selectionEnd());
    selection.setCursorPosition(caret_);
    QAccessible::updateAccessibility(&selection);
  } else {
    QAccessibleTextCursorEvent cursor(this, caret_);
    QAccessible::updateAccessibility(&cursor);
  }
}

// Grapheme steps and word steps look at a bounded piece of text around the
// caret, never at the whole value.
int TEdit::NextCharacter(int position) const {
  return Boundary(text_, QTextBoundaryFinder::Grapheme, position, true, false);
}

int TEdit::PreviousCharacter(int position) const {
  return Boundary(text_, QTextBoundaryFinder::Grapheme, position, false, false);
}

int TEdit::NextWord(int position) const {
  return Boundary(text_, QTextBoundaryFinder::Word, position, true, true);
}

int TEdit::PreviousWord(int position) const {
  return Boundary(text_, QTextBoundaryFinder::Word, position, false, true);
}

int TEdit::PreviousCodePoint(int position) const {
  // Steps back over a surrogate pair as one unit but over a combining mark alone. For e followed
  // by U+0301 with the caret at 2 it returns 1. For an emoji pair at 0..2 it returns 0.
  if (position <= 0) return 0;
  const bool pair = position >= 2 && text_[position - 1].isLowSurrogate() &&
                    text_[position - 2].isHighSurrogate();
  return position - (pair ? 2 : 1);
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Input methods see the text around the caret, not the whole value.
  const int from = std::max(0, caret_ - SurroundingText);
  const int to = std::min(int(text_.size()), caret_ + SurroundingText);
  // Positions outside the window, such as a distant anchor, are pinned to its nearer edge.
  const auto local = [from, to](int position) { return std::clamp(position, from, to) - from; };
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle:
      return CaretRect();
    case Qt::ImAnchorRectangle: {
      const QRect anchor = CharacterRect(anchor_);
      return anchor.isEmpty() ? CaretRect() : anchor;
    }
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
    case Qt::ImAbsolutePosition:
      return query == Qt::ImCursorPosition ? local(caret_) : caret_;
    case Qt::ImAnchorPosition:
      return local(anchor_);
    case Qt::ImSurroundingText:
      return text_.mid(from, to - from);
    case Qt::ImCurrentSelection: {
      // A selection reaching beyond the window is cut at its edges.
      const int start = from + local(selectionStart());
      return text_.mid(start, from + local(selectionEnd()) - start);
    }
    case Qt::ImTextBeforeCursor:
      return text_.mid(from, caret_ - from);
    case Qt::ImTextAfterCursor:
      return text_.mid(caret_, to - caret_);
    case Qt::ImMaximumTextLength:
      return QVariant();
    case Qt::ImHints:
      return int(inputMethodHints());
    case Qt::ImReadOnly:
      return false;
    default:
      return QWidget::inputMethodQuery(query);
  }
}

bool TEdit::event(QEvent* event) {
  // The editing keys belong to the box, even where the window has a
  // shortcut on them.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Shift alone still counts as plain, so shifted characters stay with the box.
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QKeySequence::StandardKey editing[] = {QKeySequence::Undo,
                                                 QKeySequence::Redo,
                                                 QKeySequence::Copy,
                                                 QKeySequence::Cut,
                                                 QKeySequence::Paste,
                                                 QKeySequence::SelectAll,
                                                 QKeySequence::Delete,
                                                 QKeySequence::DeleteEndOfWord,
                                                 QKeySequence::DeleteEndOfLine,
                                                 QKeySequence::DeleteStartOfWord,
                                                 QKeySequence::MoveToNextWord,
                                                 QKeySequence::MoveToPreviousWord,
                                                 QKeySequence::SelectNextWord,
                                                 QKeySequence::SelectPreviousWord,
                                                 QKeySequence::MoveToStartOfLine,
                                                 QKeySequence::MoveToEndOfLine,
                                                 QKeySequence::SelectStartOfLine,
                                                 QKeySequence::SelectEndOfLine};
    // Accepting ShortcutOverride makes Qt deliver the key to this widget as a key press instead of
    // firing the window's shortcut.
    const bool ours = std::any_of(std::begin(editing), std::end(editing),
                                  [key](QKeySequence::StandardKey k) { return key->matches(k); }) ||
                      (plain && IsTypedText(key));
    if (ours) {
      event->accept();
      return true;
    }
  }
  return TGuardedEvents::event(event);
}

bool TEdit::HandleEditingKey(QKeyEvent* event) {
  const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
  if (is(QKeySequence::Undo)) {
    undo();
  } else if (is(QKeySequence::Redo)) {
    redo();
  } else if (is(QKeySequence::SelectAll)) {
    selectAll();
  } else if (is(QKeySequence::Copy)) {
    copy();
  } else if (is(QKeySequence::Cut)) {
    cut();
  } else if (is(QKeySequence::Paste)) {
    paste();
  } else if (is(QKeySequence::MoveToNextChar)) {
    // With a selection, Right collapses it to its end and Left to its start, instead of stepping a
    // grapheme.
    MoveCaret(hasSelectedText() ? selectionEnd() : NextCharacter(caret_), false);
  } else if (is(QKeySequence::MoveToPreviousChar)) {
    MoveCaret(hasSelectedText() ? selectionStart() : PreviousCharacter(caret_), false);
  } else if (is(QKeySequence::SelectNextChar)) {
    MoveCaret(NextCharacter(caret_), true);
  } else if (is(QKeySequence::SelectPreviousChar)) {
    MoveCaret(PreviousCharacter(caret_), true);
  } else if (is(QKeySequence::MoveToNextWord)) {
    MoveCaret(NextWord(caret_), false);
  } else if (is(QKeySequence::MoveToPreviousWord)) {
    MoveCaret(PreviousWord(caret_), false);
  } else if (is(QKeySequence::SelectNextWord)) {
    MoveCaret(NextWord(caret_), true);
  } else if (is(QKeySequence::SelectPreviousWord)) {
    MoveCaret(PreviousWord(caret_), true);
  } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock) ||
             is(QKeySequence::MoveToStartOfDocument)) {
    MoveCaret(0, false);
  } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock) ||
             is(QKeySequence::MoveToEndOfDocument)) {
    MoveCaret(int(text_.size()), false);
  } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock) ||
             is(QKeySequence::SelectStartOfDocument)) {
    MoveCaret(0, true);
  } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock) ||
             is(QKeySequence::SelectEndOfDocument)) {
    MoveCaret(int(text_.size()), true);
  } else if (is(QKeySequence::Delete)) {
    del();
  } else if (is(QKeySequence::DeleteEndOfWord)) {
    // Delete-word removes only the selection when there is one.
    if (!hasSelectedText())
      Replace(caret_, NextWord(caret_), QString(), false);
    else
      del();
  } else if (is(QKeySequence::DeleteStartOfWord)) {
    if (!hasSelectedText())
      Replace(PreviousWord(caret_), caret_, QString(), false);
    else
      del();
  } else if (is(QKeySequence::DeleteEndOfLine)) {
    // Selects to the end and cuts, so the removed text lands on the clipboard. With the caret
    // already at the end nothing is selected and nothing happens.
    setSelection(caret_, int(text_.size()) - caret_);
    cut();
  } else if (event->key() == Qt::Key_Backspace &&
             !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
    // Backspace takes one character back, so that a letter loses its marks
    // one at a time, as typed.
    if (hasSelectedText())
      del();
    else
      Replace(PreviousCodePoint(caret_), caret_, QString(), false);
  } else {
    // Unhandled keys fall back to keyPressEvent, which tries them as typed text.
    return false;
  }
  return true;
}

bool TEdit::IsTypedText(const QKeyEvent* event) const {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  // Format characters such as joiners are accepted before the modifier check, so they pass with
  // any modifiers.
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // Ctrl and Ctrl+Shift alone produce commands, not text. Ctrl+Alt, which some layouts report for
  // AltGr, still passes.
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return false;
  }
  // A lone surrogate is not printable, so a character outside the Basic Multilingual Plane is
  // accepted only as a complete pair.
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (HandleEditingKey(event)) {
    event->accept();
  } else if (IsTypedText(event)) {
    // Marked as typing, so consecutive keystrokes join into one undo step.
    Replace(selectionStart(), selectionEnd(), event->text(), true);
    event->accept();
  } else {
    // Enter, Esc, Up, Down and the rest are the window's.
    event->ignore();
  }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    int from = selectionStart();
    int to = selectionEnd();
    // Replacement offsets are relative to the caret. With the caret at 10, start -3, length 3 and
    // commit "xyz", characters 7..10 become "xyz".
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
      const int size = int(text_.size());
      from = std::clamp(caret_ + event->replacementStart(), 0, size);
      to = std::clamp(from + event->replacementLength(), from, size);
    }
    Replace(from, to, event->commitString(), true);
  }
  preedit_ = event->preeditString();
  // The preedit caret defaults to the end of the preedit text unless a Cursor attribute places it.
  preeditCaret_ = int(preedit_.size());
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) preeditCaret_ = attribute.start;
  }
  // The preedit text is shown inline, so the layout changes even when nothing is committed.
  LayOut();
  KeepCaretShown();
  update();
  event->accept();
}

void TEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Entering by Tab or a shortcut selects everything, unless a selection is already there. A click
  // leaves it to the mouse press to place the caret.
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) &&
      !hasSelectedText()) {
    selectAll();
  }
  RestartBlink();
  QWidget::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Switching windows or opening a popup, such as the context menu, keeps the selection for when
  // focus returns.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
  blink_.stop();
  QWidget::focusOutEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent* event) {
  const int at = PositionAt(event->position());
  if (event->button() == Qt::LeftButton) {
    // Shift-click extends the selection from the existing anchor.
    MoveCaret(at, event->modifiers() & Qt::ShiftModifier);
    selectingWithMouse_ = true;
  } else if (event->button() == Qt::MiddleButton &&
             QGuiApplication::clipboard()->supportsSelection()) {
    MoveCaret(at, false);
    insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
  } else {
    // Other buttons are ignored so the event goes on to the parent.
    event->ignore();
  }
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
  // Dragging selects only after a left press that began in this box.
  if (selectingWithMouse_ && event->buttons() & Qt::LeftButton) {
    MoveCaret(PositionAt(event->position()), true);
  }
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selectingWithMouse_ = false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A finished mouse selection becomes the primary selection where the platform supports one.
  if (hasSelectedText() && clipboard->supportsSelection()) {
    clipboard->setText(selectedText(), QClipboard::Selection);
  }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The word (or the run of spaces or punctuation) under the pointer.
  const int end =
      Boundary(text_, QTextBoundaryFinder::Word, PositionAt(event->position()), true, false);
  anchor_ = Boundary(text_, QTextBoundaryFinder::Word, end, false, false);
  MoveCaret(end, true);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const auto add = [&menu](const QString& name, QKeySequence::StandardKey key, bool enabled,
                           auto action) {
    QAction* item = menu.addAction(name, action);
    // The shortcut is shown in the menu as a hint. The keys themselves reach the box through
    // event() and HandleEditingKey.
    item->setShortcut(key);
    item->setEnabled(enabled);
  };
  const bool selected = hasSelectedText();
  add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
  add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
  menu.addSeparator();
  add(tr("Cu&t"), QKeySequence::Cut, selected, [this] { cut(); });
  add(tr("&Copy"), QKeySequence::Copy, selected, [this] { copy(); });
  add(tr("&Paste"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
      [this] { paste(); });
  add(tr("Delete"), QKeySequence::Delete, selected, [this] { del(); });
  menu.addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll, !text_.isEmpty(), [this] { selectAll(); });
  // exec blocks until the menu closes, so the menu can live on the stack.
  menu.exec(event->globalPos());
}

void TEdit::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry text are accepted.
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void TEdit::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return;
  // The dropped text goes in at the drop point as one non-typing undo step, and the box then takes
  // focus.
  MoveCaret(PositionAt(event->position()), false);
  insert(event->mimeData()->text());
  event->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
}
