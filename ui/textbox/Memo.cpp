// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/Memo.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleHints>
#include <QtMath>
#include <algorithm>

#include "shared/Utf8Text.h"
#include "ui/textbox/EditMenu.h"
#include "ui/text/InputMethodText.h"

namespace {

// How much text around the caret input methods are told about.
constexpr int SurroundingText = 512;
// How long the background wrapping works before it lets events in.
constexpr int WrapSliceMs = 4;

bool EndsParagraph(QChar c) {
  // What the toolkit's plain-text box takes for the end of a paragraph, as
  // it comes in: CR LF, CR, LF, U+2029 and the two marks it keeps for
  // frames.
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 ||
         c.unicode() == 0xFDD1;
}

// The text with every line break as a line feed.
QString AsParagraphs(QString text) {
  const QChar* from = text.constData();
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size && (from[i] == u'\n' || !EndsParagraph(from[i]))) ++i;
  if (i == size) return text;
  QString paragraphs;
  paragraphs.reserve(size);
  paragraphs.append(from, i);
  for (; i < size; ++i) {
    const QChar c = from[i];
    if (!EndsParagraph(c)) {
      paragraphs.append(c);
      continue;
    }
    if (c == u'\r' && i + 1 < size && from[i + 1] == u'\n') ++i;
    paragraphs.append(u'\n');
  }
  return paragraphs;
}

// Calls `line` for each stretch of `text` between line feeds, and
// `lineBreak` between them.
template <typename Line, typename LineBreak>
void ForEachLine(QStringView text, Line line, LineBreak lineBreak) {
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', from)) {
    line(text.mid(from, at - from));
    lineBreak();
    from = at + 1;
  }
  line(text.mid(from));
}

}  // namespace

TMemo::TMemo(QWidget* parent) : TGuardedEvents(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression);
  setInputMethodHints(Qt::ImhMultiLine);
  setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  view_.SetFont(font());
  view_.SetViewport(viewport()->size());
  QInputMethod* inputMethod = QGuiApplication::inputMethod();
  view_.SetEmptyDirection(inputMethod->inputDirection());
  connect(inputMethod, &QInputMethod::inputDirectionChanged, this,
          [this](Qt::LayoutDirection direction) {
            view_.SetEmptyDirection(direction);
            viewport()->update();
          });
  connect(&model_, &TTextModel::Edited, this, &TMemo::TextEdited);
  connect(&model_, &TTextModel::CaretMoved, this, &TMemo::CaretMoved);
}

// The text

QString TMemo::Text() const {
  const QString& text = model_.Text();
  const qsizetype breaks = text.count(u'\n');
  if (breaks == 0) return text;
  QString withCrLf(text.size() + breaks, Qt::Uninitialized);
  QChar* out = withCrLf.data();
  for (const QChar c : text) {
    if (c == u'\n') *out++ = u'\r';
    *out++ = c;
  }
  return withCrLf;
}

QByteArray TMemo::Utf8Text() const {
  // Encoded straight from the text the box holds: a large page is copied
  // once, into UTF-8, with its line breaks made CR LF on the way.
  const QString& text = model_.Text();
  QByteArray bytes(text.size() * 3 + 1, Qt::Uninitialized);
  char* out = bytes.data();
  // Stateless, so that a lone high surrogate at the very end is written out
  // as U+FFFD like any other, not held back for a partner that never comes.
  QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  ForEachLine(
      text, [&](QStringView line) { out = encoder.appendToBuffer(out, line); },
      [&out] {
        *out++ = '\r';
        *out++ = '\n';
      });
  bytes.truncate(out - bytes.constData());
  return bytes;
}

void TMemo::SetText(const QString& text) {
  if (Composing()) {
    QGuiApplication::inputMethod()->reset();
    view_.SetPreedit({});
  }
  ReplaceAll(AsParagraphs(text), 0, 0);
  view_.SetTop({});
  viewport()->update();
}

