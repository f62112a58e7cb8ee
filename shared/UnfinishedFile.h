// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <string>

#include "shared/Descriptor.h"

// A file being written in a folder. Where the system has them, it is a file
// without a name until it is finished, so that a save stopped while writing
// leaves nothing behind; elsewhere (FAT, some network file systems) it has a
// name of its own from the start. Whatever name it has is removed when it
// goes, unless it was finished under a name to keep.
class TUnfinishedFile {
 public:
  // Makes the file in `folder` with `mode`, less the umask. Its own names
  // are `prefix`, six random letters and `suffix`. On failure Get() is
  // negative and errno says why.
  TUnfinishedFile(int folder, mode_t mode, std::string prefix, std::string suffix);
  ~TUnfinishedFile();
  TUnfinishedFile(const TUnfinishedFile&) = delete;
  TUnfinishedFile& operator=(const TUnfinishedFile&) = delete;

  int Get() const { return fd_.Get(); }

  // Moves the finished file to `name` in its folder, replacing what is
  // there. False, with errno, when it cannot.
  bool Rename(const std::string& name);

  // Gives the finished file the name `name` in its folder only while
  // nothing has that name: false, with EEXIST, when something has, and
  // false, with errno, when it cannot. A file system that cannot refuse to
  // replace (EINVAL) has the name replaced.
  bool Link(const std::string& name);

  // Keeps the finished file under a name of its own, which Name() then
  // tells. False, with errno, when it cannot.
  bool Keep();

  // Removes whatever name the file has now, rather than when it goes.
  void Discard();
  const std::string& Name() const { return name_; }

 private:
  bool GiveName();
  std::string SelfPath() const;
  std::string PickName() const;

  int folder_;
  std::string prefix_;
  std::string suffix_;
  TDescriptor fd_;
  std::string name_;
  bool kept_ = false;
};
