// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/SaveTarget.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace {

// The kernel's own limit on links followed while resolving one name.
constexpr int MostLinks = 40;

// A path as the names it is made of.
struct TPathNames {
  std::vector<std::string> Names;
  bool Absolute = false;
  // It names a folder whatever is there: it ends in "/", "." or "..".
  bool NamesFolder = false;
};

TPathNames Split(const std::string& path) {
  TPathNames parts;
  parts.Absolute = !path.empty() && path.front() == '/';
  for (std::size_t from = 0; from <= path.size();) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    if (slash > from) parts.Names.push_back(path.substr(from, slash - from));
    from = slash + 1;
  }
  parts.NamesFolder = parts.Names.empty() || path.back() == '/' || parts.Names.back() == "." ||
                      parts.Names.back() == "..";
  return parts;
}

// The entry itself, never what a link there leads to. It opens nothing for
// reading or writing, so it never blocks, on a pipe either.
TDescriptor OpenEntry(int folder, const std::string& name) {
  TDescriptor entry(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!entry) ThrowSystemError(errno);
  return entry;
}

struct stat StatusOf(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) ThrowSystemError(errno);
  return status;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Every link has an owner the kernel would trust in a shared sticky folder
// such as /tmp: the folder's owner or the one following the link. Anyone
// else's link there may have been planted to make the save write a file the
// planter could not touch.
void CheckMayFollow(int folder, const struct stat& link) {
  const struct stat status = StatusOf(folder);
  const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
  if (shared && link.st_uid != status.st_uid && link.st_uid != ::geteuid()) {
    ThrowSystemError(EACCES);
  }
}

std::string LinkTarget(int link, const struct stat& status) {
  std::vector<char> buffer(std::size_t(status.st_size) + 1);
  for (;;) {
    const ssize_t length = ::readlinkat(link, "", buffer.data(), buffer.size());
    if (length < 0) ThrowSystemError(errno);
    if (length == 0) ThrowSystemError(ENOENT);
    if (std::size_t(length) < buffer.size()) return std::string(buffer.data(), std::size_t(length));
    buffer.resize(buffer.size() * 2);  // the link changed since it was looked at
  }
}

// The links in /proc (and /dev/stdout, /dev/fd/N, which lead there) name
// files that are already open, such as the shell's redirection of standard
// output; their readable target is no path that could be replaced.
// Not knowing is a failure: taken for an ordinary link, such a link would
// have the open file replaced.
bool IsInProc(int folder) {
  struct statfs status {};
  if (::fstatfs(folder, &status) != 0) ThrowSystemError(errno);
  return status.f_type == PROC_SUPER_MAGIC;
}

// The descriptor number that a link in the program's own /proc/self/fd
// stands for, or -1 for a link anywhere else. The program writes to its own
// descriptor as it is: opened again by name, it would be checked against the
// file's permissions, which a standard output handed over by another user
// (runuser, sudo -u) need not grant.
int OwnDescriptor(int folder, const std::string& name) {
  struct stat own {};
  if (::stat("/proc/self/fd", &own) != 0 || !SameFile(own, StatusOf(folder))) return -1;
  if (name.empty() || name.size() > 9 ||
      name.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  return std::stoi(name);
}

// Walks paths from folder to folder, counting the links it follows.
class TWalker {
 public:
  TDescriptor Start(bool absolute) const {
    TDescriptor start(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!start) ThrowSystemError(errno);
    return start;
  }

  // From `folder`, through every name of `path`, each of which must be a
  // folder or lead to one.
  TDescriptor Through(TDescriptor folder, const std::string& path) {
    const TPathNames parts = Split(path);
    if (parts.Absolute) folder = Start(true);
    for (const std::string& name : parts.Names) folder = Into(std::move(folder), name);
    return folder;
  }

  // The folder `name` in `folder`.
  TDescriptor Into(TDescriptor folder, const std::string& name) {
    if (name == ".") return folder;
    TDescriptor entry = OpenEntry(folder.Get(), name);
    const struct stat status = StatusOf(entry.Get());
    if (S_ISDIR(status.st_mode)) return entry;
    if (!S_ISLNK(status.st_mode)) ThrowSystemError(ENOTDIR);
    MayFollow(folder.Get(), status);
    const std::string target = LinkTarget(entry.Get(), status);
    return Through(std::move(folder), target);
  }

  // Counts a link about to be followed and checks that it may be.
  void MayFollow(int folder, const struct stat& link) {
    if (++links_ > MostLinks) ThrowSystemError(ELOOP);
    CheckMayFollow(folder, link);
  }

 private:
  int links_ = 0;
};

// What is there, not a link: something to replace or to write into.
TSaveTarget TargetOf(TDescriptor folder, const std::string& name, const struct stat& status) {
  if (S_ISDIR(status.st_mode)) ThrowSystemError(EISDIR);
  const TTargetKind kind = S_ISREG(status.st_mode) ? TTargetKind::RegularFile : TTargetKind::Stream;
  return {std::move(folder), name, kind, status};
}

}  // namespace

