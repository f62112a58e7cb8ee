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

// A reason as messages tell it: trailing full stops, spaces and control
// characters removed; empty when none fits in 255 characters.
QString Reason(QString reason) {
  constexpr int LongestReason = 255;
  while (!reason.isEmpty() && (reason.back() == u'.' || reason.back().unicode() <= u' ')) {
    reason.chop(1);
  }
  return reason.size() > LongestReason ? QString() : reason;
}

// A file nobody may write is read-only for every saving user, as it was for
// the user who made it so; the system would let the superuser replace it.
void CheckWritable(const TSaveTarget& target) {
  if ((target.Status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) ThrowSystemError(EACCES);
  if (::faccessat(target.Folder.Get(), target.Name.c_str(), W_OK, AT_EACCESS) != 0) {
    ThrowSystemError(errno);
  }
}

void Write(const TSaveTarget& target, const QByteArray& bytes, const TPageWriting& writing) {
  switch (target.Kind) {
    case TTargetKind::Stream:
      return WriteToStream(target, bytes, writing.Streams);
    case TTargetKind::RegularFile:
      CheckWritable(target);
      [[fallthrough]];
    case TTargetKind::NewFile:
      // Only an existing file can be written in place.
      if (!ReplaceAtomically(target, bytes, writing.Placement)) {
        WriteInPlace(target, bytes, writing.Placement);
      }
      return;
  }
}

// Runs a save, telling a failure before anything was written as the failure
// to create the file at the path the user gave.
template <typename Save>
void Saving(const QString& shownPath, const Save& save) {
  try {
    save();
  } catch (const std::system_error& failure) {
    throw EFCreateError(shownPath, SystemErrorText(failure.code().value()));
  } catch (const ERefusal& refusal) {
    throw EFCreateError(shownPath, QString::fromUtf8(refusal.what()));
  }
}

}  // namespace

EFCreateError::EFCreateError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(QFileInfo(path).absoluteFilePath(), Reason(reason))
                             .toStdString()) {}

EWriteError::EWriteError(const std::string& keptCopy)
    : std::runtime_error("Stream write error; the old page is kept in \"" + keptCopy + "\"") {}

QString SystemErrorText(int error) { return Reason(QString::fromLocal8Bit(std::strerror(error))); }

void WritePageFile(const QString& path, const QByteArray& bytes, const TPageWriting& writing) {
  Saving(path,
         [&] { Write(ResolveSaveTarget(QFile::encodeName(path).toStdString()), bytes, writing); });
}

void WritePageFileIn(int folder, const std::string& name, const QString& shownPath,
                     const QByteArray& bytes, const TPageWriting& writing) {
  Saving(shownPath, [&] { Write(ResolveSaveTargetIn(folder, name), bytes, writing); });
}
