// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner that puts a frame in the middle of an area from left to
// right and at 1/`down` of the spare height from the top (2: in the middle),
// dropping fractions of a pixel. A frame wider or taller than the area starts
// at the area's left or top edge instead, so its title bar stays within reach.
// The windows, the save dialog and the error box are all placed by it.
QPoint CentredIn(const QRect& area, const QSize& frame, int down = 2);
