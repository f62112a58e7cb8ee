// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/stat.h>

#include <string>

#include "shared/Descriptor.h"

// What a path names when a page is saved to it, with symbolic links followed
// as the page writer follows them.
enum class TTargetKind {
  NewFile,      // nothing there yet
  RegularFile,  // a file whose content the page replaces
  Stream,       // a device, pipe or socket, or an open file reached through
                // /proc: written into, never replaced
};

// A target is reached through its folder, opened once while the path was
// walked, so that a folder swapped for a link afterwards cannot send the page
// elsewhere.
struct TSaveTarget {
  TDescriptor Folder;  // the folder the name is in (O_PATH)
  std::string Name;    // the name in it, at the end of any links
  TTargetKind Kind = TTargetKind::NewFile;
  struct stat Status {};  // of the name, not following it; unset for a new file
  // For a stream that is one of the program's own open files (/dev/stdout,
  // /dev/fd/N): its number, written to as it is; -1 otherwise.
  int OwnDescriptor = -1;
};

// How the writer's steps report a failure before anything is written: the
// system's error number as std::system_error, told in the error box with the
// system's own description.
[[noreturn]] void ThrowSystemError(int error);

// Walks the path one name at a time, as the system would, following links
// in the folders along it and at its end. A link in a sticky folder that
// anyone can write is followed only if it belongs to the folder's owner or to
// the saving user, as the kernel's guard against planted links would allow
// (the kernel guards only the last name of a path, and only where the
// system administrator turned the guard on). Throws std::system_error with
// the system's reason: EACCES for a refused link, ELOOP after 40 links,
// EISDIR for a folder, and whatever looking at a name reports (ENOENT,
// ENAMETOOLONG, ENOTDIR...).
TSaveTarget ResolveSaveTarget(const std::string& path);

// The target `name` in an open folder, where a link is never followed:
// ELOOP for a link.
TSaveTarget ResolveSaveTargetIn(int folder, const std::string& name);

// Opens the folder at `path`, following links by the same rule, for reading
// its entries and syncing it. Where only its last name is missing, the folder
// is made first (mode 0777 less the umask) when `make` says so. Throws
// std::system_error.
TDescriptor OpenFolder(const std::string& path, bool make);
