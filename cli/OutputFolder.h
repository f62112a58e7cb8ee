// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder that a batch saves its pages in, opened once for the whole
// batch. It takes only plain file names, never paths.
//
// A page replaces only a plain file or nothing: a symbolic link by the
// page's name is refused, never followed, so that no page lands outside
// the folder through a link that someone left in it; so is a folder, a
// device or a pipe, which a page cannot replace whole.
class TOutputFolder {
 public:
  // Throws std::system_error when `path` cannot be opened as a folder.
  explicit TOutputFolder(std::string path);
  ~TOutputFolder();
  TOutputFolder(const TOutputFolder&) = delete;
  TOutputFolder& operator=(const TOutputFolder&) = delete;

  // Why a page cannot be saved as `fileName`, or nothing when it can.
  std::optional<std::string> Refusal(const std::string& fileName) const;

  // Saves the bytes as `fileName` the way Save to file saves a page: whole,
  // replacing what was there only once every byte is on disk. Throws
  // EFCreateError or EWriteError as Save to file does.
  void Write(const std::string& fileName, std::string_view bytes) const;

  // Makes the folder's entries durable: once this returns, every page
  // written is there after a crash. Throws std::system_error.
  void Sync() const;

 private:
  bool IsStillAtPath() const;

  std::string path_;
  int fd_;
};
