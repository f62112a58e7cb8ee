// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>

#include "ui/textbox/EditMenu.h"
#include "ui/textbox/LineFrame.h"
#include "ui/text/InputMethodText.h"

namespace {

// How much text around the caret input methods are told about.
constexpr int SurroundingText = 512;

}  // namespace

TEdit::TEdit(QWidget* parent) : TGuardedEvents(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression);
  setMouseTracking(true);
  setAcceptDrops(true);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  line_.SetFont(font());
  line_.SetWidth(TextLine(this).width());
  // An empty box's caret stands on the side where the keyboard's script
  // starts its lines.
  QInputMethod* inputMethod = QGuiApplication::inputMethod();
  line_.SetEmptyDirection(inputMethod->inputDirection());
  connect(inputMethod, &QInputMethod::inputDirectionChanged, this,
          [this](Qt::LayoutDirection direction) {
            line_.SetEmptyDirection(direction);
            update();
          });
  connect(&model_, &TTextModel::Edited, this, &TEdit::TextEdited);
  connect(&model_, &TTextModel::CaretMoved, this, &TEdit::CaretMoved);
}

void TEdit::setText(const QString& text) {
  if (Composing()) {
    QGuiApplication::inputMethod()->reset();
    line_.SetPreedit({});
  }
  model_.SetText(text);
}

void TEdit::setCursorPosition(int position) {
  if (position <= model_.Size()) MoveCaret(std::max(0, position), false);
}

void TEdit::setSelection(int start, int length) {
  EndComposition();
  if (start < 0 || start > model_.Size()) return;
  if (length > 0) {
    model_.Select(start, std::min(start + length, model_.Size()));
  } else if (length < 0) {
    model_.Select(start, std::max(start + length, 0));
  } else {
    model_.Select(start, start);
  }
}

void TEdit::selectAll() {
  EndComposition();
  model_.SelectAll();
}

void TEdit::undo() {
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  model_.Undo();
}

void TEdit::redo() {
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  model_.Redo();
}

void TEdit::cut() {
  if (!hasSelectedText()) return;
  copy();
  del();
}

void TEdit::copy() const { CopyTo(QClipboard::Clipboard); }

void TEdit::paste() { PasteFrom(QClipboard::Clipboard); }

void TEdit::CopyTo(QClipboard::Mode mode) const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void TEdit::PasteFrom(QClipboard::Mode mode) {
  model_.Paste(QGuiApplication::clipboard()->text(mode));
}

void TEdit::MoveCaret(int position, bool select) {
  EndComposition();
  model_.MoveCaret(position, select);
}

void TEdit::EndComposition() {
  // Moving the caret or the selection ends a composition: the input method
  // commits what it can, and what it leaves is dropped.
  if (!Composing()) return;
  QGuiApplication::inputMethod()->commit();
  if (Composing()) line_.SetPreedit({});
  update();
}

void TEdit::TextEdited(int at, const QString& removed, const QString& inserted) {
  line_.TextEdited(at, int(removed.size()), int(inserted.size()));
  update();
  updateMicroFocus();
}

void TEdit::CaretMoved() {
  if (!Composing()) SetCaretVisible(hasSelectedText() ? CaretShownWithSelection() : hasFocus());
  update();
  updateMicroFocus();
}

// Keys

bool TEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // The box's editing keys are the box's, even where the window has a
      // shortcut on them.
      if (EditingKeyOf(static_cast<QKeyEvent*>(event)) != TEditingKey::None) {
        event->accept();
        return true;
      }
      break;
    case QEvent::ContextMenu:
      if (Composing()) return true;
      break;
    case QEvent::WindowActivate:
      QTimer::singleShot(0, this, [this] {
        if (!hasFocus() && hasSelectedText()) deselect();
      });
      break;
    case QEvent::Show:
      if (hasFocus()) {
        RestartBlink();
        if ((!hasSelectedText() && !Composing()) || CaretShownWithSelection()) {
          SetCaretVisible(true);
        }
      }
      break;
    case QEvent::Hide:
      StopBlink();
      break;
    default:
      break;
  }
  return TGuardedEvents::event(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  const TEditingKey key = EditingKeyOf(event);
  if (key == TEditingKey::None) {
    // Enter, Esc, Up, Down and the rest are the window's.
    event->ignore();
    return;
  }
  Perform(key, event);
  // A selection made or kept by an editing key is the desktop's selection too.
  if (key != TEditingKey::Type && QGuiApplication::clipboard()->supportsSelection()) {
    CopyTo(QClipboard::Selection);
  }
  event->accept();
  RestartBlink();
}

