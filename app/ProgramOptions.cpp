// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "app/ProgramOptions.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

constexpr int ExitUsage = 2;

int Refuse(QString reason) {
  // The parser's reasons are sentences; the pointer to --help ends this one.
  if (reason.endsWith(u'.')) reason.chop(1);
  std::fprintf(stderr, "rivurido: %s (try 'rivurido --help')\n", qUtf8Printable(reason));
  return ExitUsage;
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
