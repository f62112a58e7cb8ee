// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// The page file could not be created: the message names the absolute path
// and the system's description of why.
class EFCreateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The page's bytes could not all be written.
class EWriteError : public std::runtime_error {
 public:
  EWriteError() : std::runtime_error("Stream write error") {}
};

// Writes the bytes as the whole content of the file at `path`, replacing a
// file that is there without a question.
//
// A file is replaced by a new one made beside it, which takes the old one's
// owner, group and mode and replaces it only once every byte is on disk: the
// target is the old file or the new one, whole, after any failure or kill.
// Where no file can be made beside it (a folder the user may not write), the
// file is written over in place and gets its old content back if that
// fails. A file nobody may write is refused, also to the superuser. Symbolic
// links are written through and kept, unless they may have been planted in a
// shared sticky folder. Devices, pipes, sockets and files already open
// through /proc (/dev/stdout) are written into, never replaced.
void WritePageFile(const QString& path, const QByteArray& bytes);
