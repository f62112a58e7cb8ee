// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "cli/PageOutput.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shared/PageFile.h"

namespace {
constexpr char CannotWrite[] = "Cannot write to standard output: ";
}

void TStandardOutput::Write(std::string_view bytes) const {
  if (closed_) throw EOutputError(std::string(CannotWrite) + "it is closed");
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    throw EOutputError(CannotWrite + std::string(std::strerror(errno)));
  }
}

void WritePage(std::string_view page, const std::optional<std::string>& file,
               const TStandardOutput& output) {
  if (!file) return output.Write(page);
  // A named pipe is waited on until someone reads it, as cat would.
  WritePageFile(QFile::decodeName(QByteArray::fromStdString(*file)),
                QByteArray(page.data(), qsizetype(page.size())),
                {TStreamWaiting::AsLongAsItTakes, nullptr});
}
