// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/TextControl.h"

#include <QApplication>
#include <QDrag>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "shared/Utf8Text.h"
#include "ui/text/InputMethodText.h"
#include "ui/text/Paragraphs.h"
#include "ui/textbox/TextMenu.h"

namespace {

// How much text around the caret input methods are told about.
constexpr int SurroundingText = 512;

}  // namespace

TTextControl::TTextControl(QWidget* box, QWidget* surface, TBoxRules rules,
                           const TLayoutMaker& makeLayout)
    : box_(box),
      surface_(surface),
      rules_(rules),
      model_(rules.Breaks),
      layoutOwned_(makeLayout(model_)),
      layout_(*layoutOwned_) {
  box->setFocusPolicy(Qt::StrongFocus);
  box->setAttribute(Qt::WA_InputMethodEnabled);
  box->setAttribute(Qt::WA_KeyCompression);
  box->setAcceptDrops(true);
  surface->setCursor(Qt::IBeamCursor);
  surface->setBackgroundRole(QPalette::Base);
  // An empty box's caret stands on the side where the keyboard's script
  // starts its lines.
  QInputMethod* inputMethod = QGuiApplication::inputMethod();
  layout_.SetEmptyDirection(inputMethod->inputDirection());
  connect(inputMethod, &QInputMethod::inputDirectionChanged, this,
          [this](Qt::LayoutDirection direction) {
            layout_.SetEmptyDirection(direction);
            surface_->update();
          });
  connect(&model_, &TTextModel::Edited, this, &TTextControl::TextEdited);
  connect(&model_, &TTextModel::CaretMoved, this, &TTextControl::CaretMoved);
}

int TTextControl::CaretWidth() const {
  return box_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box_);
}

// Operations

void TTextControl::SetText(const QString& text, int anchor, int caret, bool dropComposition) {
  if (dropComposition && Composing()) {
    QGuiApplication::inputMethod()->reset();
    layout_.SetPreedit({});
  }
  keepView_ = true;
  model_.SetText(text);
  model_.Select(anchor, caret);
  keepView_ = false;
}

void TTextControl::MoveCaret(int position, bool select, TCaretMove move) {
  EndComposition();
  moving_ = move;
  model_.MoveCaret(position, select);
  moving_ = TCaretMove::Other;
}

void TTextControl::Select(int anchor, int caret) {
  EndComposition();
  model_.Select(anchor, caret);
}

void TTextControl::SelectAll() {
  EndComposition();
  keepView_ = true;
  model_.SelectAll();
  keepView_ = false;
}

void TTextControl::Deselect() { model_.Deselect(); }

void TTextControl::Undo() {
  ResetInputMethod();
  model_.Undo();
  ShowCaret();
}

void TTextControl::Redo() {
  ResetInputMethod();
  model_.Redo();
  ShowCaret();
}

void TTextControl::Cut() {
  if (!model_.HasSelection()) return;
  Copy();
  // The line edit's cut goes on with the undo step; the plain-text box's
  // is a step of its own.
  if (rules_.Paragraphs()) {
    model_.RemoveSelection();
  } else {
    model_.Delete();
  }
  ShowCaret();
}

void TTextControl::Copy() const { CopyTo(QClipboard::Clipboard); }

void TTextControl::Paste() {
  PasteFrom(QClipboard::Clipboard);
  ShowCaret();
}

void TTextControl::Insert(const QString& text) { model_.Insert(Incoming(text)); }

void TTextControl::RemoveSelection() {
  ResetInputMethod();
  model_.RemoveSelection();
}

QString TTextControl::Incoming(const QString& text) const {
  return rules_.Paragraphs() ? AsParagraphs(text) : text;
}

void TTextControl::CopyTo(QClipboard::Mode mode) const {
  if (model_.HasSelection()) QGuiApplication::clipboard()->setText(model_.SelectedText(), mode);
}

void TTextControl::PasteFrom(QClipboard::Mode mode) {
  if (!rules_.Paragraphs()) {
    model_.Paste(QGuiApplication::clipboard()->text(mode));
    return;
  }
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  if (data && data->hasText()) model_.Paste(Pasted(data->text()));
}

