// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/TextAccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <algorithm>

#include "ui/textbox/Edit.h"
#include "ui/textbox/Memo.h"
#include "ui/textbox/NearbyText.h"
#include "ui/textbox/TextEvents.h"

namespace {

class TTextAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  TTextAccessible(QWidget* box, TTextControl& control)
      : QAccessibleWidget(box, QAccessible::EditableText), control_(control) {
    WatchTextEvents(box, control.Model(), control.Rules().Paragraphs());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    const QString value = t == QAccessible::Value ? Model().Text() : QString();
    return value.isEmpty() ? QAccessibleWidget::text(t) : value;
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) {
      // The caret goes to the end of the new text, as in the toolkit's
      // boxes.
      const QString incoming = control_.Incoming(text);
      control_.SetText(incoming, int(incoming.size()), int(incoming.size()), true);
    } else {
      QAccessibleWidget::setText(t, text);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.multiLine = Paragraphs();
    return state;
  }

  // Text: line breaks read as line feeds, as in the toolkit's boxes.
  QString text(int start, int end) const override {
    // The plain-text box reads a stretch given backwards; the line edit
    // reads nothing.
    if (start > end) {
      if (!Paragraphs()) return {};
      std::swap(start, end);
    }
    const int size = Model().Size();
    start = std::clamp(start, 0, size);
    return Model().Text().mid(start, std::clamp(end, 0, size) - start);
  }
  int characterCount() const override { return Model().Size(); }
  void selection(int index, int* start, int* end) const override {
    // Without a selection, the empty one at the caret.
    *start = *end = 0;
    if (index == 0) {
      *start = Model().SelectionStart();
      *end = Model().SelectionEnd();
    }
  }
  int selectionCount() const override { return Model().HasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) control_.Deselect();
  }
  void setSelection(int index, int start, int end) override {
    const int size = Model().Size();
    if (index == 0 && start >= 0 && start <= size) control_.Select(start, std::clamp(end, 0, size));
  }
  int cursorPosition() const override { return Model().Caret(); }
  void setCursorPosition(int position) override {
    // A position beyond the text is no position, as in the toolkit's boxes.
    if (position <= Model().Size()) control_.MoveCaret(std::max(0, position), false);
  }
  QRect characterRect(int offset) const override {
    const QRect rect = control_.CharacterRect(offset);
    return rect.isEmpty() ? rect : QRect(widget()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    // The plain-text box finds no offset outside itself; the line edit the
    // nearest one on its line.
    const QPoint local = widget()->mapFromGlobal(point);
    if (Paragraphs() && !widget()->rect().contains(local)) return -1;
    return control_.PositionAt(local);
  }
  void scrollToSubstring(int start, int end) override {
    setCursorPosition(end);
    setCursorPosition(start);
  }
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
  // user's caret and selection on the characters they were on. Replacing
  // the whole text puts the caret at its end, as setting it does.
  void deleteText(int start, int end) override { Model().Replace(start, end, QString()); }
  void insertText(int offset, const QString& text) override {
    // The plain-text box inserts at an offset outside its text as it would
    // at its caret, over the selection; the line edit at its end.
    if (Paragraphs() && (offset < 0 || offset > Model().Size())) {
      Model().Replace(Model().SelectionStart(), Model().SelectionEnd(), control_.Incoming(text));
      return;
    }
    Model().Replace(offset, offset, control_.Incoming(text));
  }
  void replaceText(int start, int end, const QString& text) override {
    const bool whole = start <= 0 && end >= Model().Size();
    Model().Replace(start, end, control_.Incoming(text));
    if (whole) control_.MoveCaret(Model().Size(), false);
  }

 private:
  TTextModel& Model() const { return control_.Model(); }
  bool Paragraphs() const { return control_.Rules().Paragraphs(); }

  // A paragraph is read to its line feed, and a line is what the box shows
  // on one line, less the space it wraps at, as in the toolkit's box; both
  // are found from the offset, not from the text's start. Before and after
  // are the paragraph or line before and after.
  QString Nearby(int offset, QAccessible::TextBoundaryType type, int* start, int* end,
                 TBoundarySearch search) const {
    const auto* memo = qobject_cast<const TMemo*>(widget());
    if (!memo)
      return SearchNearby(Model().Text(), Model().Caret(), offset, type, start, end, search);
    if (type != QAccessible::ParagraphBoundary && type != QAccessible::LineBoundary) {
      return SearchParagraphsNearby(Model().Text(), Model().Caret(), offset, type, start, end,
                                    search);
    }
    const int size = Model().Size();
    if (offset == -2) offset = Model().Caret();
    if (offset == -1) offset = size;
    *start = *end = -1;
    if (offset < 0 || offset > size) return {};
    const bool before = search == &QAccessibleTextInterface::textBeforeOffset;
    const bool after = search == &QAccessibleTextInterface::textAfterOffset;
    const TMemoLines& lines = memo->View().Lines();
    if (type == QAccessible::ParagraphBoundary) {
      int at = offset;
      if (before) at = lines.StartOfParagraphAt(offset) - 1;
      if (after) at = lines.EndOfParagraphAt(offset) + 1;
      if (at < 0 || at > size) return {};
      *start = lines.StartOfParagraphAt(at);
      *end = lines.EndOfParagraphAt(at);
    } else {
      std::optional<TMemoLines::TLine> line = lines.LineAt(offset);
      if (before) line = lines.Previous(*line);
      if (after) line = lines.Next(*line);
      if (!line) return {};
      *start = lines.Start(*line);
      *end = lines.End(*line);
      if (!lines.IsLastOfParagraph(*line) && *end > *start && Model().Text()[*end - 1].isSpace()) {
        --*end;
      }
    }
    return Model().Text().mid(*start, *end - *start);
  }

  TTextControl& control_;
};

TTextControl* ControlOf(QObject* object) {
  if (auto* edit = qobject_cast<TEdit*>(object)) return &edit->Control();
  if (auto* memo = qobject_cast<TMemo*>(object)) return &memo->Control();
  return nullptr;
}

QAccessibleInterface* TextAccessibility(const QString&, QObject* object) {
  TTextControl* control = ControlOf(object);
  return control ? new TTextAccessible(static_cast<QWidget*>(object), *control) : nullptr;
}

// Starts telling screen readers of a box's changes when it is first
// polished, before it is ever shown, whether or not one has asked about it.
class TTextWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (TTextControl* control = ControlOf(object)) {
        WatchTextEvents(static_cast<QWidget*>(object), control->Model(),
                        control->Rules().Paragraphs());
      }
    }
    return false;
  }
};

}  // namespace

void InstallTextAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(TextAccessibility);
    qApp->installEventFilter(new TTextWatcher(qApp));
    return true;
  }();
  (void)installed;
}
