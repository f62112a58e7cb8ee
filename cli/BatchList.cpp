// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/BatchList.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "cli/CsvList.h"
#include "cli/PageInputs.h"
#include "shared/Utf8Text.h"

namespace {

constexpr char Extension[] = ".html";
constexpr char Columns[] = "name, title, url, keywords, description";

// The columns a list may have, in the order of their names below.
enum class TColumn { Name, Title, Url, Keywords, Description };
constexpr std::array<std::string_view, 5> ColumnNames = {"name", "title", "url", "keywords",
                                                         "description"};

std::string ColumnName(TColumn column) { return std::string(ColumnNames[std::size_t(column)]); }

std::vector<TColumn> HeaderColumns(const TCsvRecord& header) {
  std::vector<TColumn> columns;
  for (const std::string& field : header.Fields) {
    // UTF-16 without a byte-order mark: every other byte of the names is NUL.
    if (field.find('\0') != std::string::npos) throw ERowError(header.Row, Utf16File);
    if (!IsUtf8(field)) throw ERowError(header.Row, "the header is not valid UTF-8");
    // Echoed in the message, a line break would split its one line, and
    // a terminal would act on any other control character.
    if (HasControlCharacter(field)) {
      throw ERowError(header.Row, "a column name holds a control character; the columns are " +
                                      std::string(Columns));
    }
    const auto known = std::find(ColumnNames.begin(), ColumnNames.end(), field);
    if (known == ColumnNames.end()) {
      throw ERowError(header.Row,
                      "unknown column '" + QuotedInPart(field) + "'; the columns are " + Columns);
    }
    const TColumn column = TColumn(known - ColumnNames.begin());
    if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
      throw ERowError(header.Row, "column '" + field + "' is twice");
    }
    columns.push_back(column);
  }
  if (std::find(columns.begin(), columns.end(), TColumn::Name) != columns.end()) return columns;
  throw ERowError(header.Row, "there is no name column; the columns are " + std::string(Columns));
}

// Why the name cannot be the file name of a page in the output folder,
// or nothing when it can. Beyond what the system refuses, a name may not
// start with '.': such a page would be hidden, and most web servers refuse
// to serve it.
std::optional<std::string> NameFault(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.find('/') != std::string::npos) return "the name holds '/'";
  if (name.find('\0') != std::string::npos) return "the name holds a NUL byte";
  if (name == "." || name == "..") return "the name is '" + name + "'";
  if (name.front() == '.') return "the name starts with '.'";
  if (HasControlCharacter(name)) return "the name holds a control character";
  if (name.size() + sizeof Extension - 1 > NAME_MAX) {
    return "the name is longer than " + std::to_string(NAME_MAX - (sizeof Extension - 1)) +
           " bytes";
  }
  return std::nullopt;
}

class TListReader {
 public:
  void Take(TCsvRecord& record) {
    if (columns_.empty()) {
      columns_ = HeaderColumns(record);
      return;
    }
    if (record.Fields.size() != columns_.size()) {
      throw ERowError(record.Row, "the row has " + std::to_string(record.Fields.size()) +
                                      " fields where the header has " +
                                      std::to_string(columns_.size()));
    }
    std::array<std::string, ColumnNames.size()> values;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      std::string& value = record.Fields[i];
      const TColumn column = columns_[i];
      if (const auto fault = ValueFault(value, column != TColumn::Description)) {
        throw ERowError(record.Row, "the " + ColumnName(column) + " " + *fault);
      }
      values[std::size_t(column)] = std::move(value);
    }
    TBatchPage page{record.Row, std::move(values[std::size_t(TColumn::Name)]),
                    PageInputs(std::move(values[std::size_t(TColumn::Title)]),
                               std::move(values[std::size_t(TColumn::Url)]),
                               std::move(values[std::size_t(TColumn::Keywords)]),
                               values[std::size_t(TColumn::Description)])};
    if (const auto fault = NameFault(page.Name)) throw ERowError(record.Row, *fault);
    const auto [earlier, fresh] = rowOfName_.emplace(page.Name, record.Row);
    if (!fresh) {
      throw ERowError(record.Row, "the name '" + page.Name + "' is also on row " +
                                      std::to_string(earlier->second));
    }
    pages_.push_back(std::move(page));
  }

  std::deque<TBatchPage> Pages() && {
    if (columns_.empty()) throw ERowError(1, "the list is empty; it needs a header row");
    return std::move(pages_);
  }

 private:
  std::vector<TColumn> columns_;
  std::deque<TBatchPage> pages_;
  std::unordered_map<std::string, long> rowOfName_;
};

}  // namespace

std::deque<TBatchPage> ReadBatchList(int fd) {
  TListReader reader;
  ReadCsvRecords(fd, [&](TCsvRecord& record) { reader.Take(record); });
  return std::move(reader).Pages();
}

std::string PageFileName(const TBatchPage& page) { return page.Name + Extension; }

std::string PageText(const TBatchPage& page) { return JoinPageText(BuildDoorwayPage(page.Page)); }
