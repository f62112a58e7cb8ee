// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "app/WindowSystem.h"

#include <QByteArray>
#include <QString>

void PreferX11OnWayland() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                       qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
  if (wayland) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}
