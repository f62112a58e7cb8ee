// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/FileAttributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr char AccessAcl[] = "system.posix_acl_access";

bool NotPermitted(int error) {
  return error == EPERM || error == EACCES || error == ENOTSUP || error == EOPNOTSUPP;
}

// What the system returns in a buffer it sizes itself: asked for the size,
// then for the content, again if it grew in between. Empty where the file
// system keeps no extended attributes.
std::string Fetch(const std::function<ssize_t(char*, std::size_t)>& fetch) {
  for (;;) {
    const ssize_t size = fetch(nullptr, 0);
    if (size < 0 && (errno == ENOTSUP || errno == EOPNOTSUPP)) return {};
    if (size < 0) ThrowSystemError(errno);
    if (size == 0) return {};
    std::string buffer(std::size_t(size), '\0');
    const ssize_t got = fetch(buffer.data(), buffer.size());
    if (got >= 0) return buffer.substr(0, std::size_t(got));
    if (errno != ERANGE) ThrowSystemError(errno);
  }
}

std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t from = 0; from < list.size();) {
    const std::size_t end = list.find('\0', from);
    names.push_back(list.substr(from, end - from));
    from = end == std::string::npos ? list.size() : end + 1;
  }
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Copies every extended attribute of the target, its ACL among them, and
// takes away an ACL the copy inherited from its folder that the target does
// not have. False where the user may not read or set one.
bool CopyExtendedAttributes(const std::string& old, int copy,
                            const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string value;
    try {
      value = Fetch([&](char* into, std::size_t size) {
        return ::lgetxattr(old.c_str(), name.c_str(), into, size);
      });
    } catch (const std::system_error& failure) {
      if (failure.code().value() == ENODATA) continue;  // removed meanwhile
      if (NotPermitted(failure.code().value())) return false;
      throw;
    }
    if (::fsetxattr(copy, name.c_str(), value.data(), value.size(), 0) != 0) {
      if (NotPermitted(errno)) return false;
      ThrowSystemError(errno);
    }
  }
  const auto own =
      Names(Fetch([&](char* into, std::size_t size) { return ::flistxattr(copy, into, size); }));
  if (Has(own, AccessAcl) && !Has(names, AccessAcl) && ::fremovexattr(copy, AccessAcl) != 0) {
    if (NotPermitted(errno)) return false;
    ThrowSystemError(errno);
  }
  return true;
}

// Whether the page's group makes a difference to anyone's rights: it may do
// something that others may not, or it is the group the page runs as.
bool GroupMatters(mode_t mode) {
  return ((mode >> 3) & 07) != (mode & 07) || (mode & S_ISGID) != 0;
}

}  // namespace

bool GiveAttributes(const TSaveTarget& target, int copy) {
  const struct stat& old = target.Status;
  struct stat current {};
  if (::fstat(copy, &current) != 0) ThrowSystemError(errno);
  // Owner and group first: changing them clears the set-id bits and
  // capabilities that the mode and the attributes then put back.
  bool groupKept = true;
  if (current.st_uid != old.st_uid) {
    if (::fchown(copy, old.st_uid, old.st_gid) != 0) {
      if (NotPermitted(errno)) return false;
      ThrowSystemError(errno);
    }
  } else if (current.st_gid != old.st_gid && ::fchown(copy, uid_t(-1), old.st_gid) != 0) {
    if (!NotPermitted(errno)) ThrowSystemError(errno);
    groupKept = false;
  }
  // Read through the folder, as the name may be reached by no path any more.
  const std::string oldPath =
      "/proc/self/fd/" + std::to_string(target.Folder.Get()) + "/" + target.Name;
  const auto names = Names(Fetch(
      [&](char* into, std::size_t size) { return ::llistxattr(oldPath.c_str(), into, size); }));
  if (!groupKept && (Has(names, AccessAcl) || GroupMatters(old.st_mode))) return false;
  if (!CopyExtendedAttributes(oldPath, copy, names)) return false;
  if (::fchmod(copy, old.st_mode & 07777) != 0) {
    if (NotPermitted(errno)) return false;
    ThrowSystemError(errno);
  }
  // The system may have refused a bit without a word (set-group-id for a
  // group the user is not in).
  if (::fstat(copy, &current) != 0) ThrowSystemError(errno);
  return current.st_uid == old.st_uid && (!groupKept || current.st_gid == old.st_gid) &&
         (current.st_mode & 07777) == (old.st_mode & 07777);
}
