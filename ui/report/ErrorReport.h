// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <exception>

#include "shared/FailureText.h"

class QWidget;

// The one way a failed action reaches the user, given the window and the
// control that had the focus when the action began: the error box, with the
// message as ErrorBoxText gives it, the application name as caption, the
// error icon and one OK button, modal to the whole program, centred on the
// screen of `window`. Afterwards `window` is active again and `focus` has the
// focus. Never throws.
void ReportException(const std::exception_ptr& failure, QWidget* window, QWidget* focus) noexcept;

// The same for a failure whose action is not known: the focus as it is now.
void ReportException(const std::exception_ptr& failure) noexcept;

// Something an action that succeeded leaves for the user to know: the same
// box with the warning icon. Never throws.
void ReportWarning(const QString& text, QWidget* window, QWidget* focus) noexcept;

// A failure before the windows could start: a box captioned
// "Application Error" naming the kind of failure and its message.
void ReportStartupFailure(const std::exception_ptr& failure) noexcept;
