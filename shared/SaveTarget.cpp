// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/SaveTarget.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace {

// The kernel's own limit on links followed while resolving one name.
constexpr int MostLinks = 40;

// Every link has an owner the kernel would trust in a shared sticky folder
// such as /tmp: the folder's owner or the one following the link. Anyone
// else's link there may have been planted to make the save replace a file
// the planter could not touch.
void CheckMayFollow(const std::string& link, const struct stat& linkStatus) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) ThrowSystemError(errno);
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (shared && linkStatus.st_uid != folder.st_uid && linkStatus.st_uid != ::geteuid()) {
    ThrowSystemError(EACCES);
  }
}

// The links in /proc (and /dev/stdout, /dev/fd/N, which lead there) name
// files that are already open, such as the shell's redirection of standard
// output; their readable target is no path that could be replaced.
// Not knowing is a failure: taken for an ordinary link, such a link would
// have the open file replaced.
bool IsOpenFileLink(const std::string& link) {
  struct statfs folder {};
  if (::statfs(FolderOf(link).c_str(), &folder) != 0) ThrowSystemError(errno);
  return folder.f_type == PROC_SUPER_MAGIC;
}

std::string LinkTarget(const std::string& link, const struct stat& linkStatus) {
  std::vector<char> buffer(std::size_t(linkStatus.st_size) + 1);
  for (;;) {
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0) ThrowSystemError(errno);
    if (std::size_t(length) < buffer.size()) {
      const std::string target(buffer.data(), std::size_t(length));
      return target.front() == '/' ? target : FolderOf(link) + '/' + target;
    }
    buffer.resize(buffer.size() * 2);  // the link changed since lstat
  }
}

}  // namespace

void ThrowSystemError(int error) { throw std::system_error(error, std::generic_category()); }

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

TSaveTarget ResolveSaveTarget(std::string path) {
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT) ThrowSystemError(errno);
      if (NameOf(path).empty()) ThrowSystemError(ENOENT);
      return {path, TTargetKind::NewFile, {}};
    }
    if (S_ISDIR(status.st_mode)) ThrowSystemError(EISDIR);
    if (S_ISREG(status.st_mode)) return {path, TTargetKind::RegularFile, status};
    if (!S_ISLNK(status.st_mode)) return {path, TTargetKind::Stream, status};
    if (links == MostLinks) ThrowSystemError(ELOOP);
    CheckMayFollow(path, status);
    if (IsOpenFileLink(path)) return {path, TTargetKind::Stream, status};
    path = LinkTarget(path, status);
  }
}
