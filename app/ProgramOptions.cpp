// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "app/ProgramOptions.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int ExitUsage = 2;
// What the child says when the windows are to open: no status of ours.
constexpr int WindowsWanted = 100;

int Refuse(QString reason) {
  // The parser's reasons are sentences; the pointer to --help ends this one.
  if (reason.endsWith(u'.')) reason.chop(1);
  std::fprintf(stderr, "rivurido: %s (try 'rivurido --help')\n", qUtf8Printable(reason));
  return ExitUsage;
}

// Runs in the child: the toolkit's platform that needs no display, whatever
// platform the user chose for the windows.
int AnswerWithoutDisplay(int argc, char** argv) {
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const bool platform =
        std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
    if (platform && i + 1 < argc) {
      ++i;
      continue;
    }
    arguments.push_back(argv[i]);
  }
  arguments.push_back(nullptr);
  int count = int(arguments.size()) - 1;
  qputenv("QT_QPA_PLATFORM", "minimal");
  // The toolkit's remarks on its own set-up are not the answer.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  const QApplication application(count, arguments.data());
  QCoreApplication::setApplicationName(QStringLiteral("Rivurido"));
  QCoreApplication::setApplicationVersion(QStringLiteral(RIVURIDO_VERSION));
  const std::optional<int> status = AnswerCommandLine(QCoreApplication::arguments());
  std::fflush(stdout);
  return status.value_or(WindowsWanted);
}

}  // namespace

std::optional<int> AnswerCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Writes a doorway page: type a title, a site URL, keywords and a description,\n"
      "press Build, and copy the page's HTML or save it as a file."));
  parser.addHelpOption();
  parser.addVersionOption();
  // A usage error is status 2, as for rivurido-page, where the parser's own
  // handling would say 1; what is left, it handles the usual way.
  if (!parser.parse(arguments)) return Refuse(parser.errorText());
  const QStringList extra = parser.positionalArguments();
  if (!extra.isEmpty()) {
    return Refuse(QStringLiteral("unexpected argument '%1'").arg(extra.front()));
  }
  parser.process(arguments);  // prints the help or the version and ends, when asked
  return std::nullopt;
}

std::optional<int> AnswerCommandLineFirst(int argc, char** argv) {
  if (argc <= 1) return std::nullopt;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  // Where no child can be made, the answer comes once the window system
  // has started, as it always can.
  if (child < 0) return std::nullopt;
  if (child == 0) ::_exit(AnswerWithoutDisplay(argc, argv));
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != WindowsWanted) return WEXITSTATUS(status);
  return std::nullopt;
}
