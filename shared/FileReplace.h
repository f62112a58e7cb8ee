// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

#include "shared/SaveTarget.h"

// The three ways the page writer puts bytes at a target. Each throws
// std::system_error with the system's reason while nothing has been written
// yet, and EWriteError once writing has begun.

// Writes the bytes to a new file beside the target, gives it the old file's
// owner, group and mode, flushes it to disk and renames it over the target:
// the target is the old file or the new one, whole, at every moment. Returns
// false, having written nothing, where that cannot be done for an existing
// file: no new file can be made in its folder, or the old owner cannot be
// given to one.
bool ReplaceAtomically(const TSaveTarget& target, const QByteArray& bytes);

// Writes the bytes over the existing file itself, which keeps its owner,
// mode and links; when writing fails, the old content is written back.
void WriteInPlace(const TSaveTarget& target, const QByteArray& bytes);

// Appends the bytes to a device, pipe, socket or already open file, whose
// content is not the writer's to replace.
void WriteToStream(const TSaveTarget& target, const QByteArray& bytes);
