#include "app/Startup.h"

#include <exception>
#include <optional>

#include "app/ProgramOptions.h"
#include "app/WindowSystem.h"
#include "ui/forms/Windows.h"
#include "ui/report/Application.h"
#include "ui/report/ErrorReport.h"
#include "ui/report/StartupMessages.h"
#include "ui/window/DeviceScaling.h"

int RunProgram(int& argc, char** argv) {
  PreferTextHeightScaling();
  PreferX11OnWayland();
  std::optional<TApplication> application;
  try {
    const TStartupMessages messages;
    application.emplace(argc, argv);
  } catch (...) {
    PrintStartupFailure(ExceptionMessage(std::current_exception()));
    return 1;
  }
  QCoreApplication::setApplicationName(QStringLiteral("Rivurido"));
  QCoreApplication::setApplicationVersion(QStringLiteral(RIVURIDO_VERSION));
  if (const std::optional<int> status = AnswerCommandLine(QCoreApplication::arguments())) {
    return *status;
  }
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
