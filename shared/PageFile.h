// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

struct TSaveTarget;

// The page file could not be created, and nothing was written: "Cannot
// create file "PATH". REASON", with the path made absolute and the reason
// told as the system's descriptions are, without a final full stop.
class EFCreateError : public std::runtime_error {
 public:
  EFCreateError(const QString& path, const QString& reason);
};

// The page's bytes could not all be written. Where the page was being
// written over in place and its old content could not be put back whole,
// the message says where the copy of the old page is kept.
class EWriteError : public std::runtime_error {
 public:
  EWriteError() : std::runtime_error("Stream write error") {}
  explicit EWriteError(const std::string& keptCopy);
};

// The system's description of an error number as messages tell it.
QString SystemErrorText(int error);

// Whether a pipe or device that takes no bytes may keep the writer waiting.
enum class TStreamWaiting {
  Never,            // the window's thread: a pipe without a reader is a failure
  AsLongAsItTakes,  // a command, which waits for a reader as cat does
};

// How a page takes its place at its target: the one step that changes what
// the target holds, the rename of the finished page or its writing in place.
// A batch passes one, to keep its pages from taking each other's place.
class TPagePlacement {
 public:
  virtual ~TPagePlacement() = default;
  // Runs `place` for the target, or throws to refuse it.
  virtual void Place(const TSaveTarget& target, const std::function<void()>& place) = 0;
};

// When the folder of a page that took its place by name reaches the disk,
// so that a power cut cannot bring the old page back.
enum class TFolderSync {
  EachSave,  // right after the page took its place
  ByCaller,  // once for many pages, by the caller (a batch)
};

struct TPageWriting {
  TStreamWaiting Streams = TStreamWaiting::Never;
  TPagePlacement* Placement = nullptr;
  TFolderSync FolderSync = TFolderSync::EachSave;
};

// How long a save waits for another save of the same file to finish before
// it gives up with nothing written.
constexpr std::chrono::seconds LongestWaitForAnotherSave{5};

// Writes the bytes as the whole content of the file at `path`, replacing a
// file that is there without a question. Throws EFCreateError or EWriteError.
// Returns what the user should still be told of a save that succeeded (a
// copy of the old page that could not be removed), or an empty text.
//
// Saves of one file exclude each other, in one process or in several: a
// save waits for the one before it to finish, or after a few seconds gives
// up with nothing written. The page a save that succeeds writes is whole.
//
// A file is replaced by a new one made beside it, which takes the old one's
// owner, group, mode, ACL and extended attributes and replaces it only once
// every byte is on disk: the target is the old file or the new one, whole,
// after any failure or kill. Only where no such file can be made (a folder
// the user may not write, another user's page) is the file written over in
// place: then a copy of the old page is kept on disk until the new one is,
// and the page is cut to nothing before it is written, so that a stop
// leaves the old page whole in one place or the other, and never the new
// page followed by the end of the old one. A file nobody may write is
// refused, also to the superuser. Symbolic links are written through and
// kept, unless they may have been planted in a shared sticky folder.
// Devices, pipes, sockets and files already open through /proc (/dev/stdout)
// are written into, never replaced. Once a page has taken its place by
// name, its folder is synced too, unless the caller does it.
[[nodiscard]] QString WritePageFile(const QString& path, const QByteArray& bytes,
                                    const TPageWriting& writing = {});

// The same for the file `name` in an open folder, where a symbolic link is
// refused; `shownPath` is the path that messages name.
[[nodiscard]] QString WritePageFileIn(int folder, const std::string& name, const QString& shownPath,
                                      const QByteArray& bytes, const TPageWriting& writing);