QString TTextControl::Pasted(const QString& text) const {
  // What comes into a box of paragraphs comes in with each lone surrogate
  // as U+FFFD, the character it is saved as, so that the box shows what a
  // save writes.
  return rules_.Paragraphs() ? AsParagraphs(WithoutLoneSurrogates(text)) : text;
}

void TTextControl::ResetInputMethod() {
  if (box_->hasFocus()) QGuiApplication::inputMethod()->reset();
}

void TTextControl::EndComposition() {
  // Moving the caret or the selection ends a composition: the input method
  // commits what it can, and what it leaves is dropped.
  if (!Composing()) return;
  QGuiApplication::inputMethod()->commit();
  if (Composing()) layout_.SetPreedit({});
  surface_->update();
}

void TTextControl::UpdateMicroFocus() const {
  // What the box's own updateMicroFocus does: input methods read it again.
  if (box_ == QGuiApplication::focusObject()) {
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
  }
}

void TTextControl::ShowCaret() {
  layout_.ShowCaret();
  surface_->update();
}

void TTextControl::TextEdited(int at, const QString& removed, const QString& inserted) {
  layout_.TextEdited(at, removed, inserted);
  surface_->update();
  UpdateMicroFocus();
}

void TTextControl::CaretMoved() {
  layout_.CaretMoved(moving_);
  if (!keepView_) layout_.ShowCaret();
  if (!Composing()) {
    SetCaretVisible(model_.HasSelection() ? CaretShownWithSelection() : box_->hasFocus());
  }
  surface_->update();
  UpdateMicroFocus();
}

QRect TTextControl::CharacterRect(int position) const {
  const QRect rect = layout_.CharacterRect(position);
  if (rect.isEmpty() || !rect.intersects(surface_->rect())) return {};
  return surface_ == box_ ? rect : rect.translated(surface_->geometry().topLeft());
}

int TTextControl::PositionAt(QPointF point) const {
  // The box's events come in the coordinates of the surface they happen
  // on and go to the layout as they are; this is for a point in the box's.
  return layout_.PositionAt(surface_ == box_ ? point : point - surface_->geometry().topLeft());
}

// Keys

bool TTextControl::ShortcutOverride(QKeyEvent* event) const {
  // The box's editing keys are the box's, even where the window has a
  // shortcut on them.
  const TEditingKey key = EditingKeyOf(event);
  const bool lineKey = rules_.LineKeys && ParagraphKeyOf(event) != TParagraphKey::None;
  // The plain-text box leaves cutting a whole line to the window.
  const bool editingKey =
      key != TEditingKey::None && !(rules_.Paragraphs() && key == TEditingKey::CutLine);
  if (!lineKey && !editingKey) return false;
  event->accept();
  return true;
}

void TTextControl::KeyPress(QKeyEvent* event) {
  const TParagraphKey lineKey = rules_.LineKeys ? ParagraphKeyOf(event) : TParagraphKey::None;
  const TEditingKey key = EditingKeyOf(event);
  if (lineKey == TParagraphKey::None &&
      (key == TEditingKey::None || (rules_.Paragraphs() && key == TEditingKey::CutLine))) {
    // Tab, Esc and the rest are the window's.
    event->ignore();
    return;
  }
  if (lineKey != TParagraphKey::None) {
    Perform(lineKey);
  } else {
    Perform(key, event);
  }
  // A selection made or kept by a key is the desktop's selection too.
  if (QGuiApplication::clipboard()->supportsSelection()) CopyTo(QClipboard::Selection);
  // Every key but Select All brings the caret into view.
  if (key != TEditingKey::SelectAll || lineKey != TParagraphKey::None) ShowCaret();
  event->accept();
  RestartBlink();
}

void TTextControl::KeyRelease() { RestartBlink(); }