void TEdit::keyReleaseEvent(QKeyEvent* event) {
  RestartBlink();
  QWidget::keyReleaseEvent(event);
}

void TEdit::Perform(TEditingKey key, const QKeyEvent* event) {
  const int size = model_.Size();
  switch (key) {
    case TEditingKey::None:
      break;
    case TEditingKey::Type:
      insert(event->text());
      break;
    case TEditingKey::Undo:
      model_.Undo();
      break;
    case TEditingKey::Redo:
      model_.Redo();
      break;
    case TEditingKey::SelectAll:
      selectAll();
      break;
    case TEditingKey::Copy:
      copy();
      break;
    case TEditingKey::Paste:
      PasteFrom(QClipboard::Clipboard);
      break;
    case TEditingKey::PasteSelection:
      PasteFrom(QClipboard::Selection);
      break;
    case TEditingKey::Cut:
      cut();
      break;
    case TEditingKey::CutToEndOfLine:
      setSelection(cursorPosition(), size);
      copy();
      del();
      break;
    case TEditingKey::CutLine:
      setSelection(0, size);
      copy();
      del();
      break;
    case TEditingKey::StartOfLine:
    case TEditingKey::SelectToStartOfLine:
      MoveCaret(0, key == TEditingKey::SelectToStartOfLine);
      break;
    case TEditingKey::EndOfLine:
    case TEditingKey::SelectToEndOfLine:
      MoveCaret(size, key == TEditingKey::SelectToEndOfLine);
      break;
    case TEditingKey::NextCharacter:
    case TEditingKey::PreviousCharacter: {
      const bool next = key == TEditingKey::NextCharacter;
      if (hasSelectedText() && StepsEndSelectionAtItsEdge()) {
        MoveCaret(next ? model_.SelectionEnd() : model_.SelectionStart(), false);
      } else {
        StepCharacter(next, false);
      }
      break;
    }
    case TEditingKey::SelectNextCharacter:
    case TEditingKey::SelectPreviousCharacter:
      StepCharacter(key == TEditingKey::SelectNextCharacter, true);
      break;
    case TEditingKey::NextWord:
    case TEditingKey::PreviousWord:
    case TEditingKey::SelectNextWord:
    case TEditingKey::SelectPreviousWord:
      StepWord(key == TEditingKey::NextWord || key == TEditingKey::SelectNextWord,
               key == TEditingKey::SelectNextWord || key == TEditingKey::SelectPreviousWord);
      break;
    case TEditingKey::Delete:
      del();
      break;
    case TEditingKey::DeleteWordForward:
    case TEditingKey::DeleteWordBackward: {
      // The selection is stretched to the word's end first, so that Undo
      // brings it back selected.
      const int caret = cursorPosition();
      const bool forward = key == TEditingKey::DeleteWordForward;
      MoveCaret(forward ? model_.NextWord(caret) : model_.PreviousWord(caret), true);
      del();
      break;
    }
    case TEditingKey::Backspace:
      backspace();
      break;
  }
}

void TEdit::StepCharacter(bool forward, bool select) {
  // The arrows step through the text's order, turned round where the text
  // runs right to left.
  if (line_.Direction() == Qt::RightToLeft) forward = !forward;
  const int caret = cursorPosition();
  MoveCaret(forward ? model_.NextGrapheme(caret) : model_.PreviousGrapheme(caret), select);
}

void TEdit::StepWord(bool forward, bool select) {
  if (line_.Direction() == Qt::RightToLeft) forward = !forward;
  const int caret = cursorPosition();
  MoveCaret(forward ? model_.NextWord(caret) : model_.PreviousWord(caret), select);
}

