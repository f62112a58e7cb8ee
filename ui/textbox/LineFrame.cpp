// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/LineFrame.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace {

// Room between the frame and the text, as the toolkit's line edit leaves.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

// The style adds its frame around the contents size, as it does for a line edit.
QSize FramedSize(const QWidget* box, QSize contents) {
  QStyleOptionFrame option;
  InitLineFrame(box, &option);
  return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box);
}

}  // namespace

// The frame covers the widget's contents rectangle. Its line width is the style's default frame
// width, drawn sunken with no extra features.
void InitLineFrame(const QWidget* box, QStyleOptionFrame* option) {
  option->initFrom(box);
  option->rect = box->contentsRect();
  option->lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, box);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

QRect LineFrameContents(const QWidget* box) {
  QStyleOptionFrame panel;
  InitLineFrame(box, &panel);
  return box->style()->subElementRect(QStyle::SE_LineEditContents, &panel, box);
}

// The font's height is centred, and any odd spare pixel goes below. With contents 21 high and a
// font 16 high, (21 - 16 + 1) / 2 = 3 pixels go above and 2 below.
QRect TextLine(const QWidget* box) {
  const QRect contents = LineFrameContents(box);
  const int height = box->fontMetrics().height();
  return {contents.x() + HorizontalMargin, contents.y() + (contents.height() - height + 1) / 2,
          contents.width() - 2 * HorizontalMargin, height};
}

// Polishing first lets the style's font take effect before measuring. The text is at least 14 high
// and 17 x's wide. A 13-pixel font gives a height of 14 + 2 = 16 before the frame is added.
QSize LineBoxSizeHint(const QWidget* box) {
  box->ensurePolished();
  const QFontMetrics metrics = box->fontMetrics();
  const int height = std::max(metrics.height(), 14) + 2 * VerticalMargin;
  const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * HorizontalMargin;
  return FramedSize(box, QSize(width, height));
}

// The smallest box holds one of the font's widest characters, over its height plus the larger of
// the margins and the font's leading.
QSize LineBoxMinimumSizeHint(const QWidget* box) {
  box->ensurePolished();
  const QFontMetrics metrics = box->fontMetrics();
  const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
  return FramedSize(box, QSize(metrics.maxWidth(), height));
}
