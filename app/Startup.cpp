// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "app/Startup.h"

#include <QGuiApplication>
#include <exception>
#include <optional>

#include "app/ProgramOptions.h"
#include "app/WindowSystem.h"
#include "shared/StandardDescriptors.h"
#include "ui/forms/Windows.h"
#include "ui/report/Application.h"
#include "ui/report/ErrorReport.h"
#include "ui/report/StartupMessages.h"
#include "ui/report/WindowSystemWait.h"
#include "ui/textbox/TextAccessible.h"

int RunProgram(int& argc, char** argv) {
  if (!OpenStandardDescriptors().Open) return 1;
  if (const std::optional<int> status = AnswerCommandLineFirst(argc, argv)) return *status;
  // Leaves screens of moderately raised resolution (up to 1.5 times the usual
  // 96 pixels per inch) to text-height scaling: the toolkit then keeps one
  // device pixel per pixel there and reports the screen's true logical
  // resolution, so the window font grows and the layout follows it while the
  // backdrop pictures stay at their natural size. Denser screens are still
  // scaled by whole factors. It has to be set before the application exists.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
  PreferX11OnWayland();
  std::optional<TApplication> application;
  try {
    const TStartupMessages messages;
    const TWindowSystemWait wait(WindowSystemAddress(argc, argv));
    application.emplace(argc, argv);
  } catch (...) {
    PrintStartupFailure(ExceptionMessage(std::current_exception()));
    return 1;
  }
  QCoreApplication::setApplicationName(QStringLiteral("Rivurido"));
  QCoreApplication::setApplicationVersion(QStringLiteral(RIVURIDO_VERSION));
  // Answered already, unless no child process could be made for it.
  if (const std::optional<int> status = AnswerCommandLine(QCoreApplication::arguments())) {
    return *status;
  }
  InstallTextAccessibility();
  TWindows windows;
  try {
    windows = CreateWindows();
    windows.Form1->show();
  } catch (...) {
    ReportStartupFailure(std::current_exception());
    return 1;
  }
  return TApplication::exec();
}
