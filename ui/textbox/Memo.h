// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <string_view>

#include "ui/textbox/MemoView.h"
#include "ui/textbox/TextBox.h"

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
class TMemo : public TTextBox<QAbstractScrollArea> {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  // The text and its caret, for views and screen readers that edit it.
  TTextModel& Model() { return control_.Model(); }
  const TTextModel& Model() const { return control_.Model(); }
  const TTextControl& Control() const override { return control_; }
  TTextControl& Control() override { return control_; }
  // What it shows, and where.
  const TMemoView& View() const { return view_; }

  // The whole text, character for character, with every line break as CR LF.
  QString Text() const;
  // The same text encoded as UTF-8, each lone surrogate as U+FFFD.
  QByteArray Utf8Text() const;

  // Replaces the whole text, with line breaks of any kind (CR LF, CR, LF,
  // U+2028, U+2029), puts the caret at its start, shows the start and forgets the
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
  // more than setting the whole text at once. Room for `room` characters is
  // made at once when the caller knows about how much is coming (a UTF-8
  // byte count will do: it is never fewer), so that what is kept aside is
  // not moved as it grows.
  class TAppendBatch {
   public:
    explicit TAppendBatch(TMemo& memo, qsizetype room = 0);
    ~TAppendBatch();
    TAppendBatch(const TAppendBatch&) = delete;
    TAppendBatch& operator=(const TAppendBatch&) = delete;

   private:
    TMemo& memo_;
  };

  // Selects the whole text with the caret at its end, and scrolls there.
  void SelectAll();
  void Undo() { control_.Undo(); }
  void Redo() { control_.Redo(); }
  void Cut() { control_.Cut(); }
  void Copy() const { control_.Copy(); }
  void Paste() { control_.Paste(); }

  // Where the character at `position` is drawn, in the box's coordinates;
  // empty when it is not shown.
  QRect CharacterRect(int position) const { return control_.CharacterRect(position); }
  // The position nearest to `point`, in the box's coordinates.
  int PositionAt(QPointF point) const { return control_.PositionAt(point); }
  // Scrolls as little as shows the caret.
  void ScrollToCaret();

 protected:
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // What was appended, its line breaks already line feeds, joins the text.
  void JoinAppended();
  void WrapInBackground();

  TTextControl control_{
      this, viewport(), {TLineBreaks::EndParagraphs, true}, [](const TTextModel& model) {
        return std::make_unique<TMemoView>(model);
      }};
  TMemoView& view_ = static_cast<TMemoView&>(control_.Layout());

  int openBatches_ = 0;
  QString appended_;  // appended, with line feeds, not yet in the text
  QBasicTimer wrapping_;
  qreal wheelSteps_ = 0;
};
