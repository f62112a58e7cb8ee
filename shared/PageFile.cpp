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
#include "shared/TargetLock.h"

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

// Saves to the target that `resolve` finds, looking again where another
// save changed what the path names meanwhile.
template <typename Resolve>
QString Write(const Resolve& resolve, const QByteArray& bytes, const TPageWriting& writing) {
  const auto deadline = std::chrono::steady_clock::now() + LongestWaitForAnotherSave;
  for (;;) {
    TSaveTarget target = resolve();
    switch (target.Kind) {
      case TTargetKind::Stream:
        WriteToStream(target, bytes, writing.Streams);
        return {};
      case TTargetKind::NewFile:
        if (ReplaceAtomically(target, bytes, writing) == TReplacement::Done) return {};
        break;
      case TTargetKind::RegularFile: {
        const TTargetLock lock = TTargetLock::Take(target, deadline);
        if (!lock) break;
        CheckWritable(target);
        // Only an existing file can be written in place.
        if (ReplaceAtomically(target, bytes, writing) == TReplacement::NotPossible) {
          return WriteInPlace(target, bytes, writing.Placement);
        }
        return {};
      }
    }
    CheckWaitedEnough(deadline);
  }
}

// Runs a save, telling a failure before anything was written as the failure
// to create the file at the path the user gave.
template <typename Save>
QString Saving(const QString& shownPath, const Save& save) {
  try {
    return save();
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

QString WritePageFile(const QString& path, const QByteArray& bytes, const TPageWriting& writing) {
  const std::string name = QFile::encodeName(path).toStdString();
  return Saving(path,
                [&] { return Write([&] { return ResolveSaveTarget(name); }, bytes, writing); });
}

QString WritePageFileIn(int folder, const std::string& name, const QString& shownPath,
                        const QByteArray& bytes, const TPageWriting& writing) {
  return Saving(shownPath, [&] {
    return Write([&] { return ResolveSaveTargetIn(folder, name); }, bytes, writing);
  });
}