void TTextControl::Perform(TEditingKey key, const QKeyEvent* event) {
  const int caret = model_.Caret();
  const bool paragraphs = rules_.Paragraphs();
  switch (key) {
    case TEditingKey::None:
      break;
    case TEditingKey::Type:
      Insert(event->text());
      break;
    case TEditingKey::Undo:
      Undo();
      break;
    case TEditingKey::Redo:
      Redo();
      break;
    case TEditingKey::SelectAll:
      SelectAll();
      break;
    case TEditingKey::Copy:
      Copy();
      break;
    case TEditingKey::Paste:
      PasteFrom(QClipboard::Clipboard);
      break;
    case TEditingKey::PasteSelection:
      PasteFrom(!paragraphs || QGuiApplication::clipboard()->supportsSelection()
                    ? QClipboard::Selection
                    : QClipboard::Clipboard);
      break;
    case TEditingKey::Cut:
      Cut();
      break;
    case TEditingKey::CutToEndOfLine:
      if (paragraphs) {
        // The plain-text box removes the rest of the paragraph without
        // keeping it.
        MoveCaret(layout_.ParagraphEnd(caret), true);
        model_.RemoveSelection();
      } else {
        Select(caret, model_.Size());
        Copy();
        model_.Delete();
      }
      break;
    case TEditingKey::CutLine:
      Select(0, model_.Size());
      Copy();
      model_.Delete();
      break;
    case TEditingKey::StartOfLine:
    case TEditingKey::SelectToStartOfLine:
      MoveCaret(layout_.LineEdge(caret, false), key == TEditingKey::SelectToStartOfLine);
      break;
    case TEditingKey::EndOfLine:
    case TEditingKey::SelectToEndOfLine:
      MoveCaret(layout_.LineEdge(caret, true), key == TEditingKey::SelectToEndOfLine);
      break;
    case TEditingKey::NextCharacter:
    case TEditingKey::PreviousCharacter: {
      const bool next = key == TEditingKey::NextCharacter;
      const bool forward = layout_.RightToLeftAt(caret) ? !next : next;
      if (model_.HasSelection() && paragraphs) {
        MoveCaret(forward ? model_.SelectionEnd() : model_.SelectionStart(), false);
      } else if (model_.HasSelection() && StepsEndSelectionAtItsEdge()) {
        MoveCaret(next ? model_.SelectionEnd() : model_.SelectionStart(), false);
      } else {
        StepCharacter(forward, false);
      }
      break;
    }
    case TEditingKey::SelectNextCharacter:
    case TEditingKey::SelectPreviousCharacter: {
      const bool forward = key == TEditingKey::SelectNextCharacter;
      StepCharacter(layout_.RightToLeftAt(caret) ? !forward : forward, true);
      break;
    }
    case TEditingKey::NextWord:
    case TEditingKey::PreviousWord:
    case TEditingKey::SelectNextWord:
    case TEditingKey::SelectPreviousWord: {
      const bool forward = key == TEditingKey::NextWord || key == TEditingKey::SelectNextWord;
      StepWord(layout_.RightToLeftAt(caret) ? !forward : forward,
               key == TEditingKey::SelectNextWord || key == TEditingKey::SelectPreviousWord);
      break;
    }
    case TEditingKey::Delete:
      model_.Delete();
      break;
    case TEditingKey::DeleteWordForward:
    case TEditingKey::DeleteWordBackward: {
      const bool forward = key == TEditingKey::DeleteWordForward;
      if (paragraphs) {
        if (!model_.HasSelection()) StepWord(forward, true);
        model_.RemoveSelection();
      } else {
        // The selection is stretched to the word's end first, so that Undo
        // brings it back selected.
        MoveCaret(forward ? model_.NextWord(caret) : model_.PreviousWord(caret), true);
        model_.Delete();
      }
      break;
    }
    case TEditingKey::Backspace:
      model_.Backspace();
      break;
  }
}

void TTextControl::Perform(TParagraphKey key) {
  switch (key) {
    case TParagraphKey::None:
      break;
    case TParagraphKey::NewParagraph:
      Insert(QStringLiteral("\n"));
      break;
    case TParagraphKey::LineUp:
    case TParagraphKey::LineDown:
      MoveBeside(key == TParagraphKey::LineDown, false, TCaretMove::Line);
      break;
    case TParagraphKey::SelectLineUp:
    case TParagraphKey::SelectLineDown:
      MoveBeside(key == TParagraphKey::SelectLineDown, true, TCaretMove::Line);
      break;
    case TParagraphKey::PageUp:
    case TParagraphKey::PageDown:
      MoveBeside(key == TParagraphKey::PageDown, false, TCaretMove::Page);
      break;
    case TParagraphKey::SelectPageUp:
    case TParagraphKey::SelectPageDown:
      MoveBeside(key == TParagraphKey::SelectPageDown, true, TCaretMove::Page);
      break;
    case TParagraphKey::StartOfText:
    case TParagraphKey::SelectToStartOfText:
      MoveCaret(0, key == TParagraphKey::SelectToStartOfText);
      break;
    case TParagraphKey::EndOfText:
    case TParagraphKey::SelectToEndOfText:
      MoveCaret(model_.Size(), key == TParagraphKey::SelectToEndOfText);
      break;
  }
}

