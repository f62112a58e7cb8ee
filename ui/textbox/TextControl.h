// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QObject>
#include <QPoint>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "ui/text/EditingKeys.h"
#include "ui/text/TextModel.h"
#include "ui/textbox/TextLayout.h"

class QContextMenuEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QWidget;

// Where the kinds of box part ways, as the toolkit's line edit and its
// plain-text box do.
struct TBoxRules {
  // Line breaks end paragraphs, or show as spaces on the one line.
  TLineBreaks Breaks = TLineBreaks::ShownAsSpaces;
  // Enter, Up, Down and the page keys are the box's; otherwise they are
  // left to the window, as Tab always is.
  bool LineKeys = false;

  bool Paragraphs() const { return Breaks == TLineBreaks::EndParagraphs; }
};

// Everything a text box does alike, whatever its kind: the text and its
// undo history, what each editing key does, caret moves and selections,
// the mouse, the clipboard and the desktop's selection, dragging and
// dropping, the context menu, input methods, the caret's blink, and telling
// screen readers of each change. The box forwards its events here and
// paints; what differs between the kinds is asked of the layout.
class TTextControl : public QObject {
 public:
  using TLayoutMaker = std::function<std::unique_ptr<TTextLayout>(const TTextModel& model)>;

  // `surface` is where the box draws its text and gets its mouse events:
  // the box itself, or its viewport; `makeLayout` makes the box's layout of
  // the control's text.
  TTextControl(QWidget* box, QWidget* surface, TBoxRules rules, const TLayoutMaker& makeLayout);

  TTextLayout& Layout() { return layout_; }
  TTextModel& Model() { return model_; }
  const TTextModel& Model() const { return model_; }
  const TBoxRules& Rules() const { return rules_; }
  QWidget* Box() const { return box_; }
  bool Composing() const { return !layout_.Preedit().Text.isEmpty(); }
  // Whether a paint shows the caret now.
  bool CaretShown() const { return caretVisible_ && blinkOn_; }
  int CaretWidth() const;

  // Operations, each ending a composition first where it moves the caret.
  // Replaces the whole text, keeping the view; `anchor` and `caret` are
  // where the selection goes. `dropComposition` drops what an input method
  // is composing.
  void SetText(const QString& text, int anchor, int caret, bool dropComposition);
  void MoveCaret(int position, bool select, TCaretMove move = TCaretMove::Other);
  void Select(int anchor, int caret);
  // Selects the whole text, the caret at its end, leaving the view.
  void SelectAll();
  void Deselect();
  void Undo();
  void Redo();
  void Cut();
  void Copy() const;
  void Paste();
  // Replaces the selection, or inserts at the caret, as typing does.
  void Insert(const QString& text);
  void RemoveSelection();
  // The text as the box takes it in: line breaks of every kind made line
  // feeds in a box of paragraphs.
  QString Incoming(const QString& text) const;

  // The box's geometry, in its own coordinates.
  QRect CharacterRect(int position) const;
  int PositionAt(QPointF point) const;

  // Events forwarded by the box. Each returns whether the event was the
  // control's.
  bool ShortcutOverride(QKeyEvent* event) const;
  void KeyPress(QKeyEvent* event);
  void KeyRelease();
  void InputMethod(QInputMethodEvent* event);
  std::optional<QVariant> InputMethodQuery(Qt::InputMethodQuery query) const;
  void FocusIn(const QFocusEvent* event);
  void FocusOut(const QFocusEvent* event);
  void Shown();
  void Hidden();
  void WindowActivated();
  void MousePress(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseRelease(QMouseEvent* event);
  void MouseDoubleClick(QMouseEvent* event);
  void ContextMenu(const QContextMenuEvent* event);
  void DragMove(QDragMoveEvent* event);
  void DragLeave();
  void Drop(QDropEvent* event);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void Perform(TEditingKey key, const QKeyEvent* event);
  void Perform(TParagraphKey key);
  void StepCharacter(bool forward, bool select);
  void StepWord(bool forward, bool select);
  void MoveBeside(bool down, bool select, TCaretMove move);
  void SelectWordAt(int position);
  void SelectParagraphAt(int position);
  void ExtendSelectionTo(int position);
  void CopyTo(QClipboard::Mode mode) const;
  void PasteFrom(QClipboard::Mode mode);
  // Text from the clipboard or a drop, as the box takes it in.
  QString Pasted(const QString& text) const;
  bool Takes(const QMimeData* data) const;
  // Whether a drop moves the box's own selection.
  bool OwnDrag(const QDropEvent* event) const;
  void DragSelection();
  void ShowCaret();
  void UpdateMicroFocus() const;
  void ResetInputMethod();
  void EndComposition();
  bool OnComposedText(QMouseEvent* event);
  // The start of the text told to input methods, in the caret's paragraph.
  int SurroundingStart() const;
  void TextEdited(int at, const QString& removed, const QString& inserted);
  void CaretMoved();
  void UpdateSurface();

  bool CaretShownWithSelection() const;
  void SetCaretVisible(bool visible);
  void RestartBlink();
  void StopBlink();

  QWidget* box_;
  QWidget* surface_;
  TBoxRules rules_;
  TTextModel model_;
  std::unique_ptr<TTextLayout> layoutOwned_;
  TTextLayout& layout_;

  // Set while the caret moves in a way that keeps the view, and by which
  // kind of move.
  bool keepView_ = false;
  TCaretMove moving_ = TCaretMove::Other;

  QBasicTimer blink_;
  bool blinkOn_ = false;
  bool caretVisible_ = false;

  // What a double or triple click selected, which Shift+click and dragging
  // then grow by whole words or paragraphs.
  enum class TUnit { Character, Word, Paragraph };
  QBasicTimer tripleClick_;
  QPoint tripleClickAt_;
  QPoint mousePressedAt_;
  TUnit unit_ = TUnit::Character;
  // The left button went down on the selection, which moving far enough
  // drags.
  bool mightDrag_ = false;
  int unitStart_ = 0;
  int unitEnd_ = 0;
};