void TMemo::Append(const QString& text) {
  const QString paragraphs = AsParagraphs(text);
  if (openBatches_ > 0) {
    appended_ += paragraphs;
    return;
  }
  if (paragraphs.isEmpty()) return;
  const QString& current = model_.Text();
  ReplaceAll(current.isEmpty() ? paragraphs : current + paragraphs, model_.Anchor(),
             model_.Caret());
}

void TMemo::AppendLine(std::string_view utf8) {
  // Decoded straight into a string with room for the line break: a line of
  // megabytes is neither copied for the break nor decoded twice.
  QString line(qsizetype(utf8.size()) + 1, Qt::Uninitialized);
  QStringDecoder decoder(QStringDecoder::Utf8);
  QChar* end =
      decoder.appendToBuffer(line.data(), QByteArrayView(utf8.data(), qsizetype(utf8.size())));
  *end++ = u'\n';
  line.truncate(end - line.constData());
  Append(line);
}

void TMemo::ReplaceAll(const QString& text, int anchor, int caret) {
  quiet_ = true;
  model_.SetText(text);
  model_.Select(anchor, caret);
  quiet_ = false;
}

TMemo::TAppendBatch::TAppendBatch(TMemo& memo) : memo_(memo) { ++memo_.openBatches_; }

TMemo::TAppendBatch::~TAppendBatch() {
  if (--memo_.openBatches_ > 0) return;
  const QString appended = std::move(memo_.appended_);
  memo_.appended_.clear();
  memo_.Append(appended);
}

// Editing operations

void TMemo::SelectAll() {
  EndComposition();
  model_.SelectAll();
  ScrollToCaret();
}

void TMemo::Undo() {
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  model_.Undo();
  ScrollToCaret();
}

void TMemo::Redo() {
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  model_.Redo();
  ScrollToCaret();
}

void TMemo::Cut() {
  if (!model_.HasSelection()) return;
  Copy();
  model_.RemoveSelection();
  ScrollToCaret();
}

void TMemo::Copy() const { CopyTo(QClipboard::Clipboard); }

void TMemo::Paste() {
  PasteFrom(QClipboard::Clipboard);
  ScrollToCaret();
}

void TMemo::CopyTo(QClipboard::Mode mode) const {
  if (model_.HasSelection()) QGuiApplication::clipboard()->setText(model_.SelectedText(), mode);
}

void TMemo::PasteFrom(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  if (data && data->hasText()) PasteText(data->text());
}

void TMemo::PasteText(const QString& text) {
  // What is pasted or dropped comes in with each lone surrogate as U+FFFD,
  // the character it is saved as, so that the box shows what a save writes.
  model_.Paste(AsParagraphs(WithoutLoneSurrogates(text)));
}

void TMemo::InsertTyped(const QString& text) { model_.Insert(AsParagraphs(text)); }

void TMemo::MoveCaret(int position, bool select, TMove move) {
  EndComposition();
  moving_ = move;
  model_.MoveCaret(position, select);
  moving_ = TMove::Other;
}

void TMemo::EndComposition() {
  // Moving the caret or the selection ends a composition: the input method
  // commits what it can, and what it leaves is dropped.
  if (!Composing()) return;
  QGuiApplication::inputMethod()->commit();
  if (Composing()) view_.SetPreedit({});
  viewport()->update();
}

bool TMemo::RightToLeftAt(int position) const {
  const TMemoLines& lines = view_.Lines();
  return lines.Direction(lines.ParagraphOf(position)) == Qt::RightToLeft;
}

void TMemo::TextEdited(int at, const QString& removed, const QString& inserted) {
  view_.TextEdited(at, removed, inserted);
  goalX_.reset();
  WrapInBackground();
  viewport()->update();
  updateMicroFocus();
}

void TMemo::CaretMoved() {
  if (moving_ == TMove::Other) goalX_.reset();
  if (moving_ != TMove::Page) pageY_.reset();
  view_.CaretMoved();
  if (!quiet_) ScrollToCaret();
  SetCaretVisible(hasFocus());
  viewport()->update();
  updateMicroFocus();
}

