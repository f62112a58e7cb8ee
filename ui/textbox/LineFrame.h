// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QSize>

class QStyleOptionFrame;
class QWidget;

// The frame and the text line of a single-line box, measured as the
// toolkit's line edit measures its own, so that a box of ours has its look
// and size in every style.

// The style's description of the box's sunken frame.
void InitLineFrame(const QWidget* box, QStyleOptionFrame* option);
// The inside of the frame, where the text is drawn and clipped.
QRect LineFrameContents(const QWidget* box);
// The line of text inside the frame: a font's height, centred, with the
// line edit's margins on either side.
QRect TextLine(const QWidget* box);
QSize LineBoxSizeHint(const QWidget* box);
QSize LineBoxMinimumSizeHint(const QWidget* box);
