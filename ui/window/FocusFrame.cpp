// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/FocusFrame.h"

#include <QWidget>

void ShowFocusFrame(QWidget* window) { window->setAttribute(Qt::WA_KeyboardFocusChange); }
