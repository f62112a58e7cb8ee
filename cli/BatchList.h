// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <string>

#include "page/DoorwayPage.h"

// One row of a batch list: the page it asks for and the name it is saved
// under, without the ".html".
struct TBatchPage {
  long Row = 0;
  std::string Name;
  TDoorwayPageInputs Page;
};

// Reads the whole CSV list on `fd` and checks every row: the list is not
// UTF-16; the header names known columns, each once, `name` among them;
// every value keeps the rule of the single-page command's values; every
// name is a usable file name, and no two are the same. Throws ERowError for the first fault found.
// The rows grow in blocks, never copied as they come, so a long list takes little more memory than
// its own size.
std::deque<TBatchPage> ReadBatchList(int fd);

// The file name a row's page is saved under in the output folder.
std::string PageFileName(const TBatchPage& page);

// The bytes saved for a row: the page text of its inputs.
std::string PageText(const TBatchPage& page);
