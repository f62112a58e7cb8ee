// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

class QColor;
class QWidget;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), from their relative luminance as WCAG 2 defines it.
double ContrastRatio(const QColor& first, const QColor& second);

// Keeps the label captions of a window legible on its backdrop picture: they
// are drawn in the desktop's window-text colour where that stands out from
// the picture under them by at least 4.5 to 1, and in black where it does
// not, as under a dark colour scheme, whose light text would vanish on the
// light picture. Decided when the window is shown and whenever its colours
// change.
void KeepCaptionsLegible(QWidget* window);