void TMemo::ScrollToCaret() {
  view_.ScrollTo(model_.Caret());
  viewport()->update();
}

// Keys

bool TMemo::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The box's editing keys are the box's, even where the window has a
      // shortcut on them.
      const auto* key = static_cast<QKeyEvent*>(event);
      const TEditingKey editing = EditingKeyOf(key);
      if (ParagraphKeyOf(key) != TParagraphKey::None ||
          (editing != TEditingKey::None && editing != TEditingKey::CutLine)) {
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::Show:
      if (hasFocus()) RestartBlink();
      break;
    case QEvent::Hide:
      StopBlink();
      break;
    default:
      break;
  }
  return TGuardedEvents::event(event);
}

bool TMemo::viewportEvent(QEvent* event) {
  bool handled = true;
  RunAction([&] { handled = QAbstractScrollArea::viewportEvent(event); });
  return handled;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  const TParagraphKey paragraphKey = ParagraphKeyOf(event);
  const TEditingKey key = EditingKeyOf(event);
  if (paragraphKey == TParagraphKey::None &&
      (key == TEditingKey::None || key == TEditingKey::CutLine)) {
    // Tab, Esc and the rest are the window's.
    event->ignore();
    return;
  }
  if (paragraphKey != TParagraphKey::None) {
    Perform(paragraphKey);
  } else {
    Perform(key, event);
  }
  // A selection made or kept by a key is the desktop's selection too.
  if (QGuiApplication::clipboard()->supportsSelection()) CopyTo(QClipboard::Selection);
  ScrollToCaret();
  event->accept();
  RestartBlink();
}

void TMemo::keyReleaseEvent(QKeyEvent* event) {
  RestartBlink();
  QAbstractScrollArea::keyReleaseEvent(event);
}

void TMemo::Perform(TEditingKey key, const QKeyEvent* event) {
  const int caret = model_.Caret();
  switch (key) {
    case TEditingKey::None:
    case TEditingKey::CutLine:
      break;
    case TEditingKey::Type:
      InsertTyped(event->text());
      break;
    case TEditingKey::Undo:
      Undo();
      break;
    case TEditingKey::Redo:
      Redo();
      break;
    case TEditingKey::SelectAll:
      model_.SelectAll();
      break;
    case TEditingKey::Copy:
      Copy();
      break;
    case TEditingKey::Paste:
      PasteFrom(QClipboard::Clipboard);
      break;
    case TEditingKey::PasteSelection:
      PasteFrom(QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                  : QClipboard::Clipboard);
      break;
    case TEditingKey::Cut:
      Cut();
      break;
    case TEditingKey::CutToEndOfLine:
      // The toolkit's plain-text box removes the rest of the paragraph
      // without keeping it.
      MoveCaret(view_.Lines().EndOfParagraphAt(caret), true);
      model_.RemoveSelection();
      break;
    case TEditingKey::StartOfLine:
    case TEditingKey::SelectToStartOfLine:
      MoveToLineEdge(false, key == TEditingKey::SelectToStartOfLine);
      break;
    case TEditingKey::EndOfLine:
    case TEditingKey::SelectToEndOfLine:
      MoveToLineEdge(true, key == TEditingKey::SelectToEndOfLine);
      break;
    case TEditingKey::NextCharacter:
    case TEditingKey::PreviousCharacter: {
      bool forward = key == TEditingKey::NextCharacter;
      if (RightToLeftAt(caret)) forward = !forward;
      if (model_.HasSelection()) {
        MoveCaret(forward ? model_.SelectionEnd() : model_.SelectionStart(), false);
      } else {
        StepCharacter(forward, false);
      }
      break;
    }
    case TEditingKey::SelectNextCharacter:
    case TEditingKey::SelectPreviousCharacter: {
      const bool forward = key == TEditingKey::SelectNextCharacter;
      StepCharacter(RightToLeftAt(caret) ? !forward : forward, true);
      break;
    }
    case TEditingKey::NextWord:
    case TEditingKey::PreviousWord:
    case TEditingKey::SelectNextWord:
    case TEditingKey::SelectPreviousWord: {
      const bool forward = key == TEditingKey::NextWord || key == TEditingKey::SelectNextWord;
      StepWord(RightToLeftAt(caret) ? !forward : forward,
               key == TEditingKey::SelectNextWord || key == TEditingKey::SelectPreviousWord);
      break;
    }
    case TEditingKey::Delete:
      model_.Delete();
      break;
    case TEditingKey::DeleteWordForward:
    case TEditingKey::DeleteWordBackward:
      if (!model_.HasSelection()) StepWord(key == TEditingKey::DeleteWordForward, true);
      model_.RemoveSelection();
      break;
    case TEditingKey::Backspace:
      model_.Backspace();
      break;
  }
}

