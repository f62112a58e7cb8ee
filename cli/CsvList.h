// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A fault in one row of a list; rows are counted from 1, the header row
// included, as a spreadsheet numbers them.
class ERowError : public std::runtime_error {
 public:
  ERowError(long row, const std::string& reason) : std::runtime_error(reason), Row(row) {}
  long Row;
};

// What a file in UTF-16 is told, as a fault of its first row: spreadsheets
// offer it as "Unicode text", next to the "CSV UTF-8" that is wanted.
constexpr char Utf16File[] = "the file is UTF-16; save it as CSV UTF-8";

// One record of a CSV file: its fields, unquoted, byte for byte.
struct TCsvRecord {
  long Row = 0;
  std::vector<std::string> Fields;
};

// Reads the CSV file on `fd` record by record, as spreadsheets save it:
// fields separated by commas, quoted with '"' where they hold commas,
// doubled quotes or line breaks; rows ending in CR LF, LF or CR; a leading
// UTF-8 byte-order mark skipped, a UTF-16 one refused; blank lines skipped. Spaces belong to the
// fields. Hands each record to `take` as soon as it is complete, so the
// file is never held whole. Throws ERowError for a malformed file,
// std::system_error when it cannot be read, and whatever `take` throws.
void ReadCsvRecords(int fd, const std::function<void(TCsvRecord&)>& take);
