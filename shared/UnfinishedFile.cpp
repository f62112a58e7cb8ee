// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/UnfinishedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

namespace {
constexpr int Attempts = 100;
}

TUnfinishedFile::TUnfinishedFile(int folder, mode_t mode, std::string prefix, std::string suffix)
    : folder_(folder), prefix_(std::move(prefix)), suffix_(std::move(suffix)) {
  fd_ = TDescriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (fd_ || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    name_ = PickName();
    fd_ =
        TDescriptor(::openat(folder, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd_ || errno != EEXIST) break;
  }
  if (!fd_) name_.clear();
}

TUnfinishedFile::~TUnfinishedFile() {
  if (!kept_) Discard();
}

void TUnfinishedFile::Discard() {
  if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  name_.clear();
}

bool TUnfinishedFile::Rename(const std::string& name) {
  if (name_.empty() && !GiveName()) return false;
  if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
  name_ = name;
  kept_ = true;
  return true;
}

bool TUnfinishedFile::Link(const std::string& name) {
  if (name_.empty()) {
    // A file without a name goes straight to its own: a link never
    // replaces, and leaves no other name behind however the save stops.
    if (::linkat(AT_FDCWD, SelfPath().c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      return false;
    }
  } else if (::renameat2(folder_, name_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE) != 0 &&
             (errno != EINVAL || ::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0)) {
    return false;
  }
  name_ = name;
  kept_ = true;
  return true;
}

bool TUnfinishedFile::Keep() {
  if (name_.empty() && !GiveName()) return false;
  kept_ = true;
  return true;
}

// The system cannot put a file without a name in place of a file with one,
// so a finished file is given a name of its own first.
bool TUnfinishedFile::GiveName() {
  const std::string self = SelfPath();
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    std::string name = PickName();
    if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The file as the system can link it by name, unnamed as it is.
std::string TUnfinishedFile::SelfPath() const {
  return "/proc/self/fd/" + std::to_string(fd_.Get());
}

std::string TUnfinishedFile::PickName() const {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = prefix_;
  for (int i = 0; i < 6; ++i) {
    name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
  }
  return name + suffix_;
}
