// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/NearbyText.h"

#include <algorithm>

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

}  // namespace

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
  for (int reach = FirstReach;; reach *= 2) {
    const int from = std::max(0, offset - reach);
    const int to = std::min(size, offset + reach);
    const TNearbyText nearby(text.mid(from, to - from));
    const QString found = (nearby.*search)(offset - from, type, start, end);
    const bool startSure = from == 0 || *start >= Context;
    const bool endSure = to == size || *end <= to - from - Context;
    if (startSure && endSure) {
      *start += from;
      *end += from;
      return found;
    }
  }
}
