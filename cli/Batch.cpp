// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/Batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>

#include "cli/BatchList.h"
#include "cli/BatchProgress.h"
#include "cli/CsvList.h"
#include "cli/OutputFolder.h"
#include "cli/PageInputs.h"
#include "cli/ParallelJobs.h"
#include "page/DoorwayPage.h"
#include "shared/FailureText.h"

namespace {

constexpr char StandardInput[] = "-";

// Each page is synced to disk before it replaces the file of its name, as
// Save to file does. A sync waits for the file system's journal, and syncs
// that wait together share one commit of it: with many pages in flight a
// batch runs at the speed of the disk rather than at one commit per page.
constexpr unsigned PagesInFlight = 16;

std::string ListName(const std::string& list) {
  return list == StandardInput ? "(standard input)" : list;
}

[[noreturn]] void ThrowRowError(const std::string& list, long row, const std::string& reason) {
  throw EBatchError(ListName(list) + ":" + std::to_string(row) + ": " + reason);
}

// The list's file, or standard input, open for as long as it is read.
class TListInput {
 public:
  explicit TListInput(const std::string& list)
      : owned_(list != StandardInput),
        fd_(owned_ ? ::open(list.c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO) {}
  ~TListInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  TListInput(const TListInput&) = delete;
  TListInput& operator=(const TListInput&) = delete;

  int Descriptor() const { return fd_; }

 private:
  bool owned_;
  int fd_;
};

std::deque<TBatchPage> ReadList(const std::string& list) {
  const std::string cannotRead =
      "cannot read the list " +
      (list == StandardInput ? std::string("on standard input") : "'" + list + "'");
  const TListInput input(list);
  if (input.Descriptor() < 0) throw std::system_error(errno, std::generic_category(), cannotRead);
  try {
    return ReadBatchList(input.Descriptor());
  } catch (const ERowError& error) {
    ThrowRowError(list, error.Row, error.what());
  } catch (const std::system_error& error) {
    throw std::system_error(error.code(), cannotRead);
  }
}

std::string FileName(const TBatchPage& page) { return page.Name + ".html"; }

}  // namespace

void RunBatch(const TBatchCommand& command) {
  const TOutputFolder folder(command.OutputFolder);
  const std::deque<TBatchPage> pages = ReadList(command.List);
  for (const TBatchPage& page : pages) {
    if (const auto refusal = folder.Refusal(FileName(page))) {
      ThrowRowError(command.List, page.Row, *refusal);
    }
  }

  TBatchProgress progress(pages.size(), !command.Quiet);
  const auto failure = RunJobs(
      pages.size(), PagesInFlight,
      [&](std::size_t i) {
        const TBatchPage& page = pages[i];
        folder.Write(FileName(page), JoinPageText(BuildDoorwayPage(PageInputs(page.Page))));
      },
      [&](std::size_t done) { progress.PagesDone(done); });
  progress.Clear();
  if (failure) {
    ThrowRowError(command.List, pages[failure->Index].Row,
                  ErrorBoxText(ExceptionMessage(failure->Error)).toStdString());
  }
  folder.Sync();
}