void TMemo::Perform(TParagraphKey key) {
  switch (key) {
    case TParagraphKey::None:
      break;
    case TParagraphKey::NewParagraph:
      InsertTyped(QStringLiteral("\n"));
      break;
    case TParagraphKey::LineUp:
    case TParagraphKey::LineDown:
      MoveLine(key == TParagraphKey::LineDown, false);
      break;
    case TParagraphKey::SelectLineUp:
    case TParagraphKey::SelectLineDown:
      MoveLine(key == TParagraphKey::SelectLineDown, true);
      break;
    case TParagraphKey::PageUp:
    case TParagraphKey::PageDown:
      MovePage(key == TParagraphKey::PageDown, false);
      break;
    case TParagraphKey::SelectPageUp:
    case TParagraphKey::SelectPageDown:
      MovePage(key == TParagraphKey::SelectPageDown, true);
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

void TMemo::StepCharacter(bool forward, bool select) {
  const int caret = model_.Caret();
  MoveCaret(forward ? model_.NextGrapheme(caret) : model_.PreviousGrapheme(caret), select);
}

void TMemo::StepWord(bool forward, bool select) {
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

void TMemo::MoveToLineEdge(bool end, bool select) {
  const TMemoLines& lines = view_.Lines();
  const TMemoLines::TLine line = lines.LineAt(model_.Caret());
  int target = end ? lines.End(line) : lines.Start(line);
  // The toolkit's box ends a line that wraps before the space it wraps
  // at, and at the next line's start where it wraps inside a word.
  if (end && !lines.IsLastOfParagraph(line) && target > lines.Start(line) &&
      model_.Text()[target - 1].isSpace()) {
    --target;
  }
  MoveCaret(target, select);
}

void TMemo::MoveLine(bool down, bool select) {
  const int caret = model_.Caret();
  if (!goalX_) goalX_ = view_.XOf(caret);
  const std::optional<int> target =
      down ? view_.Below(caret, *goalX_) : view_.Above(caret, *goalX_);
  if (target) {
    MoveCaret(*target, select, TMove::Vertical);
  } else if (select) {
    // Selecting up from the first line or down from the last goes on to
    // the text's start or end.
    MoveCaret(down ? model_.Size() : 0, true);
  }
}

void TMemo::MovePage(bool down, bool select) {
  EndComposition();
  ScrollToCaret();
  const int caret = model_.Caret();
  if (!goalX_) goalX_ = view_.XOf(caret);
  if (!pageY_) pageY_ = view_.CaretRect(caret).top();
  const int target = view_.Page(caret, down, *goalX_, *pageY_);
  MoveCaret(target, select, TMove::Page);
}

// Input methods

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
  const QString preedit = event->preeditString();
  const bool takesSelection = !event->commitString().isEmpty() || preedit != view_.Preedit().Text ||
                              event->replacementLength() > 0;
  if (!takesSelection && event->attributes().isEmpty()) {
    event->ignore();
    return;
  }
  const int windowStart =
      std::max(view_.Lines().StartOfParagraphAt(model_.Caret()), model_.Caret() - SurroundingText);
  quiet_ = true;
  model_.CommitInputMethod(takesSelection, event->replacementStart(), event->replacementLength(),
                           AsParagraphs(event->commitString()));
  TMemoView::TPreedit shown;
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
  quiet_ = false;
  view_.SetPreedit(std::move(shown));
  ScrollToCaret();
  viewport()->update();
  updateMicroFocus();
  event->accept();
}

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Input methods see the text around the caret in its paragraph, not the
  // whole text.
  const int caret = model_.Caret();
  const int from = std::max(view_.Lines().StartOfParagraphAt(caret), caret - SurroundingText);
  const int to = std::min(view_.Lines().EndOfParagraphAt(caret), caret + SurroundingText);
  if (const std::optional<QVariant> answer = InputMethodText(model_, query, from, to)) {
    return *answer;
  }
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle:
      return view_.CaretRect(caret).toRect().translated(viewport()->geometry().topLeft());
    case Qt::ImAnchorRectangle:
      return view_.CaretRect(model_.Anchor()).toRect().translated(viewport()->geometry().topLeft());
    case Qt::ImFont:
      return font();
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// Focus

void TMemo::focusInEvent(QFocusEvent* event) {
  RestartBlink();
  SetCaretVisible(true);
  viewport()->update();
  updateMicroFocus();
  QAbstractScrollArea::focusInEvent(event);
}

void TMemo::focusOutEvent(QFocusEvent* event) {
  // The selection stays, hidden until the focus comes back.
  SetCaretVisible(false);
  StopBlink();
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

// Mouse

void TMemo::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  EndComposition();
  const QPoint at = event->position().toPoint();
  if (tripleClick_.isActive() &&
      (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
    // A third click takes the whole paragraph with its line feed.
    tripleClick_.stop();
    selectingWords_ = false;
    const int caret = model_.Caret();
    const int start = view_.Lines().StartOfParagraphAt(caret);
    MoveCaret(start, false);
    MoveCaret(std::min(view_.Lines().EndOfParagraphAt(caret) + 1, model_.Size()), true);
    return;
  }
  selectingWords_ = false;
  MoveCaret(view_.PositionAt(event->position()), event->modifiers() & Qt::ShiftModifier);
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const int at = view_.PositionAt(event->position());
  if (!selectingWords_) {
    MoveCaret(at, true);
    return;
  }
  // After a double click the selection grows by whole words.
  if (at < wordAnchorStart_) {
    model_.Select(wordAnchorEnd_, model_.PreviousWord(std::min(at + 1, model_.Size())));
  } else {
    int end = model_.NextWord(at);
    while (end > at && model_.Text()[end - 1].isSpace()) --end;
    model_.Select(wordAnchorStart_, std::max(end, wordAnchorEnd_));
  }
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return;
  if (event->button() == Qt::LeftButton) {
    CopyTo(QClipboard::Selection);
  } else if (event->button() == Qt::MiddleButton) {
    MoveCaret(view_.PositionAt(event->position()), false);
    PasteFrom(QClipboard::Selection);
  }
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  EndComposition();
  SelectWordAt(view_.PositionAt(event->position()));
  selectingWords_ = model_.HasSelection();
  wordAnchorStart_ = model_.SelectionStart();
  wordAnchorEnd_ = model_.SelectionEnd();
  tripleClick_.start(QApplication::doubleClickInterval(), this);
  tripleClickAt_ = event->position().toPoint();
  if (QGuiApplication::clipboard()->supportsSelection()) CopyTo(QClipboard::Selection);
}

void TMemo::SelectWordAt(int position) {
  // The toolkit's text cursor takes the word that ends at or after the
  // position: from the start of the word before the next character, to
  // the end of that word, without the white space after it.
  MoveCaret(position, false);
  const int paragraphStart = view_.Lines().StartOfParagraphAt(position);
  const int paragraphEnd = view_.Lines().EndOfParagraphAt(position);
  if (paragraphStart == paragraphEnd) return;
  int start = position;
  const QString& text = model_.Text();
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
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
  // Each item leaves the caret in view, as a key would.
  const auto then = [this](auto action) {
    return [this, action] {
      action();
      ScrollToCaret();
    };
  };
  CreateTextMenu(this, model_, model_.Size() > 0,
                 {then([this] { Undo(); }), then([this] { Redo(); }), then([this] { Cut(); }),
                  then([this] { Copy(); }), then([this] { Paste(); }),
                  then([this] { model_.RemoveSelection(); }), then([this] { model_.SelectAll(); })})
      ->popup(event->globalPos());
}

// Dropping text

void TMemo::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TMemo::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) return;
  event->acceptProposedAction();
  MoveCaret(view_.PositionAt(event->position()), false);
  SetCaretVisible(true);
}

void TMemo::dragLeaveEvent(QDragLeaveEvent*) { SetCaretVisible(hasFocus()); }

void TMemo::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  MoveCaret(view_.PositionAt(event->position()), false);
  event->acceptProposedAction();
  PasteText(event->mimeData()->text());
  setFocus(Qt::MouseFocusReason);
}