void TTextControl::StepCharacter(bool forward, bool select) {
  const int caret = model_.Caret();
  MoveCaret(forward ? model_.NextGrapheme(caret) : model_.PreviousGrapheme(caret), select);
}

void TTextControl::StepWord(bool forward, bool select) {
  // Word steps go over the line feed at a paragraph's edge, as the
  // toolkit's text cursor steps from one paragraph to the next.
  const int caret = model_.Caret();
  int target = forward ? model_.NextWord(caret) : model_.PreviousWord(caret);
  if (target == caret) {
    if (forward && caret < model_.Size()) target = caret + 1;
    if (!forward && caret > 0) target = caret - 1;
  }
  MoveCaret(target, select);
}

void TTextControl::MoveBeside(bool down, bool select, TCaretMove move) {
  if (move == TCaretMove::Page) {
    EndComposition();
    ShowCaret();
  }
  const std::optional<int> target = layout_.Beside(model_.Caret(), down, move);
  if (target) {
    MoveCaret(*target, select, move);
  } else if (select) {
    // Selecting up from the first line or down from the last goes on to
    // the text's start or end.
    MoveCaret(down ? model_.Size() : 0, true);
  }
}

// Input methods

int TTextControl::SurroundingStart() const {
  const int caret = model_.Caret();
  return std::max(layout_.ParagraphStart(caret), caret - SurroundingText);
}

void TTextControl::InputMethod(QInputMethodEvent* event) {
  const QString preedit = event->preeditString();
  const bool takesSelection = !event->commitString().isEmpty() ||
                              preedit != layout_.Preedit().Text || event->replacementLength() > 0;
  if (rules_.Paragraphs() && !takesSelection && event->attributes().isEmpty()) {
    event->ignore();
    return;
  }
  const int windowStart = SurroundingStart();
  keepView_ = true;
  model_.CommitInputMethod(takesSelection, event->replacementStart(), event->replacementLength(),
                           Incoming(event->commitString()));
  TPreedit shown;
  shown.Text = preedit;
  shown.Caret = int(preedit.size());
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Selection) {
      // Where the input method puts the selection, in the text it was told.
      const int size = model_.Size();
      const int start = std::clamp(windowStart + attribute.start, 0, size);
      const int caret = std::clamp(start + attribute.length, 0, size);
      model_.Select(attribute.length ? start : caret, caret);
    } else if (attribute.type == QInputMethodEvent::Cursor) {
      shown.Caret = attribute.start;
      shown.CaretHidden = attribute.length == 0;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) shown.Formats.append({attribute.start, attribute.length, format});
    }
  }
  keepView_ = false;
  layout_.SetPreedit(std::move(shown));
  ShowCaret();
  surface_->update();
  UpdateMicroFocus();
  event->accept();
}

std::optional<QVariant> TTextControl::InputMethodQuery(Qt::InputMethodQuery query) const {
  // Input methods see the text around the caret in its paragraph, not the
  // whole text.
  const int caret = model_.Caret();
  const int from = SurroundingStart();
  const int to = std::min(layout_.ParagraphEnd(caret), caret + SurroundingText);
  if (std::optional<QVariant> answer = InputMethodText(model_, query, from, to)) return answer;
  const QPoint offset = surface_ == box_ ? QPoint() : surface_->geometry().topLeft();
  switch (query) {
    case Qt::ImEnabled:
      return box_->isEnabled();
    case Qt::ImCursorRectangle:
      return layout_.CursorRect(caret, CaretWidth()).translated(offset);
    case Qt::ImAnchorRectangle:
      return layout_.CursorRect(model_.Anchor(), CaretWidth()).translated(offset);
    case Qt::ImFont:
      return box_->font();
    default:
      return std::nullopt;
  }
}

// Focus and showing

