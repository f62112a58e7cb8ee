// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <string>

#include "shared/PageFile.h"

namespace {

class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Writes every byte, from `offset` on, or at the file's position when it is
// negative; false when the system stores fewer.
bool WriteAll(int fd, const char* data, std::size_t size, off_t offset = -1) {
  while (size > 0) {
    const ssize_t written = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= std::size_t(written);
    if (offset >= 0) offset += written;
  }
  return true;
}

// The whole content of a file, read in one call where it is as long as its
// status said.
bool ReadAll(int fd, off_t expectedSize, std::string& content) {
  content.resize(std::size_t(expectedSize) + 1);
  for (std::size_t used = 0;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::pread(fd, &content[used], content.size() - used, off_t(used));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      content.resize(used);
      return true;
    }
    used += std::size_t(got);
  }
}

// A name for the finished copy that fits in any folder whatever the length of
// the target's name, and that no web server hands out as a page.
std::string CopyName() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = "rivurido-XXXXXX.tmp";
  for (auto i = name.find('X'); i < name.size() && name[i] == 'X'; ++i) {
    name[i] = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
  }
  return name;
}

// Where the system has them, the copy is a file without a name until it is
// complete, so that a save stopped while writing leaves nothing behind.
// Otherwise it has its name from the start.
class TCopyBeside {
 public:
  explicit TCopyBeside(int folder) : folder_(folder) {
    fd_ = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return;
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = CopyName();
      fd_ = ::openat(folder, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) name_.clear();
  }
  ~TCopyBeside() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    if (fd_ >= 0) ::close(fd_);
  }
  TCopyBeside(const TCopyBeside&) = delete;
  TCopyBeside& operator=(const TCopyBeside&) = delete;

  int Get() const { return fd_; }

  // Moves the finished copy to `name` in its folder, replacing what is there.
  bool Rename(const std::string& name) {
    if (name_.empty() && !GiveName()) return false;
    if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

 private:
  // The system cannot put a file without a name in place of a file with one,
  // so the finished copy is given a name of its own for the final rename.
  bool GiveName() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = CopyName();
      if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        name_ = std::move(name);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  int folder_;
  int fd_ = -1;
  std::string name_;
};

bool CannotMakeOrOwn(int error) { return error == EACCES || error == EPERM; }

}  // namespace

bool ReplaceAtomically(const TSaveTarget& target, const QByteArray& bytes) {
  const bool exists = target.Kind == TTargetKind::RegularFile;
  const TDescriptor folder(::open(FolderOf(target.Path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) ThrowSystemError(errno);
  TCopyBeside copy(folder.Get());
  if (copy.Get() < 0) {
    if (exists && CannotMakeOrOwn(errno)) return false;
    ThrowSystemError(errno);
  }
  if (exists) {
    // Owner and group first: changing them clears the set-id bits that the
    // mode then puts back.
    const struct stat& old = target.Status;
    if (::fchown(copy.Get(), old.st_uid, old.st_gid) != 0) {
      if (CannotMakeOrOwn(errno)) return false;
      ThrowSystemError(errno);
    }
    if (::fchmod(copy.Get(), old.st_mode & 07777) != 0) ThrowSystemError(errno);
  }
  if (!WriteAll(copy.Get(), bytes.constData(), std::size_t(bytes.size())) ||
      ::fsync(copy.Get()) != 0 || !copy.Rename(NameOf(target.Path))) {
    throw EWriteError();
  }
  return true;
}

void WriteInPlace(const TSaveTarget& target, const QByteArray& bytes) {
  const TDescriptor file(::open(target.Path.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!file) ThrowSystemError(errno);
  std::string old;
  if (!ReadAll(file.Get(), target.Status.st_size, old)) ThrowSystemError(errno);
  if (!WriteAll(file.Get(), bytes.constData(), std::size_t(bytes.size()), 0) ||
      ::ftruncate(file.Get(), off_t(bytes.size())) != 0 || ::fsync(file.Get()) != 0) {
    // The old content's blocks are still the file's, so writing it back
    // needs no room that a full disk could refuse. Whether it came back or
    // not, the user hears of the failed write.
    const bool restored = WriteAll(file.Get(), old.data(), old.size(), 0) &&
                          ::ftruncate(file.Get(), off_t(old.size())) == 0 &&
                          ::fsync(file.Get()) == 0;
    static_cast<void>(restored);
    throw EWriteError();
  }
}

void WriteToStream(const TSaveTarget& target, const QByteArray& bytes) {
  const TDescriptor stream(::open(target.Path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
  if (!stream) ThrowSystemError(errno);
  if (!WriteAll(stream.Get(), bytes.constData(), std::size_t(bytes.size()))) throw EWriteError();
}