// Input methods

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString preedit = event->preeditString();
  const bool takesSelection = !event->commitString().isEmpty() || preedit != line_.Preedit().Text ||
                              event->replacementLength() > 0;
  model_.CommitInputMethod(takesSelection, event->replacementStart(), event->replacementLength(),
                           event->commitString());
  TShownLine::TPreedit shown;
  shown.Text = preedit;
  shown.Caret = int(preedit.size());
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Selection) {
      const int size = model_.Size();
      const int caret = std::clamp(attribute.start + attribute.length, 0, size);
      model_.Select(attribute.length ? std::clamp(attribute.start, 0, size) : caret, caret);
    } else if (attribute.type == QInputMethodEvent::Cursor) {
      shown.Caret = attribute.start;
      shown.CaretHidden = attribute.length == 0;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) shown.Formats.append({attribute.start, attribute.length, format});
    }
  }
  line_.SetPreedit(std::move(shown));
  update();
  updateMicroFocus();
  event->accept();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Input methods see the text around the caret, not the whole value.
  const int caret = model_.Caret();
  const int from = std::max(0, caret - SurroundingText);
  const int to = std::min(model_.Size(), caret + SurroundingText);
  if (const std::optional<QVariant> answer = InputMethodText(model_, query, from, to)) {
    return *answer;
  }
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle:
      return CursorRect(caret);
    case Qt::ImAnchorRectangle:
      return CursorRect(model_.Anchor());
    case Qt::ImFont:
      return font();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

// Focus

void TEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) &&
      !hasSelectedText()) {
    selectAll();
  } else {
    updateMicroFocus();
  }
  RestartBlink();
  if ((!hasSelectedText() && !Composing()) || CaretShownWithSelection()) SetCaretVisible(true);
  update();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
  SetCaretVisible(false);
  StopBlink();
  QWidget::focusOutEvent(event);
}

// Mouse

bool TEdit::OnComposedText(QMouseEvent* event) {
  // A click on the text being composed belongs to the input method.
  if (!Composing()) return false;
  const int at = PositionAt(event->position()) - cursorPosition();
  if (at < 0 || at > line_.Preedit().Text.size()) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, at);
  }
  return true;
}

void TEdit::mousePressEvent(QMouseEvent* event) {
  mousePressedAt_ = event->position().toPoint();
  if (OnComposedText(event)) return;
  if (event->button() == Qt::RightButton) {
    event->ignore();
    return;
  }
  if (tripleClick_.isActive() &&
      (mousePressedAt_ - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
    selectAll();
    return;
  }
  MoveCaret(PositionAt(event->position()), event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    if (Composing()) {
      const int start = PositionAt(mousePressedAt_);
      const int current = PositionAt(event->position());
      if (start != current) setSelection(start, current - start);
    } else {
      MoveCaret(PositionAt(event->position()), true);
    }
  }
  OnComposedText(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (OnComposedText(event)) return;
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  if (event->button() == Qt::LeftButton) {
    CopyTo(QClipboard::Selection);
  } else if (event->button() == Qt::MiddleButton) {
    deselect();
    PasteFrom(QClipboard::Selection);
  }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    OnComposedText(event);
    return;
  }
  int position = PositionAt(event->position());
  if (Composing()) {
    // The word is looked for in the text as it stands once the composition
    // is committed.
    const int composedAt = cursorPosition();
    const int composedLength = int(line_.Preedit().Text.size());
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
}

void TEdit::SelectWordAt(int position) {
  // The word, or the run of punctuation, under the pointer, without the
  // white space after it; or the white space itself.
  const int start = model_.PreviousWord(std::min(position + 1, model_.Size()));
  MoveCaret(start, false);
  int end = model_.NextWord(start);
  const QString& text = model_.Text();
  while (end > position && text[end - 1].isSpace()) --end;
  MoveCaret(end, true);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  CreateEditMenu(this)->popup(event->globalPos());
}

// Dropping text

void TEdit::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasFormat(QStringLiteral("text/plain"))) return;
  event->acceptProposedAction();
  MoveCaret(PositionAt(event->position()), false);
  SetCaretVisible(true);
}

