#include "Startup.h"

#include <exception>

#include "Application.h"
#include "ErrorReport.h"
#include "ProgramOptions.h"
#include "ui/DeviceScaling.h"
#include "ui/Windows.h"

int RunProgram(int& argc, char** argv) {
  PreferTextHeightScaling();
  TApplication application(argc, argv);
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
