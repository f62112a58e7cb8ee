// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

#include "cli/CommandLine.h"

// A batch failed at a row of its list; the message is the whole line to
// tell, "LIST:ROW: reason".
class EBatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Saves one page for each row of the command's list in its folder, which is
// made where only its last name is missing. The whole list, and the folder
// under every page's name, is checked first, so a bad row writes nothing;
// then the pages are written, and the first failure stops the batch. Throws
// EBatchError for a bad row or a page that cannot be written,
// std::system_error when the list or the folder cannot be opened.
void RunBatch(const TBatchCommand& command);
