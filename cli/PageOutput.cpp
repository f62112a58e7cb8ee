// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "cli/PageOutput.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shared/FailureText.h"
#include "shared/PageFile.h"

void WriteToStandardOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    throw EOutputError(std::string("Cannot write to standard output: ") + std::strerror(errno));
  }
}

void WritePage(std::string_view page, const std::optional<std::string>& file) {
  if (!file) return WriteToStandardOutput(page);
  // A named pipe is waited on until someone reads it, as cat would.
  const QString warning = WritePageFile(QFile::decodeName(QByteArray::fromStdString(*file)),
                                        QByteArray(page.data(), qsizetype(page.size())),
                                        {TStreamWaiting::AsLongAsItTakes, nullptr});
  if (!warning.isEmpty()) {
    std::fprintf(stderr, "rivurido-page: %s\n", ErrorBoxText(warning).toUtf8().constData());
  }
}
