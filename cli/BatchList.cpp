// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "BatchList.h"

#include <climits>
#include <map>
#include <optional>
#include <unordered_map>

#include "cli/CsvList.h"
#include "cli/LineBreaks.h"
#include "cli/Utf8.h"

namespace {

constexpr char Extension[] = ".html";
constexpr char Columns[] = "name, title, url, keywords, description";

enum class TColumn { Name, Title, Url, Keywords, Description };

const std::map<std::string, TColumn> KnownColumns = {
    {"name", TColumn::Name},
    {"title", TColumn::Title},
    {"url", TColumn::Url},
    {"keywords", TColumn::Keywords},
    {"description", TColumn::Description},
};

std::vector<TColumn> HeaderColumns(const TCsvRecord& header) {
  std::vector<TColumn> columns;
  for (const std::string& field : header.Fields) {
    const auto known = KnownColumns.find(field);
    if (known == KnownColumns.end()) {
      throw ERowError(header.Row, "unknown column '" + field + "'; the columns are " + Columns);
    }
    for (const TColumn column : columns) {
      if (column == known->second) throw ERowError(header.Row, "column '" + field + "' is twice");
    }
    columns.push_back(known->second);
  }
  for (const TColumn column : columns) {
    if (column == TColumn::Name) return columns;
  }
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

  std::vector<TBatchPage> Pages() && {
    if (columns_.empty()) throw ERowError(1, "the list is empty; it needs a header row");
    return std::move(pages_);
  }

 private:
  static void Place(TColumn column, TCsvRecord& record, std::size_t i, TBatchPage& page) {
    std::string& value = record.Fields[i];
    const std::string& name = FieldName(column);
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

  static const std::string& FieldName(TColumn column) {
    for (const auto& [name, known] : KnownColumns) {
      if (known == column) return name;
    }
    throw std::logic_error("a column without a name");
  }

  std::vector<TColumn> columns_;
  std::vector<TBatchPage> pages_;
  std::unordered_map<std::string, long> rowOfName_;
};

}  // namespace

std::vector<TBatchPage> ReadBatchList(int fd) {
  TListReader reader;
  ReadCsvRecords(fd, [&](TCsvRecord& record) { reader.Take(record); });
  return std::move(reader).Pages();
}
