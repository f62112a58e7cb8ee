// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/PageFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "shared/FileReplace.h"
#include "shared/SaveTarget.h"

namespace {

// A system error description as messages show it: trailing full stops,
// spaces and control characters removed; empty when none fits in 255
// characters.
QString ErrorDescription(QString description) {
  constexpr int LongestDescription = 255;
  while (!description.isEmpty() &&
         (description.back() == u'.' || description.back().unicode() <= u' ')) {
    description.chop(1);
  }
  return description.size() > LongestDescription ? QString() : description;
}

// A file nobody may write is read-only for every saving user, as it was for
// the user who made it so; the system would let the superuser replace it.
void CheckWritable(const TSaveTarget& target) {
  if ((target.Status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) ThrowSystemError(EACCES);
  if (::faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0) ThrowSystemError(errno);
}

void Write(const TSaveTarget& target, const QByteArray& bytes) {
  switch (target.Kind) {
    case TTargetKind::Stream:
      return WriteToStream(target, bytes);
    case TTargetKind::RegularFile:
      CheckWritable(target);
      [[fallthrough]];
    case TTargetKind::NewFile:
      // Only an existing file can be written in place.
      if (!ReplaceAtomically(target, bytes)) WriteInPlace(target, bytes);
      return;
  }
}

}  // namespace

void WritePageFile(const QString& path, const QByteArray& bytes) {
  try {
    Write(ResolveSaveTarget(QFile::encodeName(path).toStdString()), bytes);
  } catch (const std::system_error& failure) {
    const QString description = QString::fromLocal8Bit(std::strerror(failure.code().value()));
    const QString message =
        QStringLiteral("Cannot create file \"%1\". %2")
            .arg(QFileInfo(path).absoluteFilePath(), ErrorDescription(description));
    throw EFCreateError(message.toStdString());
  }
}
