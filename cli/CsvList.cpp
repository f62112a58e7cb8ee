// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/CsvList.h"

#include <csv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <new>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The file's first bytes, once there are enough of them to tell a
// byte-order mark.
void CheckNotUtf16(std::string_view start) {
  const std::string_view mark = start.substr(0, 2);
  if (mark == "\xFF\xFE" || mark == "\xFE\xFF") throw ERowError(1, Utf16File);
}

// The parser's state between its callbacks. The callbacks come from C code,
// so nothing may be thrown through them: a failure of `take` is kept and
// thrown once the parser has returned.
struct TReading {
  const std::function<void(TCsvRecord&)>& Take;
  TCsvRecord Record;
  std::exception_ptr Failure;
};

void TakeField(void* bytes, std::size_t size, void* state) {
  auto& reading = *static_cast<TReading*>(state);
  if (reading.Failure) return;
  try {
    reading.Record.Fields.emplace_back(static_cast<const char*>(bytes), size);
  } catch (...) {
    reading.Failure = std::current_exception();
  }
}

void TakeRecord(int /*terminator*/, void* state) {
  auto& reading = *static_cast<TReading*>(state);
  if (reading.Failure) return;
  try {
    ++reading.Record.Row;
    reading.Take(reading.Record);
    reading.Record.Fields.clear();
  } catch (...) {
    reading.Failure = std::current_exception();
  }
}

// Values go into pages verbatim, so no character counts as padding.
int NoSpace(unsigned char) { return 0; }

class TParser {
 public:
  TParser() {
    // Strict: a stray quote in a field, or a quoted field that never ends,
    // is a malformed file rather than a guess at what was meant.
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    csv_set_space_func(&parser_, NoSpace);
  }
  ~TParser() { csv_free(&parser_); }
  TParser(const TParser&) = delete;
  TParser& operator=(const TParser&) = delete;

  void Parse(std::string_view bytes, TReading& reading) {
    const std::size_t parsed =
        csv_parse(&parser_, bytes.data(), bytes.size(), TakeField, TakeRecord, &reading);
    Check(parsed == bytes.size(), reading);
  }

  void Finish(TReading& reading) {
    Check(csv_fini(&parser_, TakeField, TakeRecord, &reading) == 0, reading);
  }

 private:
  void Check(bool parsed, const TReading& reading) {
    if (reading.Failure) std::rethrow_exception(reading.Failure);
    if (parsed) return;
    if (csv_error(&parser_) == CSV_ENOMEM || csv_error(&parser_) == CSV_ETOOBIG) {
      throw std::bad_alloc();
    }
    throw ERowError(reading.Record.Row + 1,
                    "malformed CSV: a quote that does not open or close a quoted field, or a "
                    "quoted field that never ends");
  }

  csv_parser parser_{};
};

std::size_t ReadSome(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, into, size);
    if (got >= 0) return std::size_t(got);
    if (errno != EINTR) throw std::system_error(errno, std::generic_category());
  }
}

}  // namespace

void ReadCsvRecords(int fd, const std::function<void(TCsvRecord&)>& take) {
  TParser parser;
  TReading reading{take, {}, {}};
  std::array<char, 64 * 1024> chunk;
  // The first bytes are held back until they show whether they are a
  // byte-order mark, which a read from a pipe may deliver in pieces.
  std::string start;
  for (std::size_t got; (got = ReadSome(fd, chunk.data(), chunk.size())) != 0;) {
    std::string_view bytes(chunk.data(), got);
    if (start.size() < ByteOrderMark.size()) {
      const std::size_t wanted = ByteOrderMark.size() - start.size();
      start.append(bytes.substr(0, wanted));
      bytes.remove_prefix(std::min(wanted, bytes.size()));
      if (start.size() < ByteOrderMark.size()) continue;
      CheckNotUtf16(start);
      parser.Parse(start == ByteOrderMark ? std::string_view() : start, reading);
    }
    parser.Parse(bytes, reading);
  }
  if (start.size() < ByteOrderMark.size()) {
    CheckNotUtf16(start);
    parser.Parse(start, reading);
  }
  parser.Finish(reading);
}
