// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "app/WindowSystem.h"

#include <QByteArray>
#include <cstring>

namespace {

// The value of a toolkit option (-name or --name, then the value), if given.
QString Argument(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    const char* option = argv[i];
    if (std::strncmp(option, "--", 2) == 0) ++option;
    if (std::strcmp(option, name) == 0) return QString::fromLocal8Bit(argv[i + 1]);
  }
  return {};
}

}  // namespace

void PreferX11OnWayland() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                       qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
  if (!wayland) return;
  // One platform, not a list: an X connection that fails then ends the
  // start-up with its reason, instead of leading on to the compositor, where
  // the windows could not be placed, or that may never answer at all.
  qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? QByteArrayLiteral("wayland")
                                                                    : QByteArrayLiteral("xcb"));
}

QString WindowSystemAddress(int argc, char** argv) {
  QString platform = Argument(argc, argv, "-platform");
  if (platform.isEmpty()) platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (platform.startsWith(QStringLiteral("wayland"))) {
    return qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
  }
  const QString display = Argument(argc, argv, "-display");
  return display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
}