// Scrolling, drawing and the caret

void TMemo::wheelEvent(QWheelEvent* event) {
  // As far as the toolkit's box scrolls for the wheel, a few lines a notch.
  wheelSteps_ += event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines();
  const int lines = int(wheelSteps_);
  wheelSteps_ -= lines;
  if (lines != 0) {
    view_.ScrollBy(-lines);
    viewport()->update();
  }
  event->accept();
}

QRect TMemo::ViewportCaretRect() const {
  // The caret's pixels, and one either side, which it may share with its
  // neighbours when it stands between two pixels.
  const QRectF caret = view_.CaretRect(model_.Caret());
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  return QRect(qFloor(caret.x()) - 1, qFloor(caret.y()), width + 2, qCeil(caret.height()) + 1);
}

QRect TMemo::CharacterRect(int position) const {
  const QRect rect = view_.CharacterRect(position);
  if (rect.isEmpty() || !rect.intersects(viewport()->rect())) return {};
  return rect.translated(viewport()->geometry().topLeft());
}

int TMemo::PositionAt(QPointF point) const {
  return view_.PositionAt(point - viewport()->geometry().topLeft());
}

void TMemo::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setPen(palette().text().color());
  // The selection shows only while the box has the focus.
  const bool focused = hasFocus();
  const bool caret = focused && caretVisible_ && blinkOn_;
  view_.Draw(&painter, event->rect(), focused ? model_.SelectionStart() : 0,
             focused ? model_.SelectionEnd() : 0, palette(),
             caret ? style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this) : 0);
}

