#include "Startup.h"

#include <exception>
#include <optional>

#include "Application.h"
#include "ErrorReport.h"
#include "ProgramOptions.h"
#include "StartupMessages.h"
#include "WindowSystem.h"
#include "ui/DeviceScaling.h"
#include "ui/Windows.h"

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
