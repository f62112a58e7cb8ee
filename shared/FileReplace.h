// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <stdexcept>

#include "shared/PageFile.h"
#include "shared/SaveTarget.h"

// The three ways the page writer puts bytes at a target. Each throws
// std::system_error with the system's reason, or ERefusal with one of its
// own, while nothing has been written yet, and EWriteError once writing has
// begun.

// Nothing was written, for a reason the system has no words for.
class ERefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TReplacement {
  Done,
  NotPossible,  // nothing written: the page is to be written in place
  NameTaken,    // nothing written: a file took the new file's name meanwhile
};

// Writes the bytes to a new file beside the target, gives it the old file's
// attributes, flushes it to disk and renames it over the target, or for a
// new file, gives it the target's name while nothing has it: the target is
// the old file or the new one, whole, at every moment. Then syncs the
// folder, as `writing` says. Returns NotPossible, having written nothing,
// where that cannot be done for an existing file: no new file can be made
// in its folder, or it cannot be given the old file's attributes.
TReplacement ReplaceAtomically(const TSaveTarget& target, const QByteArray& bytes,
                               const TPageWriting& writing);

// Writes the bytes over the existing file itself, which keeps its owner,
// mode, attributes and links. A copy of the old content is kept on disk
// meanwhile; when writing fails, the old content is put back, or where that
// fails too, the copy is kept and the failure says where. Returns a warning
// naming the copy where it could not be removed after the page was written,
// or an empty text.
QString WriteInPlace(const TSaveTarget& target, const QByteArray& bytes, TPagePlacement* placement);

// Appends the bytes to a device, pipe, socket or already open file, whose
// content is not the writer's to replace.
void WriteToStream(const TSaveTarget& target, const QByteArray& bytes, TStreamWaiting waiting);
