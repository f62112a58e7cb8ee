// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/Edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/textbox/LineFrame.h"

// Mouse tracking delivers move events even when no button is held. The size policy lets the box
// grow in width but keeps its height fixed, and the LineEdit control type makes the style space it
// as a line edit.
TEdit::TEdit(QWidget* parent) : TTextBox(parent) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  line_.SetFont(font());
  // The line is placed once the box has its size and its font: measuring
  // here would load the default font only for the window's own font to
  // replace it before anything is shown.
}

// Caret and anchor are both placed at the value's length, so the caret sits at the end and nothing
// is selected.
void TEdit::SetText(const QString& text) {
  control_.SetText(text, int(text.size()), int(text.size()), true);
}

// A position past the end is ignored and a negative one becomes 0. With 5 characters, 7 leaves the
// caret where it is and -3 moves it to 0. The move drops any selection.
void TEdit::SetCursorPosition(int position) {
  if (position <= Model().Size()) control_.MoveCaret(std::max(0, position), false);
}

// A start outside [0, size] is ignored, and the far end is clamped into the text. With 5
// characters, (3, -10) puts the anchor at 3 and the caret at 0, and (2, 100) puts the caret at 5.
void TEdit::SetSelection(int start, int length) {
  const int size = Model().Size();
  if (start < 0 || start > size) return;
  control_.Select(start, std::clamp(start + length, 0, size));
}

QSize TEdit::sizeHint() const { return LineBoxSizeHint(this); }

QSize TEdit::minimumSizeHint() const { return LineBoxMinimumSizeHint(this); }

// The panel is drawn first, then the text clipped to the frame's inside. A caret width of 0 while
// the caret is hidden draws no caret.
void TEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  InitLineFrame(this, &panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  painter.setClipRect(contents);
  painter.setPen(palette().text().color());
  line_.Draw(
      &painter, contents, HasSelectedText(), palette(),
      control_.CaretShown() ? style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this) : 0);
}

void TEdit::resizeEvent(QResizeEvent*) { line_.SetLine(TextLine(this)); }

// On a font change the font is set before the line is placed, because TextLine measures with the
// font's height. An activation change repaints only when the palette's active and inactive colours
// differ.
void TEdit::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
      line_.SetFont(font());
      line_.SetLine(TextLine(this));
      break;
    case QEvent::StyleChange:
      line_.SetLine(TextLine(this));
      update();
      break;
    case QEvent::ActivationChange:
      if (!palette().isEqual(QPalette::Active, QPalette::Inactive)) update();
      break;
    default:
      break;
  }
}
