// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/MemoAccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <algorithm>

#include "ui/textbox/Memo.h"
#include "ui/textbox/NearbyText.h"
#include "ui/textbox/TextEvents.h"

namespace {

class TMemoAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  // Hands the box and its model to WatchTextEvents as soon as this interface exists, so changes
  // are reported from then on.
  explicit TMemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {
    WatchTextEvents(memo, memo->Model());
  }

  // The object has three bases, so `this` is cast to the exact interface asked for; any other
  // interface type goes to the widget base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? Model().Text() : QAccessibleWidget::text(t);
  }
  // Setting the value goes through SetText, which also puts the caret at the start and forgets the
  // undo history.
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) {
      Memo()->SetText(text);
    } else {
      QAccessibleWidget::setText(t, text);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.multiLine = true;
    return state;
  }

  // Text: line breaks read as line feeds, as in the toolkit's box.
  QString text(int start, int end) const override {
    // A reversed range gives an empty string; both ends are clamped into the text. For example,
    // with 10 characters, text(8, 50) returns the 2 characters from 8.
    if (start > end) return {};
    const int size = Model().Size();
    start = std::clamp(start, 0, size);
    return Model().Text().mid(start, std::clamp(end, 0, size) - start);
  }
  int characterCount() const override { return Model().Size(); }
  // There is at most one selection, index 0; any other index, or no selection, reports 0 to 0.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index == 0 && Model().HasSelection()) {
      *start = Model().SelectionStart();
      *end = Model().SelectionEnd();
    }
  }
  int selectionCount() const override { return Model().HasSelection() ? 1 : 0; }
  // Adding a selection replaces the single one there is.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Model().Deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Model().Select(start, end);
  }
  int cursorPosition() const override { return Model().Caret(); }
  void setCursorPosition(int position) override { Model().MoveCaret(position, false); }
  QRect characterRect(int offset) const override {
    const QRect rect = Memo()->CharacterRect(offset);
    // An empty rectangle means the character is not shown, and it is returned unmapped; any other
    // rectangle keeps its size and has its corner moved to screen coordinates.
    return rect.isEmpty() ? rect : QRect(Memo()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Memo()->mapFromGlobal(point);
    // A point outside the box gives -1 rather than the nearest position.
    return Memo()->rect().contains(local) ? Memo()->PositionAt(local) : -1;
  }
  // The caret goes to the end first and then to the start, so the view, which follows the caret,
  // finishes at the start after passing the end.
  void scrollToSubstring(int start, int end) override {
    Model().MoveCaret(end, false);
    Model().MoveCaret(start, false);
  }
  // There are no formatting attributes, so the reported range is empty at the offset.
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    return Nearby(offset, type, start, end, &QAccessibleTextInterface::textBeforeOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    return Nearby(offset, type, start, end, &QAccessibleTextInterface::textAfterOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    return Nearby(offset, type, start, end, &QAccessibleTextInterface::textAtOffset);
  }

  // Editable text: an edit of its own in the undo history, which leaves the
  // user's caret and selection on the characters they were on.
  void deleteText(int start, int end) override { Model().Replace(start, end, QString()); }
  void insertText(int offset, const QString& text) override {
    Model().Replace(offset, offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    Model().Replace(start, end, text);
  }

 private:
  TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
  TTextModel& Model() const { return Memo()->Model(); }

  // A paragraph is read to its line feed, and a line is what the box shows
  // on one line, less the space it wraps at, as in the toolkit's box; both
  // are found from the offset, not from the text's start. Before and after
  // are the paragraph or line before and after.
  QString Nearby(int offset, QAccessible::TextBoundaryType type, int* start, int* end,
                 TBoundarySearch search) const {
    // Boundaries other than paragraph and line are searched over the whole text.
    if (type != QAccessible::ParagraphBoundary && type != QAccessible::LineBoundary) {
      return SearchNearby(Model().Text(), Model().Caret(), offset, type, start, end, search);
    }
    const int size = Model().Size();
    // -2 is taken as the caret and -1 as the text's end; any other offset outside 0..size gives an
    // empty string, with start and end set to -1.
    if (offset == -2) offset = Model().Caret();
    if (offset == -1) offset = size;
    *start = *end = -1;
    if (offset < 0 || offset > size) return {};
    const bool before = search == &QAccessibleTextInterface::textBeforeOffset;
    const bool after = search == &QAccessibleTextInterface::textAfterOffset;
    if (type == QAccessible::ParagraphBoundary) {
      int at = offset;
      // One before the paragraph's start falls in the paragraph before it; for the first paragraph
      // this is -1, which is refused below. One past the last paragraph's end is beyond the size
      // and is refused the same way.
      if (before) at = Memo()->View().Lines().StartOfParagraphAt(offset) - 1;
      if (after) at = Memo()->View().Lines().EndOfParagraphAt(offset) + 1;
      if (at < 0 || at > size) return {};
      *start = Memo()->View().Lines().StartOfParagraphAt(at);
      *end = Memo()->View().Lines().EndOfParagraphAt(at);
    } else {
      const TMemoLines& lines = Memo()->View().Lines();
      // LineAt wraps the paragraph as far as the offset. Previous and Next give no line before the
      // first or after the last, and the result is then empty.
      std::optional<TMemoLines::TLine> line = lines.LineAt(offset);
      if (before) line = lines.Previous(*line);
      if (after) line = lines.Next(*line);
      if (!line) return {};
      *start = lines.Start(*line);
      *end = lines.End(*line);
      // On a wrapped line that is not the paragraph's last, one trailing space is dropped. For
      // example, "hello world" wrapped after "hello " reads as "hello".
      if (!lines.IsLastOfParagraph(*line) && *end > *start && Model().Text()[*end - 1].isSpace()) {
        --*end;
      }
    }
    return Model().Text().mid(*start, *end - *start);
  }
};

QAccessibleInterface* MemoAccessibility(const QString& className, QObject* object) {
  // Only the class name TMemo is answered; nullptr lets other factories or the default handle
  // every other object.
  if (className != QLatin1String("TMemo")) return nullptr;
  return new TMemoAccessible(static_cast<TMemo*>(object));
}

// Starts telling screen readers of a box's changes when it is first
// polished, before it is ever shown, whether or not one has asked about it.
class TMemoWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Polish arrives before the box is first shown. The filter always returns false, so every
    // event still reaches its object.
    if (event->type() == QEvent::Polish) {
      if (auto* memo = qobject_cast<TMemo*>(object)) WatchTextEvents(memo, memo->Model());
    }
    return false;
  }
};

}  // namespace

void InstallMemoAccessibility() {
  // The static is initialised once, so the factory and the filter are installed once however often
  // this is called. The filter is parented to the application object, which deletes it.
  static const bool installed = [] {
    QAccessible::installFactory(MemoAccessibility);
    qApp->installEventFilter(new TMemoWatcher(qApp));
    return true;
  }();
  (void)installed;
}
