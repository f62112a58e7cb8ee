// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/WindowFont.h"

#include <cmath>

namespace {
constexpr int DesignPixelHeight = 11;
constexpr qreal DesignPixelsPerInch = 96;
}  // namespace

// Rounds to the nearest pixel with halves going up: 11 * 120 / 96 = 13.75 gives 14, and 11 * 144 /
// 96 = 16.5 gives 17.
int WindowFontPixelHeight(qreal logicalPixelsPerInch) {
  return int(std::lround(DesignPixelHeight * logicalPixelsPerInch / DesignPixelsPerInch));
}

QFont WindowFont(qreal logicalPixelsPerInch) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(WindowFontPixelHeight(logicalPixelsPerInch));
  return font;
}
