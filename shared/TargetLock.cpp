// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/TargetLock.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "shared/FileReplace.h"

void CheckWaitedEnough(TTargetLock::TDeadline deadline) {
  if (std::chrono::steady_clock::now() >= deadline) {
    throw ERefusal("Another save of this file has not finished");
  }
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opened only to be locked: for reading where the user may, and otherwise
// for writing, which a save needs anyway. Never a pipe's wait, never a link.
TDescriptor OpenToLock(const TSaveTarget& target) {
  constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  TDescriptor file(::openat(target.Folder.Get(), target.Name.c_str(), O_RDONLY | Flags));
  if (!file && errno == EACCES) {
    file = TDescriptor(::openat(target.Folder.Get(), target.Name.c_str(), O_WRONLY | Flags));
  }
  return file;
}

// Waits for the lock until the deadline, a little longer between tries the
// longer it waits. Where the file system keeps no locks, the save goes on
// as it would have without them.
void Lock(int file, TTargetLock::TDeadline deadline) {
  auto pause = std::chrono::milliseconds(1);
  while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return;
    CheckWaitedEnough(deadline);
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

}  // namespace

TTargetLock TTargetLock::Take(TSaveTarget& target, TDeadline deadline) {
  TTargetLock lock;
  // A file system in user space may change a file only because it was
  // opened (exfat-fuse writes its times back on release), which a batch
  // would take for another writer's change: there the save goes unlocked.
  struct statfs system {};
  if (::fstatfs(target.Folder.Get(), &system) == 0 && system.f_type == FUSE_SUPER_MAGIC) {
    lock.held_ = true;
    return lock;
  }
  lock.file_ = OpenToLock(target);
  if (!lock.file_) {
    // Gone, or a link in its place: the path is looked at again.
    if (errno == ENOENT || errno == ELOOP) return {};
    ThrowSystemError(errno);
  }
  struct stat locked {};
  if (::fstat(lock.file_.Get(), &locked) != 0) ThrowSystemError(errno);
  if (!SameFile(locked, target.Status)) return {};
  Lock(lock.file_.Get(), deadline);
  // The save that held the lock may have put another file at the name.
  struct stat now {};
  if (::fstatat(target.Folder.Get(), target.Name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    ThrowSystemError(errno);
  }
  if (!SameFile(now, locked)) return {};
  target.Status = now;
  lock.held_ = true;
  return lock;
}
