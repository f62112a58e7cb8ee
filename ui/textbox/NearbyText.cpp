// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/NearbyText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>

namespace {

// How much text around an offset is read first to find the word, sentence
// or character there; the reading doubles until the item's ends are found.
constexpr int FirstReach = 4096;
// Characters a found boundary must have on either side inside what was
// read, so that it is the boundary the whole text has there.
constexpr int Context = 64;

// A stretch of a text, for the toolkit's own boundary search.
class TNearbyText : public QAccessibleTextInterface {
 public:
  explicit TNearbyText(QString text) : text_(std::move(text)) {}
  QString text(int start, int end) const override { return text_.mid(start, end - start); }
  int characterCount() const override { return int(text_.size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = 0;
    return {};
  }

 private:
  QString text_;
};

// A search in a stretch of the text, at an offset in it.
using TStretchSearch =
    std::function<QString(const QString& stretch, int offset, int* start, int* end)>;

// Runs `search` on the text near `offset`, reading further until the found
// item's ends are inside what was read.
QString Widening(const QString& text, int offset, int* start, int* end,
                 const TStretchSearch& search) {
  const int size = int(text.size());
  for (int reach = FirstReach;; reach *= 2) {
    const int from = std::max(0, offset - reach);
    const int to = std::min(size, offset + reach);
    const QString found = search(text.mid(from, to - from), offset - from, start, end);
    const bool startSure = from == 0 || *start >= Context;
    const bool endSure = to == size || *end <= to - from - Context;
    if (startSure && endSure) {
      *start += from;
      *end += from;
      return found;
    }
  }
}

// The plain-text box's search: the item around a place in its document,
// and for before and after, the item around the place just before or at
// the end of that one.
QString SearchDocument(const QString& stretch, int offset, QAccessible::TextBoundaryType type,
                       TBoundarySearch search, int* start, int* end) {
  QTextDocument document(stretch);
  QTextCursor cursor(&document);
  cursor.setPosition(offset);
  auto found = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
  if (search != &QAccessibleTextInterface::textAtOffset) {
    const int next =
        search == &QAccessibleTextInterface::textBeforeOffset ? found.first - 1 : found.second;
    // A place outside the document leaves the cursor where it was.
    if (next >= 0 && next <= stretch.size()) cursor.setPosition(next);
    found = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
  }
  *start = found.first;
  *end = found.second;
  return stretch.mid(found.first, found.second - found.first);
}

}  // namespace

QString SearchParagraphsNearby(const QString& text, int caret, int offset,
                               QAccessible::TextBoundaryType type, int* start, int* end,
                               TBoundarySearch search) {
  const int size = int(text.size());
  if (offset == -2) offset = caret;
  if (offset == -1) offset = size;
  // An offset outside the text leaves the plain-text box's cursor at the
  // caret, where it then searches.
  if (offset < 0 || offset > size) offset = caret;
  return Widening(text, offset, start, end, [&](const QString& stretch, int at, int* s, int* e) {
    return SearchDocument(stretch, at, type, search, s, e);
  });
}

QString SearchNearby(const QString& text, int caret, int offset, QAccessible::TextBoundaryType type,
                     int* start, int* end, TBoundarySearch search) {
  const int size = int(text.size());
  if (offset == -2) offset = caret;
  if (offset == -1) offset = size;
  if (type == QAccessible::SentenceBoundary && offset == size &&
      search == &QAccessibleTextInterface::textAtOffset) {
    // The toolkit's own search never ends here; the end of the text is in
    // no sentence.
    *start = *end = size;
    return {};
  }
  const bool local = type == QAccessible::CharBoundary || type == QAccessible::WordBoundary ||
                     type == QAccessible::SentenceBoundary;
  if (!local || offset < 0 || offset > size) {
    const TNearbyText whole(local ? QString() : text);
    return (whole.*search)(local ? -1 : offset, type, start, end);
  }
  return Widening(text, offset, start, end, [&](const QString& stretch, int at, int* s, int* e) {
    const TNearbyText nearby(stretch);
    return (nearby.*search)(at, type, s, e);
  });
}
