// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/FileReplace.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <optional>
#include <string>

#include "shared/FileAttributes.h"
#include "shared/FileWriting.h"
#include "shared/PageBackup.h"
#include "shared/SignalHold.h"
#include "shared/UnfinishedFile.h"

namespace {

// A stream that takes no byte for this long is given up on, so that a pipe
// whose reader stopped reading cannot hold the window.
constexpr auto LongestStall = std::chrono::seconds(3);
constexpr int PollSlice = 100;  // milliseconds

bool CannotMakeOrOwn(int error) { return error == EACCES || error == EPERM; }

// Makes the names in a folder durable. A folder the user may enter but not
// read cannot be synced by anyone but the system; its names reach the disk
// with the system's next writeback.
bool SyncFolder(int folder) {
  const TDescriptor readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!readable) return errno == EACCES;
  return ::fsync(readable.Get()) == 0;
}

void Place(TPagePlacement* placement, const TSaveTarget& target,
           const std::function<void()>& place) {
  if (placement) return placement->Place(target, place);
  place();
}

// Writes the old content back over what a failed write left. Only onto an
// empty file: written over the start of the new page, a failure half way
// would leave the two pages mixed.
bool PutBack(int file, const std::string& old) {
  struct stat status {};
  const bool empty =
      ::ftruncate(file, 0) == 0 || (::fstat(file, &status) == 0 && status.st_size == 0);
  return empty && WriteAll(file, old.data(), old.size(), 0) && ::fsync(file) == 0;
}