void TMemo::SetCaretVisible(bool visible) {
  if (caretVisible_ == visible) return;
  caretVisible_ = visible;
  viewport()->update(ViewportCaretRect());
}

void TMemo::RestartBlink() {
  blinkOn_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && isVisible() && flashTime >= 2) {
    blink_.start(flashTime / 2, this);
  } else {
    blink_.stop();
  }
  viewport()->update(ViewportCaretRect());
}

void TMemo::StopBlink() {
  blink_.stop();
  blinkOn_ = true;
}

void TMemo::WrapInBackground() {
  if (!wrapping_.isActive()) wrapping_.start(0, this);
}

void TMemo::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    // A blink repaints the caret and nothing else.
    blinkOn_ = !blinkOn_;
    viewport()->update(ViewportCaretRect());
  } else if (event->timerId() == wrapping_.timerId()) {
    // What is not shown is wrapped a little at a time, so that a jump to
    // it later finds its lines ready.
    TMemoLines& lines = view_.Lines();
    QElapsedTimer slice;
    slice.start();
    while (!lines.AllWrapped() && slice.elapsed() < WrapSliceMs) lines.WrapMore();
    if (lines.AllWrapped()) wrapping_.stop();
  } else if (event->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

void TMemo::resizeEvent(QResizeEvent* event) {
  view_.SetViewport(viewport()->size());
  WrapInBackground();
  QAbstractScrollArea::resizeEvent(event);
}

void TMemo::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
      view_.SetFont(font());
      WrapInBackground();
      viewport()->update();
      break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
      viewport()->update();
      break;
    default:
      break;
  }
}
