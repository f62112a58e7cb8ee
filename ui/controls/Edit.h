// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QBasicTimer>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ui/report/GuardedEvents.h"

class QStyleOptionFrame;

// A single-line text box for values of any length.
//
// The box keeps its whole value, verbatim and without a length limit (a line
// break pasted into it stays in the value and shows as a space), but lays out
// and paints only the stretch of it that is shown. Typing, moving the caret,
// selecting, focusing, repainting and the caret blink cost about the same
// with a few characters as with many megabytes (beyond copying the value
// itself); the toolkit's own line edit lays out its whole text for each.
//
// It behaves as that line edit does: Tab into it selects everything, Enter
// and Esc are left to the window, and it has the usual editing keys, mouse
// selection, clipboard, undo, context menu, input methods and accessibility.
class TEdit : public TGuardedEvents<QWidget> {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr);

  QString text() const { return text_; }
  // Replaces the whole value, puts the caret at its end and forgets the undo
  // history.
  void setText(const QString& text);

  int cursorPosition() const { return caret_; }
  void setCursorPosition(int position);
  bool hasSelectedText() const { return caret_ != anchor_; }
  QString selectedText() const;
  int selectionStart() const { return std::min(caret_, anchor_); }
  int selectionEnd() const { return std::max(caret_, anchor_); }
  // Selects `length` characters from `start`, leaving the caret at the end.
  void setSelection(int start, int length);
  void selectAll();
  void deselect();

  // Replaces the selection (or inserts at the caret), as typing does.
  void insert(const QString& text);
  void del();
  void undo();
  void redo();
  bool isUndoAvailable() const { return !undo_.empty(); }
  bool isRedoAvailable() const { return !redo_.empty(); }
  void cut();
  void copy() const;
  void paste();

  // Where the character at `position` is drawn, in the box's coordinates;
  // empty when it is not shown.
  QRect CharacterRect(int position) const;
  // The position nearest to `point`, in the box's coordinates.
  int PositionAt(QPointF point) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // One undoable change: `Removed` at `At` was replaced by `Inserted`.
  struct TChange {
    int At;
    QString Removed;
    QString Inserted;
    int CaretBefore;
    int AnchorBefore;
  };

  void Replace(int from, int to, const QString& with, bool typing);
  void Apply(int at, int removedLength, const QString& inserted);
  void MoveCaret(int position, bool select);
  bool HandleEditingKey(QKeyEvent* event);
  bool IsTypedText(const QKeyEvent* event) const;

  int NextCharacter(int position) const;
  int PreviousCharacter(int position) const;
  int NextWord(int position) const;
  int PreviousWord(int position) const;
  int PreviousCodePoint(int position) const;

  void InitFrameOption(QStyleOptionFrame* option) const;
  QRect LineRect() const;
  QRect CaretRect() const;
  void LayOut();
  void LayOutFrom(int first);
  int FirstToShowUpTo(int position) const;
  void KeepCaretShown();
  void Changed(bool textChanged);
  void RestartBlink();
  void NotifyCaretMoved();

  QString text_;
  int caret_ = 0;
  int anchor_ = 0;
  QString preedit_;
  int preeditCaret_ = 0;

  std::vector<TChange> undo_;
  std::vector<TChange> redo_;
  bool typingGoesOn_ = false;  // whether the next typed text joins the last undo step

  int first_ = 0;      // the first character shown
  int shownEnd_ = 0;   // the end of the stretch laid out in shown_
  QTextLayout shown_;  // the shown stretch, from first_ to shownEnd_

  QBasicTimer blink_;
  bool caretOn_ = false;
  bool selectingWithMouse_ = false;
};
