// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/Descriptor.h"
#include "shared/PageFile.h"

// A page of a batch as its folder knows it.
struct TFolderPage {
  std::string FileName;
  long Row = 0;
};

// The folder that a batch saves its pages in, opened once for the whole
// batch; pages go into it by plain file names, never by paths.
//
// A page replaces only a plain file or nothing: a symbolic link by the
// page's name is refused, never followed, so that no page lands outside
// the folder through a link that someone left in it; so is a folder, a
// device or a pipe, which a page cannot replace whole.
//
// Two names of a batch may reach one file where the file system does not
// tell letter case apart (exFAT, FAT, a case-folded folder) or through hard
// links. Each page therefore takes its place only if its name still reaches
// what it reached when the batch began; otherwise it is refused, with the
// page whose file is there named, and nothing is lost.
class TOutputFolder : public TPagePlacement {
 public:
  // Opens the folder, making it first where only its last name is missing.
  // Links along the path are followed as the page writer follows them.
  // Throws std::system_error.
  TOutputFolder(std::string path, std::vector<TFolderPage> pages);

  // Looks at the name of every page before anything is written. Returns the
  // first page that cannot be saved and why: a link, folder, device or pipe
  // under its name, or a file that an earlier page's name reaches too.
  std::optional<std::pair<std::size_t, std::string>> Check();

  // Saves page `index` the way Save to file saves a page: whole, replacing
  // what was there only once every byte is on disk, and returns its warning
  // (see WritePageFile). The folder itself is synced by Sync(). Throws
  // EFCreateError or EWriteError as Save to file does. Safe to call from
  // several threads.
  [[nodiscard]] QString Write(std::size_t index, std::string_view bytes);

  // Makes the folder's entries durable: once this returns, every page
  // written is there after a crash. Throws std::system_error.
  void Sync() const;

  void Place(const TSaveTarget& target, const std::function<void()>& place) override;

 private:
  // What tells one file from another, as the file system reports it afresh.
  struct TFileState {
    dev_t Device;
    ino_t Inode;
    off_t Size;
    timespec Modified;
    timespec Changed;
  };
  // The bytes a page was written with: on file systems that number files by
  // name (FUSE mounts), the content tells whose page a file is.
  struct TPrint {
    std::size_t Size;
    std::size_t Hash;
  };

  bool IsEmpty() const;
  std::optional<std::string> Refusal(const std::string& fileName) const;
  std::optional<TFileState> Look(const std::string& fileName) const;
  std::optional<std::size_t> WhosePage(const std::string& fileName) const;
  QString Shown(const std::string& fileName) const;

  std::string path_;
  TDescriptor fd_;
  std::vector<TFolderPage> pages_;
  std::unordered_map<std::string, std::size_t> indexOf_;
  // Guarded by placing_ once pages are written.
  std::mutex placing_;
  std::vector<std::optional<TFileState>> seen_;     // when the batch began
  std::vector<std::optional<TFileState>> written_;  // once each page took its place
  std::vector<std::optional<TPrint>> prints_;
};