void TTextControl::FocusIn(const QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // The line edit selects its whole value when the keyboard brings the
  // focus in.
  if (!rules_.Paragraphs() &&
      (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) &&
      !model_.HasSelection()) {
    SelectAll();
  } else {
    UpdateMicroFocus();
  }
  Shown();
  surface_->update();
}

void TTextControl::FocusOut(const QFocusEvent* event) {
  // The line edit drops its selection when the focus goes elsewhere in the
  // window; the plain-text box keeps it, hidden until the focus comes back.
  const Qt::FocusReason reason = event->reason();
  if (!rules_.Paragraphs() && reason != Qt::ActiveWindowFocusReason &&
      reason != Qt::PopupFocusReason) {
    model_.Deselect();
  }
  SetCaretVisible(false);
  StopBlink();
  surface_->update();
}

void TTextControl::Shown() {
  if (!box_->hasFocus()) return;
  RestartBlink();
  if ((!model_.HasSelection() && !Composing()) || CaretShownWithSelection()) SetCaretVisible(true);
}

void TTextControl::Hidden() { StopBlink(); }

void TTextControl::WindowActivated() {
  if (rules_.Paragraphs()) return;
  QTimer::singleShot(0, this, [this] {
    if (!box_->hasFocus() && model_.HasSelection()) model_.Deselect();
  });
}

// The mouse

bool TTextControl::OnComposedText(QMouseEvent* event) {
  // A click on the text being composed belongs to the input method.
  if (!Composing()) return false;
  const int at = layout_.PositionAt(event->position()) - model_.Caret();
  if (at < 0 || at > layout_.Preedit().Text.size()) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, at);
  }
  return true;
}

void TTextControl::MousePress(QMouseEvent* event) {
  mousePressedAt_ = event->position().toPoint();
  mightDrag_ = false;
  if (OnComposedText(event)) return;
  const bool paragraphs = rules_.Paragraphs();
  if (event->button() == Qt::RightButton || (paragraphs && event->button() != Qt::LeftButton)) {
    event->ignore();
    return;
  }
  // The plain-text box commits a composition before it looks where the
  // click went; the line edit after.
  if (paragraphs) EndComposition();
  const int position = layout_.PositionAt(event->position());
  if (tripleClick_.isActive() &&
      (mousePressedAt_ - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
    tripleClick_.stop();
    SelectParagraphAt(model_.Caret());
    return;
  }
  if ((event->modifiers() & Qt::ShiftModifier) && unit_ != TUnit::Character) {
    ExtendSelectionTo(position);
    return;
  }
  // A press on the selection in a box of paragraphs may start dragging it;
  // the caret waits for the release.
  if (paragraphs && !(event->modifiers() & Qt::ShiftModifier) && model_.HasSelection() &&
      position >= model_.SelectionStart() && position <= model_.SelectionEnd()) {
    mightDrag_ = true;
    return;
  }
  unit_ = TUnit::Character;
  MoveCaret(position, event->modifiers() & Qt::ShiftModifier);
}

void TTextControl::MouseMove(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    if (mightDrag_) {
      if ((event->position().toPoint() - mousePressedAt_).manhattanLength() >
          QApplication::startDragDistance()) {
        DragSelection();
      }
      return;
    }
    const int position = layout_.PositionAt(event->position());
    if (Composing()) {
      const int start = layout_.PositionAt(mousePressedAt_);
      if (start != position) Select(start, position);
    } else if (unit_ != TUnit::Character) {
      ExtendSelectionTo(position);
    } else {
      MoveCaret(position, true);
    }
  }
  OnComposedText(event);
}

void TTextControl::MouseRelease(QMouseEvent* event) {
  if (OnComposedText(event)) return;
  if (mightDrag_ && event->button() == Qt::LeftButton) {
    // The press on the selection dragged nothing, or its drag is over: the
    // caret goes where the button came up.
    mightDrag_ = false;
    unit_ = TUnit::Character;
    MoveCaret(layout_.PositionAt(event->position()), false);
  }
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  if (event->button() == Qt::LeftButton) {
    CopyTo(QClipboard::Selection);
  } else if (event->button() == Qt::MiddleButton) {
    // The line edit pastes at its caret, the plain-text box where the
    // pointer is.
    if (rules_.Paragraphs()) {
      MoveCaret(layout_.PositionAt(event->position()), false);
    } else {
      model_.Deselect();
    }
    PasteFrom(QClipboard::Selection);
  }
}