// A reader that goes away makes the system send SIGPIPE, which would end the
// window; the write fails with EPIPE instead. A signal that came is taken
// before this thread accepts the signal again.
class TNoBrokenPipeSignal {
 public:
  TNoBrokenPipeSignal() {
    ::sigemptyset(&pipe_);
    ::sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~TNoBrokenPipeSignal() {
    const timespec now{};
    while (::sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  TNoBrokenPipeSignal(const TNoBrokenPipeSignal&) = delete;
  TNoBrokenPipeSignal& operator=(const TNoBrokenPipeSignal&) = delete;

 private:
  sigset_t pipe_;
  sigset_t before_;
};

// Writes to a stream without waiting long on it: each piece once the stream
// can take it, and into a descriptor that blocks (one of the program's own)
// no more at a time than a pipe surely takes.
bool WriteWithoutWaiting(int fd, const char* data, std::size_t size) {
  const TNoBrokenPipeSignal noSignal;
  const std::size_t piece = (::fcntl(fd, F_GETFL) & O_NONBLOCK) ? size : PIPE_BUF;
  using TClock = std::chrono::steady_clock;
  TClock::time_point progress = TClock::now();
  while (size > 0) {
    pollfd ready{fd, POLLOUT, 0};
    const int polled = ::poll(&ready, 1, PollSlice);
    if (polled < 0 && errno != EINTR) return false;
    if (polled > 0) {
      if (!(ready.revents & POLLOUT)) return false;  // an error, or the reader is gone
      const ssize_t written = ::write(fd, data, std::min(size, piece));
      if (written > 0) {
        data += written;
        size -= std::size_t(written);
        progress = TClock::now();
        continue;
      }
      if (written == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    }
    if (TClock::now() - progress > LongestStall) return false;
  }
  return true;
}

}  // namespace

TReplacement ReplaceAtomically(const TSaveTarget& target, const QByteArray& bytes,
                               const TPageWriting& writing) {
  const bool exists = target.Kind == TTargetKind::RegularFile;
  // The copy's name is short, so it fits beside a name of any length, and no
  // web server hands it out as a page.
  TUnfinishedFile copy(target.Folder.Get(), 0666, "rivurido-", ".tmp");
  if (copy.Get() < 0) {
    if (exists && CannotMakeOrOwn(errno)) return TReplacement::NotPossible;
    ThrowSystemError(errno);
  }
  if (exists && !GiveAttributes(target, copy.Get())) return TReplacement::NotPossible;
  if (!WriteAll(copy.Get(), bytes.constData(), std::size_t(bytes.size())) ||
      ::fsync(copy.Get()) != 0) {
    throw EWriteError();
  }
  bool taken = false;
  Place(writing.Placement, target, [&] {
    // Held, so that a SIGTERM or Ctrl+C between naming the copy and renaming
    // it cannot leave the copy beside the target. What is to go goes before
    // the hold ends, which may end the program.
    const TSignalsHeld held;
    // A new file never replaces one that another save put there meanwhile,
    // which that save may still be writing; this save starts again.
    if (exists ? copy.Rename(target.Name) : copy.Link(target.Name)) return;
    const int error = errno;
    copy.Discard();
    if (!exists && error == EEXIST) {
      taken = true;
      return;
    }
    ThrowSystemError(error);
  });
  if (taken) return TReplacement::NameTaken;
  if (writing.FolderSync == TFolderSync::EachSave && !SyncFolder(target.Folder.Get())) {
    throw EWriteError();
  }
  return TReplacement::Done;
}

QString WriteInPlace(const TSaveTarget& target, const QByteArray& bytes,
                     TPagePlacement* placement) {
  const TDescriptor file(::openat(target.Folder.Get(), target.Name.c_str(),
                                  O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!file) ThrowSystemError(errno);
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) ThrowSystemError(errno);
  if (status.st_dev != target.Status.st_dev || status.st_ino != target.Status.st_ino) {
    throw ERefusal("The file was replaced while it was being saved");
  }
  std::string old;
  if (!ReadAll(file.Get(), status.st_size, old)) ThrowSystemError(errno);
  std::optional<TPageBackup> backup;
  try {
    backup.emplace(target.Name, old);
  } catch (const std::system_error& failure) {
    throw ERefusal("No copy of the old page can be kept in " + std::string(TPageBackup::Folder) +
                   ": " + SystemErrorText(failure.code().value()).toStdString());
  }
  QString warning;
  Place(placement, target, [&] {
    // The copy is removed, or kept, before the hold ends, which may end the
    // program.
    const TSignalsHeld held;
    // Cut first: a write stopped anywhere leaves a short page and the copy,
    // never the new page followed by the end of the old one.
    if (::ftruncate(file.Get(), 0) != 0) {
      const int error = errno;
      backup.reset();
      ThrowSystemError(error);
    }
    if (WriteAll(file.Get(), bytes.constData(), std::size_t(bytes.size()), 0) &&
        ::fsync(file.Get()) == 0) {
      // The save is done; a copy left behind is the user's to remove.
      if (!backup->Remove()) {
        const int error = errno;
        warning = QStringLiteral(
                      "The page is saved, but the copy of the old page in \"%1\" "
                      "could not be removed: %2")
                      .arg(QString::fromStdString(backup->Path()), SystemErrorText(error));
      }
      return;
    }
    if (PutBack(file.Get(), old)) {
      backup.reset();
      throw EWriteError();
    }
    backup->Keep();
    throw EWriteError(backup->Path());
  });
  return warning;
}

void WriteToStream(const TSaveTarget& target, const QByteArray& bytes, TStreamWaiting waiting) {
  const bool mayWait = waiting == TStreamWaiting::AsLongAsItTakes;
  const TDescriptor stream(
      target.OwnDescriptor >= 0
          ? ::fcntl(target.OwnDescriptor, F_DUPFD_CLOEXEC, 0)
          : ::openat(target.Folder.Get(), target.Name.c_str(),
                     O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | (mayWait ? 0 : O_NONBLOCK)));
  if (!stream) {
    if (errno == ENXIO && S_ISFIFO(target.Status.st_mode)) {
      throw ERefusal("No program is reading from the pipe");
    }
    ThrowSystemError(errno);
  }
  // A file (standard output sent to one) never keeps its writer waiting.
  struct stat status {};
  const bool file = ::fstat(stream.Get(), &status) == 0 && S_ISREG(status.st_mode);
  const char* data = bytes.constData();
  const std::size_t size = std::size_t(bytes.size());
  if (!(mayWait || file ? WriteAll(stream.Get(), data, size)
                        : WriteWithoutWaiting(stream.Get(), data, size))) {
    throw EWriteError();
  }
}
