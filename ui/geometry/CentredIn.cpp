// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/geometry/CentredIn.h"

#include <algorithm>

QPoint CentredIn(const QRect& area, const QSize& frame, int down) {
  // For example, a 1920×1080 area at the origin with an 800×600 frame and down 3 gives x = 1120/2
  // = 560 and y = 480/3 = 160.
  return {area.left() + std::max(0, (area.width() - frame.width()) / 2),
          area.top() + std::max(0, (area.height() - frame.height()) / down)};
}
