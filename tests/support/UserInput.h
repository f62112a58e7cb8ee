// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>

class QWidget;

// Mouse and keyboard input sent to a widget as the window system would send
// it, for tests that compare a box of ours with the toolkit's own.

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               QPoint at, Qt::KeyboardModifiers modifiers = {});
void Click(QWidget* widget, Qt::MouseButton button, QPoint at,
           Qt::KeyboardModifiers modifiers = {});
void DoubleClick(QWidget* widget, QPoint at);
// Types `text` a character at a time, as a keyboard of its script would.
void Type(QWidget* widget, const QString& text);
