// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/TextHeightScaling.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <cmath>

#include "ui/textbox/Edit.h"
#include "ui/window/WindowControls.h"

namespace {
// The frame and margins of a single-line edit box around its text line.
constexpr int EditBoxChrome = 8;
}  // namespace

// Returns the toolkit's line height for the font, which is the same whatever the text, so one
// measurement serves the whole window.
int TextHeight(const QFont& font) { return QFontMetrics(font).height(); }

// Multiplies before dividing, in floating point, so nothing is lost to integer division: a design
// length of 100 at text height 16 gives 100 * 16 / 13 = 123.08, so 123.
int ScaledLength(int designLength, int textHeight) {
  // std::lround takes halves away from zero.
  return int(std::lround(double(designLength) * textHeight / DesignTextHeight));
}

// Example at text height 16: a control at left 10, width 10 ends at 20. Its edges scale to 12 and
// lround(24.6) = 25, so it is 13 wide. A neighbour starting at 20 also starts at 25, while scaling
// the width alone would give 12 and leave a gap.
QRect ScaledBounds(const QRect& designBounds, int textHeight) {
  const int left = ScaledLength(designBounds.left(), textHeight);
  const int top = ScaledLength(designBounds.top(), textHeight);
  const int right = ScaledLength(designBounds.left() + designBounds.width(), textHeight);
  const int bottom = ScaledLength(designBounds.top() + designBounds.height(), textHeight);
  return QRect(left, top, right - left, bottom - top);
}

QSize ScaledSize(const QSize& designSize, int textHeight) {
  return ScaledBounds(QRect(QPoint(), designSize), textHeight).size();
}

// Control geometries are relative to the window's client area, so they scale like the window's own
// size.
void ScaleLayout(QWidget* window, int textHeight) {
  const QList<QWidget*> controls = WindowControls(window);
  if (textHeight != DesignTextHeight) {
    window->resize(ScaledSize(window->size(), textHeight));
    for (QWidget* control : controls) {
      control->setGeometry(ScaledBounds(control->geometry(), textHeight));
    }
  }
  // Runs at every text height, the design one included, because label and edit-box sizes follow
  // the font's measurements and not the scale factor.
  for (QWidget* control : controls) {
    const QFontMetrics font = control->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // Keeps the label's position and replaces its scaled size with its caption's width and one
      // line's height.
      label->resize(font.horizontalAdvance(label->text()), font.height());
    }
    if (qobject_cast<TEdit*>(control)) {
      // Keeps the width from the layout and takes only the height from the font.
      control->resize(control->width(), font.height() + EditBoxChrome);
    }
  }
}
