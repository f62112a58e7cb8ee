// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "cli/PageOutput.h"

#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "shared/FailureText.h"
#include "shared/PageFile.h"
#include "shared/SaveTarget.h"

namespace {

constexpr char CannotWrite[] = "Cannot write to standard output: ";

// Whether the path leads to the program's own standard output, as
// /dev/stdout and /dev/fd/1 do. A path that cannot be followed does not; its
// save fails and says why.
bool LeadsToStandardOutput(const std::string& path) {
  try {
    return ResolveSaveTarget(path).OwnDescriptor == STDOUT_FILENO;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

void TStandardOutput::Write(std::string_view bytes) const {
  if (closed_) throw EOutputError(std::string(CannotWrite) + "it is closed");
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    throw EOutputError(CannotWrite + std::string(std::strerror(errno)));
  }
}

void WritePage(std::string_view page, const std::optional<std::string>& file,
               const TStandardOutput& output) {
  if (!file || (output.ClosedAtStart() && LeadsToStandardOutput(*file))) {
    return output.Write(page);
  }
  // A named pipe is waited on until someone reads it, as cat would.
  const QString warning = WritePageFile(QFile::decodeName(QByteArray::fromStdString(*file)),
                                        QByteArray(page.data(), qsizetype(page.size())),
                                        {TStreamWaiting::AsLongAsItTakes, nullptr});
  if (!warning.isEmpty()) {
    std::fprintf(stderr, "rivurido-page: %s\n", ErrorBoxText(warning).toUtf8().constData());
  }
}
