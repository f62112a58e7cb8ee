// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>
#include <optional>
#include <string_view>

#include "ui/textbox/MemoView.h"
#include "ui/report/GuardedEvents.h"
#include "ui/text/EditingKeys.h"
#include "ui/text/TextModel.h"

// A multi-line text box for texts of any size, whose text is exchanged with
// CR LF line breaks: a view of a text model (TTextModel) that wraps and
// lays out only the lines it shows.
//
// It edits, wraps and looks as the toolkit's plain-text box does with
// wrapping at the widget's width: long lines wrap at word boundaries (and
// anywhere inside a run too long for a line) for display only, Enter starts
// a new line, Tab moves the focus, there are no scroll bars and the view
// scrolls by lines to follow the caret, and the selection is shown only
// while the box has the focus. A keystroke, a caret move, a click and a
// caret blink cost about the same with a few lines as with megabytes;
// wrapping what is not shown yet goes on in the background, a little at a
// time, while nothing else happens.
class TMemo : public TGuardedEvents<QAbstractScrollArea> {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  // The text and its caret, for views and screen readers that edit it.
  TTextModel& Model() { return model_; }
  const TTextModel& Model() const { return model_; }
  // What it shows, and where.
  const TMemoView& View() const { return view_; }

  // The whole text, character for character, with every line break as CR LF.
  QString Text() const;
  // The same text encoded as UTF-8, each lone surrogate as U+FFFD.
  QByteArray Utf8Text() const;

  // Replaces the whole text, with line breaks of any kind (CR LF, CR, LF,
  // U+2029), puts the caret at its start, shows the start and forgets the
  // undo history.
  void SetText(const QString& text);
  // Appends text at the very end, whatever the caret, the selection or the
  // wrapping; line breaks of any kind inside it start new lines. Forgets
  // the undo history, as the toolkit's box does when text is appended
  // without undo.
  void Append(const QString& text);
  // Appends UTF-8 text followed by CR LF, decoded in one go.
  void AppendLine(std::string_view utf8);

  // While a batch lives, appended text is kept aside and joins the text in
  // one go when the batch ends, so that appending many long lines costs no
  // more than setting the whole text at once.
  class TAppendBatch {
   public:
    explicit TAppendBatch(TMemo& memo);
    ~TAppendBatch();
    TAppendBatch(const TAppendBatch&) = delete;
    TAppendBatch& operator=(const TAppendBatch&) = delete;

   private:
    TMemo& memo_;
  };

  // Selects the whole text with the caret at its end, and scrolls there.
  void SelectAll();
  void Undo();
  void Redo();
  void Cut();
  void Copy() const;
  void Paste();

  // Where the character at `position` is drawn, in the box's coordinates;
  // empty when it is not shown.
  QRect CharacterRect(int position) const;
  // The position nearest to `point`, in the box's coordinates.
  int PositionAt(QPointF point) const;
  // Scrolls as little as shows the caret.
  void ScrollToCaret();

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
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
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum class TMove { Other, Vertical, Page };

  void Perform(TEditingKey key, const QKeyEvent* event);
  void Perform(TParagraphKey key);
  void MoveCaret(int position, bool select, TMove move = TMove::Other);
  void StepCharacter(bool forward, bool select);
  void StepWord(bool forward, bool select);
  void MoveToLineEdge(bool end, bool select);
  void MoveLine(bool down, bool select);
  void MovePage(bool down, bool select);
  void SelectWordAt(int position);
  void InsertTyped(const QString& text);
  void PasteText(const QString& text);
  void CopyTo(QClipboard::Mode mode) const;
  void PasteFrom(QClipboard::Mode mode);
  void EndComposition();
  bool Composing() const { return !view_.Preedit().Text.isEmpty(); }
  bool RightToLeftAt(int position) const;
  void TextEdited(int at, const QString& removed, const QString& inserted);
  void CaretMoved();
  void ReplaceAll(const QString& text, int anchor, int caret);

  QRect ViewportCaretRect() const;
  void SetCaretVisible(bool visible);
  void RestartBlink();
  void StopBlink();
  void WrapInBackground();

  TTextModel model_{TLineBreaks::EndParagraphs};
  TMemoView view_{model_};

  // Set while the caret is moved by the program in a way that keeps the
  // view, or by a move that keeps the caret's x.
  bool quiet_ = false;
  TMove moving_ = TMove::Other;
  std::optional<qreal> goalX_;  // the caret's x kept by moves up and down
  std::optional<qreal> pageY_;  // the caret's height kept by page moves
  int openBatches_ = 0;
  QString appended_;

  QBasicTimer blink_;
  bool blinkOn_ = false;
  bool caretVisible_ = false;
  QBasicTimer wrapping_;
  QBasicTimer tripleClick_;
  QPoint tripleClickAt_;
  bool selectingWords_ = false;
  int wordAnchorStart_ = 0;
  int wordAnchorEnd_ = 0;
  qreal wheelSteps_ = 0;
};