void TEdit::dragLeaveEvent(QDragLeaveEvent*) { SetCaretVisible(false); }

void TEdit::dropEvent(QDropEvent* event) {
  const QString dropped = event->mimeData()->text();
  if (dropped.isNull()) {
    event->ignore();
    update();
    return;
  }
  MoveCaret(PositionAt(event->position()), false);
  SetCaretVisible(false);
  event->acceptProposedAction();
  insert(dropped);
}

// Look

const TShownLine& TEdit::Shown() const {
  line_.Update();
  return line_;
}

QRect TEdit::CaretRect() const {
  // Just the pixels the caret covers: its width, the pixel it shares with
  // each neighbour when it stands between two, and in text of both
  // directions the flag on its side that shows which way it runs.
  const QRect line = TextLine(this);
  const TShownLine& shown = Shown();
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  const int top = line.y() - (shown.Ascent() - fontMetrics().ascent());
  const int height = std::max(line.height(), qCeil(shown.Height()));
  constexpr int Flag = 3;
  return {line.x() + qFloor(shown.CaretLeft()) - Flag, top, width + 2 * Flag, height + 1};
}

QRect TEdit::CursorRect(int position) const {
  // Where an input method's window goes: the line edit's rectangle about
  // the caret.
  const QRect line = TextLine(this);
  const TShownLine& shown = Shown();
  const std::optional<qreal> x =
      position == cursorPosition() ? shown.CaretLeft() : shown.XOf(position);
  if (!x) return CursorRect(cursorPosition());
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  return {line.x() + qRound(*x) - 5, line.y(), width + 9, qRound(shown.Height()) + 1};
}

QRect TEdit::CharacterRect(int position) const {
  const TShownLine& shown = Shown();
  const std::optional<qreal> left = shown.XOf(position);
  const std::optional<qreal> right = shown.XOf(model_.NextGrapheme(position));
  if (!left || !right || position >= model_.Size()) return {};
  const QRect line = TextLine(this);
  const QRect rect(line.x() + int(std::min(*left, *right)), line.y(),
                   std::max(1, int(std::abs(*right - *left))), line.height());
  return rect.intersects(line) ? rect : QRect();
}

int TEdit::PositionAt(QPointF point) const {
  return Shown().PositionAt(point.x() - TextLine(this).x());
}

QSize TEdit::sizeHint() const { return LineBoxSizeHint(this); }

QSize TEdit::minimumSizeHint() const { return LineBoxMinimumSizeHint(this); }

void TEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  InitLineFrame(this, &panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  painter.setClipRect(contents);
  painter.setPen(palette().text().color());
  const bool caret = caretVisible_ && blinkOn_;
  Shown().Draw(&painter, TextLine(this).topLeft(), contents, hasSelectedText(), palette(),
               caret ? style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this) : 0);
}

bool TEdit::CaretShownWithSelection() const {
  QStyleOptionFrame panel;
  InitLineFrame(this, &panel);
  return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
}

void TEdit::SetCaretVisible(bool visible) {
  if (caretVisible_ == visible) return;
  caretVisible_ = visible;
  update(CaretRect());
}

void TEdit::RestartBlink() {
  blinkOn_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && isVisible() && flashTime >= 2) {
    blink_.start(flashTime / 2, this);
  } else {
    blink_.stop();
  }
  update(CaretRect());
}

void TEdit::StopBlink() {
  blink_.stop();
  blinkOn_ = true;
}

void TEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    // A blink repaints the caret and nothing else.
    blinkOn_ = !blinkOn_;
    update(CaretRect());
  } else if (event->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

void TEdit::resizeEvent(QResizeEvent*) { line_.SetWidth(TextLine(this).width()); }

void TEdit::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
      line_.SetFont(font());
      line_.SetWidth(TextLine(this).width());
      break;
    case QEvent::StyleChange:
      line_.SetWidth(TextLine(this).width());
      update();
      break;
    case QEvent::ActivationChange:
      if (!palette().isEqual(QPalette::Active, QPalette::Inactive)) update();
      break;
    default:
      break;
  }
}
