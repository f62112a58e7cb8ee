// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/stat.h>

#include <string>

// What a path names when a page is saved to it, with symbolic links followed
// as the page writer follows them.
enum class TTargetKind {
  NewFile,      // nothing there yet
  RegularFile,  // a file whose content the page replaces
  Stream,       // a device, pipe or socket, or an open file reached through
                // /proc: written into, never replaced
};

struct TSaveTarget {
  std::string Path;  // the name at the end of any links
  TTargetKind Kind;
  struct stat Status;  // of the name at Path, as lstat tells it; unset for a new file
};

// How the writer's steps report a failure before anything is written: the
// system's error number as std::system_error, told in the error box with the
// system's own description.
[[noreturn]] void ThrowSystemError(int error);

// Follows the links at the end of `path` one by one. A link in a sticky folder
// that anyone can write is followed only if it belongs to the folder's owner
// or to the saving user, as the kernel's guard against planted links would
// allow an open to follow it (the writer replaces files by rename, which that
// guard never sees). Throws std::system_error with the system's reason: EACCES
// for a refused link, ELOOP after 40 links, EISDIR for a folder, and whatever
// looking at a name reports (ENAMETOOLONG, ENOTDIR...).
TSaveTarget ResolveSaveTarget(std::string path);

// The folder part of a path and its last name, as the system reads them.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