void TTextControl::MouseDoubleClick(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    OnComposedText(event);
    return;
  }
  mightDrag_ = false;
  int position = layout_.PositionAt(event->position());
  if (Composing()) {
    // The word is looked for in the text as it stands once the composition
    // is committed.
    const int composedAt = model_.Caret();
    const int composedLength = int(layout_.Preedit().Text.size());
    const bool onComposed = position >= composedAt && position <= composedAt + composedLength;
    const int size = model_.Size();
    EndComposition();
    const int committed = model_.Size() - size;
    if (onComposed) {
      position = committed == 0 ? -1 : std::clamp(position, composedAt, composedAt + committed);
    } else if (position > composedAt) {
      position += committed - composedLength;
    }
  }
  if (position >= 0) SelectWordAt(position);
  tripleClick_.start(QApplication::doubleClickInterval(), this);
  tripleClickAt_ = event->position().toPoint();
  if (rules_.Paragraphs() && QGuiApplication::clipboard()->supportsSelection()) {
    CopyTo(QClipboard::Selection);
  }
}

void TTextControl::SelectWordAt(int position) {
  const QString& text = model_.Text();
  if (!rules_.Paragraphs()) {
    // The word, or the run of punctuation, under the pointer, without the
    // white space after it; or the white space itself.
    const int start = model_.PreviousWord(std::min(position + 1, model_.Size()));
    MoveCaret(start, false);
    int end = model_.NextWord(start);
    while (end > position && text[end - 1].isSpace()) --end;
    MoveCaret(end, true);
    return;
  }
  // The toolkit's text cursor takes the word that ends at or after the
  // position: from the start of the word before the next character, to the
  // end of that word, without the white space after it. Dragging and
  // Shift+click then go on by words.
  MoveCaret(position, false);
  const int paragraphStart = layout_.ParagraphStart(position);
  const int paragraphEnd = layout_.ParagraphEnd(position);
  if (paragraphStart == paragraphEnd) return;
  int start = position;
  if (position > paragraphStart) {
    const bool atEndAfterSpace =
        position == paragraphEnd &&
        (text[position - 1].isSpace() || model_.NextWord(position - 1) == position);
    if (!atEndAfterSpace) {
      start = model_.PreviousWord(position < paragraphEnd ? position + 1 : position);
    }
  }
  int end = model_.NextWord(start);
  while (end > start && text[end - 1].isSpace()) --end;
  MoveCaret(start, false);
  MoveCaret(end, true);
  if (model_.HasSelection()) {
    unit_ = TUnit::Word;
    unitStart_ = model_.SelectionStart();
    unitEnd_ = model_.SelectionEnd();
  }
}

void TTextControl::SelectParagraphAt(int position) {
  // A third click takes the whole paragraph with its line feed: in one
  // line, the whole text. Shift+click then goes on by paragraphs.
  const int start = layout_.ParagraphStart(position);
  const int end = std::min(layout_.ParagraphEnd(position) + 1, model_.Size());
  if (rules_.Paragraphs()) {
    MoveCaret(start, false);
    MoveCaret(end, true);
    unit_ = TUnit::Paragraph;
  } else {
    SelectAll();
    unit_ = TUnit::Character;
  }
  unitStart_ = start;
  unitEnd_ = end;
}

void TTextControl::ExtendSelectionTo(int position) {
  // The selection grows by whole words or paragraphs from the one first
  // selected, and is that one again inside it.
  if (position >= unitStart_ && position <= unitEnd_) {
    Select(unitStart_, unitEnd_);
    return;
  }
  if (unit_ == TUnit::Paragraph) {
    if (position < unitStart_) {
      Select(unitEnd_, layout_.ParagraphStart(position));
    } else {
      Select(unitStart_,
             std::max(std::min(layout_.ParagraphEnd(position) + 1, model_.Size()), unitEnd_));
    }
    return;
  }
  if (position < unitStart_) {
    Select(unitEnd_, model_.PreviousWord(std::min(position + 1, model_.Size())));
  } else {
    int end = model_.NextWord(position);
    while (end > position && model_.Text()[end - 1].isSpace()) --end;
    Select(unitStart_, std::max(end, unitEnd_));
  }
}

