// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// Feeds the batch list reader the raw bytes of any file a user could hand
// --batch, and follows every row it accepts to the file name and the bytes
// that the batch would save, without saving them. Checks, for every input,
// that a list is refused with one plain line naming a row, or that every
// page it gives is one a folder can safely take; and that a list read in
// pieces, as a pipe delivers it, reads as it does whole.

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "FuzzChecks.h"
#include "MemoryFile.h"
#include "PageChecks.h"
#include "cli/BatchList.h"
#include "cli/CsvList.h"
#include "page/DoorwayPage.h"
#include "shared/Utf8Text.h"

namespace {

// A socket of packets keeps about ten unread before its writer waits
// (net.unix.max_dgram_qlen), and a read of the list reader takes at most
// 64 KiB: a list is cut into no more pieces, and a longer one is read whole.
constexpr std::size_t MostPieces = 8;
constexpr std::size_t LongestInPieces = 64 * 1024;

constexpr std::string_view Extension = ".html";
constexpr std::string_view FooterName = "Rivurido";

// What reading a list came to: its pages, or the row and reason of its fault.
struct TOutcome {
  std::deque<TBatchPage> Pages;
  long FaultRow = 0;
  std::string Fault;
};

TOutcome Read(int fd) {
  try {
    return {ReadBatchList(fd), 0, {}};
  } catch (const ERowError& error) {
    return {{}, error.Row, error.what()};
  }
}

// The list as a socket delivers it: in pieces, each read returning one.
// Where the cuts fall comes from the bytes themselves, so that an input
// always reads the same way and a finding can be replayed.
TOutcome ReadInPieces(std::string_view list) {
  std::minstd_rand random(std::uint32_t(std::hash<std::string_view>{}(list)));
  std::vector<std::size_t> cuts{0, list.size()};
  for (std::size_t i = 1 + random() % MostPieces; i > 1; --i) {
    cuts.push_back(random() % list.size());
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  int ends[2];
  Require(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0,
          "a socket pair can be made");
  // Each piece holds at least one byte: an empty one would read as the end.
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const std::string_view piece = list.substr(cuts[i], cuts[i + 1] - cuts[i]);
    Require(::send(ends[1], piece.data(), piece.size(), MSG_NOSIGNAL) == ssize_t(piece.size()),
            "the socket takes a piece whole");
  }
  ::close(ends[1]);
  TOutcome outcome = Read(ends[0]);
  ::close(ends[0]);
  return outcome;
}

bool SamePages(const std::deque<TBatchPage>& a, const std::deque<TBatchPage>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    const auto tie = [](const TBatchPage& page) {
      const TDoorwayPageInputs& in = page.Page;
      return std::tie(page.Row, page.Name, in.Title, in.SiteUrl, in.Keywords, in.Description,
                      in.FooterName);
    };
    return tie(x) == tie(y);
  });
}

// Spelt out byte by byte, apart from the test the reader uses, so that a
// fault in that test shows here: C0 controls and DEL are single bytes, C1
// controls (U+0080 to U+009F) are C2 80 to C2 9F.
bool HoldsControlCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80) {
      return true;
    }
  }
  return false;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

void CheckFileName(std::string_view file) {
  Require(file.size() <= NAME_MAX, "a file name is longer than the system allows");
  Require(
      file.size() > Extension.size() && file.substr(file.size() - Extension.size()) == Extension,
      "a file name is not a name followed by .html");
  Require(file.front() != '.', "a file name starts with '.'");
  Require(file.find('/') == file.npos, "a file name holds '/'");
  Require(!HoldsControlCharacter(file), "a file name holds a control character");
  Require(IsUtf8(file), "a file name is not UTF-8");
}

void CheckInputs(const TDoorwayPageInputs& inputs) {
  for (const std::string* value : {&inputs.Title, &inputs.SiteUrl, &inputs.Keywords}) {
    Require(IsUtf8(*value), "a one-line value is not UTF-8");
    Require(!HasLineBreak(*value), "a one-line value holds a line break");
  }
  Require(IsUtf8(inputs.Description), "a description is not UTF-8");
  Require(HasOnlyCrLfLineBreaks(inputs.Description), "a description holds a lone CR or LF");
  Require(inputs.FooterName == FooterName, "the footer is not the program's name");
}

void CheckPages(const std::deque<TBatchPage>& pages) {
  std::set<std::string> files;
  long lastRow = 1;
  for (const TBatchPage& page : pages) {
    Require(page.Row > lastRow, "the rows are not in the list's order after its header");
    lastRow = page.Row;
    const std::string file = PageFileName(page);
    CheckFileName(file);
    Require(files.insert(file).second, "two pages have one file name");
    CheckInputs(page.Page);
    CheckPageText(PageText(page), page.Page);
  }
}

// Told as LIST:ROW: reason, on a terminal: one line, nothing it acts on.
void CheckFault(const TOutcome& outcome) {
  Require(outcome.FaultRow >= 1, "a fault names no row");
  Require(!outcome.Fault.empty(), "a fault gives no reason");
  Require(!HoldsControlCharacter(outcome.Fault), "a fault's reason holds a control character");
  Require(IsUtf8(outcome.Fault), "a fault's reason is not UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TMemoryFile file;
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  file.Hold(list);
  const TOutcome whole = Read(file.Descriptor());
  if (whole.Fault.empty()) {
    CheckPages(whole.Pages);
  } else {
    CheckFault(whole);
  }
  if (!list.empty() && list.size() <= LongestInPieces) {
    const TOutcome pieces = ReadInPieces(list);
    Require(pieces.FaultRow == whole.FaultRow && pieces.Fault == whole.Fault &&
                SamePages(pieces.Pages, whole.Pages),
            "the list read in pieces differs from the list read whole");
  }
  return 0;
}
