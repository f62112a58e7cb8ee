// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/PageBackup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "shared/FileWriting.h"
#include "shared/SaveTarget.h"
#include "shared/UnfinishedFile.h"

namespace {
constexpr char Prefix[] = "rivurido-";
constexpr std::size_t RandomLetters = 6;
}  // namespace

TPageBackup::TPageBackup(const std::string& pageName, std::string_view content)
    : folder_(::open(Folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!folder_) ThrowSystemError(errno);
  // The page's name, cut to what fits, tells the user whose copy it is.
  const std::size_t room = NAME_MAX - (sizeof Prefix - 1) - RandomLetters - 1;
  TUnfinishedFile copy(folder_.Get(), 0600, Prefix, "-" + pageName.substr(0, room));
  if (copy.Get() < 0) ThrowSystemError(errno);
  // The name is synced into the folder too: after a power cut, a copy that
  // nobody can find is no copy.
  if (!WriteAll(copy.Get(), content.data(), content.size()) || ::fsync(copy.Get()) != 0 ||
      !copy.Keep() || ::fsync(folder_.Get()) != 0) {
    const int error = errno;
    if (!copy.Name().empty()) ::unlinkat(folder_.Get(), copy.Name().c_str(), 0);
    ThrowSystemError(error);
  }
  name_ = copy.Name();
}

TPageBackup::~TPageBackup() {
  if (!kept_) ::unlinkat(folder_.Get(), name_.c_str(), 0);
}

bool TPageBackup::Remove() {
  kept_ = true;
  return ::unlinkat(folder_.Get(), name_.c_str(), 0) == 0;
}

std::string TPageBackup::Path() const { return std::string(Folder) + "/" + name_; }