void TTextControl::ContextMenu(const QContextMenuEvent* event) {
  const bool allSelected = model_.SelectionEnd() - model_.SelectionStart() == model_.Size();
  // Select All is offered in a line edit only while it would select more;
  // each item leaves the caret in view, as a key would.
  const bool selectAll = model_.Size() > 0 && (rules_.Paragraphs() || !allSelected);
  const auto then = [this](auto action) {
    return [this, action] {
      action();
      ShowCaret();
    };
  };
  CreateTextMenu(box_, model_, selectAll,
                 {then([this] { Undo(); }), then([this] { Redo(); }), then([this] { Cut(); }),
                  then([this] { Copy(); }), then([this] { Paste(); }),
                  then([this] { RemoveSelection(); }), [this] { SelectAll(); }})
      ->popup(event->globalPos());
}

// Dragging and dropping

bool TTextControl::Takes(const QMimeData* data) const {
  // The line edit takes plain text alone; the plain-text box whatever can
  // be read as text.
  return rules_.Paragraphs() ? data->hasText() : data->hasFormat(QStringLiteral("text/plain"));
}

bool TTextControl::OwnDrag(const QDropEvent* event) const {
  return event->source() == box_ && event->dropAction() == Qt::MoveAction;
}

void TTextControl::DragSelection() {
  auto* data = new QMimeData;
  data->setText(model_.SelectedText());
  auto* drag = new QDrag(box_);
  drag->setMimeData(data);
  // The drag runs an event loop of its own, in which the box may close.
  const QPointer<QWidget> box(box_);
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  if (!box) return;
  // Text moved within the box was moved by its drop; moved elsewhere, it
  // leaves the box.
  const QObject* target = drag->target();
  if (action == Qt::MoveAction && target != box_ && target != surface_) model_.RemoveSelection();
}

void TTextControl::DragMove(QDragMoveEvent* event) {
  if (!Takes(event->mimeData())) return;
  event->acceptProposedAction();
  // The selection being dragged stays until it is dropped.
  if (!OwnDrag(event)) MoveCaret(layout_.PositionAt(event->position()), false);
  SetCaretVisible(true);
}

void TTextControl::DragLeave() { SetCaretVisible(rules_.Paragraphs() && box_->hasFocus()); }

void TTextControl::Drop(QDropEvent* event) {
  if (!Takes(event->mimeData())) {
    event->ignore();
    surface_->update();
    return;
  }
  const int position = layout_.PositionAt(event->position());
  const bool moving = OwnDrag(event);
  event->acceptProposedAction();
  if (moving) {
    model_.MoveSelection(position, Pasted(event->mimeData()->text()));
    box_->setFocus(Qt::MouseFocusReason);
    return;
  }
  MoveCaret(position, false);
  if (rules_.Paragraphs()) {
    model_.Paste(Pasted(event->mimeData()->text()));
    box_->setFocus(Qt::MouseFocusReason);
  } else {
    SetCaretVisible(false);
    model_.Insert(event->mimeData()->text());
  }
}

// The caret

bool TTextControl::CaretShownWithSelection() const {
  // The plain-text box shows its caret beside a selection; the line edit
  // as the style says.
  if (rules_.Paragraphs()) return true;
  QStyleOptionFrame panel;
  panel.initFrom(box_);
  return box_->style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, box_);
}

void TTextControl::SetCaretVisible(bool visible) {
  if (caretVisible_ == visible) return;
  caretVisible_ = visible;
  surface_->update(layout_.CaretPixels(CaretWidth()));
}

void TTextControl::RestartBlink() {
  blinkOn_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (box_->hasFocus() && box_->isVisible() && flashTime >= 2) {
    blink_.start(flashTime / 2, this);
  } else {
    blink_.stop();
  }
  surface_->update(layout_.CaretPixels(CaretWidth()));
}

void TTextControl::StopBlink() {
  blink_.stop();
  blinkOn_ = true;
}

void TTextControl::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    // A blink repaints the caret and nothing else.
    blinkOn_ = !blinkOn_;
    surface_->update(layout_.CaretPixels(CaretWidth()));
  } else if (event->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
  } else {
    QObject::timerEvent(event);
  }
}
