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
#include "cli/LineBreaks.h"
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
    const auto known = std::find(ColumnNames.begin(), ColumnNames.end(), field);
    if (known == ColumnNames.end()) {
      throw ERowError(header.Row, "unknown column '" + field + "'; the columns are " + Columns);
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
  for (const char c : name) {
    if ((unsigned char)c < 0x20 || c == 0x7f) return "the name holds a control character";
  }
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
    TBatchPage page{record.Row, {}, {}};
    for (std::size_t i = 0; i < columns_.size(); ++i) Place(columns_[i], record, i, page);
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
  static void Place(TColumn column, TCsvRecord& record, std::size_t i, TBatchPage& page) {
    std::string& value = record.Fields[i];
    const std::string name = ColumnName(column);
    if (!IsUtf8(value)) throw ERowError(record.Row, "the " + name + " is not valid UTF-8");
    if (column != TColumn::Description && HasLineBreak(value)) {
      throw ERowError(record.Row, "the " + name + " holds a line break; only the description can");
    }
    switch (column) {
      case TColumn::Name:
        page.Name = std::move(value);
        break;
      case TColumn::Title:
        page.Page.Title = std::move(value);
        break;
      case TColumn::Url:
        page.Page.SiteUrl = std::move(value);
        break;
      case TColumn::Keywords:
        page.Page.Keywords = std::move(value);
        break;
      case TColumn::Description:
        page.Page.Description = std::move(value);
        break;
    }
  }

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
