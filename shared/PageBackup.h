// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

#include "shared/Descriptor.h"

// A complete copy of a page's old content, on disk before the page is
// written over in place and removed once the new page is on disk. Whatever
// stops that writing, the old page is whole in one place or the other. The
// copy is kept in /var/tmp, which every user may write and which outlives a
// restart, as "rivurido-XXXXXX-NAME" (six random letters, then the page's
// name), readable by its owner alone.
class TPageBackup {
 public:
  // Throws std::system_error when the copy cannot be made whole and synced.
  TPageBackup(const std::string& pageName, std::string_view content);
  // Removes the copy unless it is to be kept.
  ~TPageBackup();
  TPageBackup(const TPageBackup&) = delete;
  TPageBackup& operator=(const TPageBackup&) = delete;

  void Keep() { kept_ = true; }
  // Removes the copy now. False, with errno, when it cannot; the copy is
  // then kept.
  bool Remove();
  std::string Path() const;

  static constexpr char Folder[] = "/var/tmp";

 private:
  TDescriptor folder_;
  std::string name_;
  bool kept_ = false;
};
