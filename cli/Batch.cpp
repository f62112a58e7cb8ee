// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/Batch.h"

#include <QString>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <system_error>

#include "cli/BatchList.h"
#include "cli/BatchProgress.h"
#include "cli/CsvList.h"
#include "cli/InputFile.h"
#include "cli/OutputFolder.h"
#include "cli/ParallelJobs.h"
#include "shared/FailureText.h"

namespace {

// Each page is synced to disk before it replaces the file of its name, as
// Save to file does. A sync waits for the file system's journal, and syncs
// that wait together share one commit of it: with many pages in flight a
// batch runs at the speed of the disk rather than at one commit per page.
constexpr unsigned PagesInFlight = 16;

[[noreturn]] void ThrowRowError(const std::string& list, long row, const std::string& reason) {
  throw EBatchError(InputName(list) + ":" + std::to_string(row) + ": " + reason);
}

std::deque<TBatchPage> ReadList(const std::string& list) {
  const std::string cannotRead = "cannot read the list from " + QuotedInputName(list);
  const TInputFile input(list);
  if (input.Descriptor() < 0) throw std::system_error(errno, std::generic_category(), cannotRead);
  try {
    return ReadBatchList(input.Descriptor());
  } catch (const ERowError& error) {
    ThrowRowError(list, error.Row, error.what());
  } catch (const std::system_error& error) {
    throw std::system_error(error.code(), cannotRead);
  }
}

std::vector<TFolderPage> FolderPages(const std::deque<TBatchPage>& pages) {
  std::vector<TFolderPage> folderPages;
  folderPages.reserve(pages.size());
  for (const TBatchPage& page : pages) folderPages.push_back({PageFileName(page), page.Row});
  return folderPages;
}

}  // namespace

void RunBatch(const TBatchCommand& command) {
  const std::deque<TBatchPage> pages = ReadList(command.List);
  TOutputFolder folder(command.OutputFolder, FolderPages(pages));
  if (const auto fault = folder.Check())
    ThrowRowError(command.List, pages[fault->first].Row, fault->second);

  TBatchProgress progress(pages.size(), !command.Quiet);
  // One for each page, so that the threads never share one.
  std::vector<QString> warnings(pages.size());
  const auto failure = RunJobs(
      pages.size(), PagesInFlight,
      [&](std::size_t i) { warnings[i] = folder.Write(i, PageText(pages[i])); },
      [&](std::size_t done) { progress.PagesDone(done); });
  progress.Clear();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (warnings[i].isEmpty()) continue;
    std::fprintf(stderr, "%s:%ld: %s\n", InputName(command.List).c_str(), pages[i].Row,
                 ErrorBoxText(warnings[i]).toUtf8().constData());
  }
  if (failure) {
    ThrowRowError(command.List, pages[failure->Index].Row,
                  ErrorBoxText(ExceptionMessage(failure->Error)).toStdString());
  }
  folder.Sync();
}