void ThrowSystemError(int error) { throw std::system_error(error, std::generic_category()); }

TSaveTarget ResolveSaveTarget(const std::string& path) {
  if (path.empty()) ThrowSystemError(ENOENT);
  TPathNames parts = Split(path);
  TWalker walker;
  TDescriptor folder = walker.Start(parts.Absolute);
  if (parts.NamesFolder) {
    walker.Through(std::move(folder), path);
    ThrowSystemError(EISDIR);
  }
  for (;;) {
    std::string name = std::move(parts.Names.back());
    parts.Names.pop_back();
    for (const std::string& inner : parts.Names) folder = walker.Into(std::move(folder), inner);
    TDescriptor entry(::openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry) {
      if (errno != ENOENT) ThrowSystemError(errno);
      return {std::move(folder), name, TTargetKind::NewFile};
    }
    const struct stat status = StatusOf(entry.Get());
    if (!S_ISLNK(status.st_mode)) return TargetOf(std::move(folder), name, status);
    walker.MayFollow(folder.Get(), status);
    if (IsInProc(folder.Get())) {
      TSaveTarget stream{std::move(folder), name, TTargetKind::Stream, status};
      stream.OwnDescriptor = OwnDescriptor(stream.Folder.Get(), name);
      return stream;
    }
    // The link's target is walked from the link's folder, or from / when
    // it is absolute.
    const std::string target = LinkTarget(entry.Get(), status);
    parts = Split(target);
    if (parts.Absolute) folder = walker.Start(true);
    if (parts.NamesFolder) {
      walker.Through(std::move(folder), target);
      ThrowSystemError(EISDIR);
    }
  }
}

TSaveTarget ResolveSaveTargetIn(int folder, const std::string& name) {
  TDescriptor own(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!own) ThrowSystemError(errno);
  TDescriptor entry(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!entry) {
    if (errno != ENOENT) ThrowSystemError(errno);
    return {std::move(own), name, TTargetKind::NewFile};
  }
  const struct stat status = StatusOf(entry.Get());
  if (S_ISLNK(status.st_mode)) ThrowSystemError(ELOOP);
  return TargetOf(std::move(own), name, status);
}

TDescriptor OpenFolder(const std::string& path, bool make) {
  if (path.empty()) ThrowSystemError(ENOENT);
  TPathNames parts = Split(path);
  TWalker walker;
  TDescriptor folder = walker.Start(parts.Absolute);
  if (!parts.Names.empty()) {
    const std::string last = std::move(parts.Names.back());
    parts.Names.pop_back();
    for (const std::string& inner : parts.Names) folder = walker.Into(std::move(folder), inner);
    struct stat status {};
    if (make && ::fstatat(folder.Get(), last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 &&
        errno == ENOENT && ::mkdirat(folder.Get(), last.c_str(), 0777) != 0 && errno != EEXIST) {
      ThrowSystemError(errno);
    }
    folder = walker.Into(std::move(folder), last);
  }
  TDescriptor readable(::openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!readable) ThrowSystemError(errno);
  return readable;
}
