// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/controls/EditAccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <algorithm>

#include "ui/controls/Edit.h"

namespace {

// How much text around an offset is read first to find the word, sentence
// or character there; the reading doubles until the item's ends are found,
// so a screen reader's question costs the item's length, not the value's.
constexpr int FirstReach = 4096;
// Characters a found boundary must have on either side inside what was
// read, so that it is the boundary the whole text has there.
constexpr int Context = 64;

// A stretch of the value, for the toolkit's own boundary search.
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

// The name by which a box's TEditEvents is found among its children.
constexpr QLatin1String EventsName("edit-accessibility-events");

// What a screen reader is told of a box: each change of its text as the text
// that changed, and a move of its caret or a change of its selection when
// one happened.
class TEditEvents : public QObject {
 public:
  explicit TEditEvents(TEdit* edit) : QObject(edit), edit_(edit) {
    setObjectName(EventsName);
    const TTextModel& model = edit->Model();
    connect(&model, &TTextModel::Edited, this, &TEditEvents::Edited);
    connect(&model, &TTextModel::CaretMoved, this, &TEditEvents::CaretMoved);
    caret_ = model.Caret();
    start_ = model.SelectionStart();
    end_ = model.SelectionEnd();
  }

  static void Watch(TEdit* edit) {
    if (!edit->findChild<QObject*>(EventsName, Qt::FindDirectChildrenOnly)) new TEditEvents(edit);
  }

 private:
  void Edited(int at, const QString& removed, const QString& inserted) {
    if (removed.isEmpty()) {
      QAccessibleTextInsertEvent event(edit_, at, inserted);
      QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
      QAccessibleTextRemoveEvent event(edit_, at, removed);
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleTextUpdateEvent event(edit_, at, removed, inserted);
      QAccessible::updateAccessibility(&event);
    }
  }

  void CaretMoved() {
    const TTextModel& model = edit_->Model();
    const int caret = model.Caret();
    const int start = model.SelectionStart();
    const int end = model.SelectionEnd();
    const bool selectionChanged =
        (start_ != end_ || start != end) && (start != start_ || end != end_);
    const bool caretMoved = caret != caret_;
    caret_ = caret;
    start_ = start;
    end_ = end;
    if (selectionChanged) {
      QAccessibleTextSelectionEvent event(edit_, start == end ? -1 : start,
                                          start == end ? -1 : end);
      event.setCursorPosition(caret);
      QAccessible::updateAccessibility(&event);
    } else if (caretMoved && start == end) {
      QAccessibleTextCursorEvent event(edit_, caret);
      QAccessible::updateAccessibility(&event);
    }
  }

  TEdit* edit_;
  int caret_;
  int start_;
  int end_;
};

class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
    TEditEvents::Watch(edit);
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
      Edit()->setText(text);
    } else {
      QAccessibleWidget::setText(t, text);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
  }

  // Text
  QString text(int start, int end) const override {
    if (start > end) return {};
    const int size = Model().Size();
    start = std::clamp(start, 0, size);
    return Model().Text().mid(start, std::clamp(end, 0, size) - start);
  }
  int characterCount() const override { return Model().Size(); }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index == 0 && Model().HasSelection()) {
      *start = Model().SelectionStart();
      *end = Model().SelectionEnd();
    }
  }
  int selectionCount() const override { return Model().HasSelection() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Edit()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Model().Caret(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QRect characterRect(int offset) const override {
    const QRect rect = Edit()->CharacterRect(offset);
    return rect.isEmpty() ? rect : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->PositionAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int end) override {
    Edit()->setCursorPosition(end);
    Edit()->setCursorPosition(start);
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
  // user's caret and selection on the characters they were on.
  void deleteText(int start, int end) override { Model().Replace(start, end, QString()); }
  void insertText(int offset, const QString& text) override {
    Model().Replace(offset, offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    Model().Replace(start, end, text);
  }

 private:
  using TBoundarySearch = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                                int*, int*) const;

  TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
  TTextModel& Model() const { return Edit()->Model(); }

  // The toolkit's boundary search, run on the text near `offset`, read
  // further until the item's ends are inside what was read.
  QString Nearby(int offset, QAccessible::TextBoundaryType type, int* start, int* end,
                 TBoundarySearch search) const {
    const int size = Model().Size();
    if (offset == -2) offset = Model().Caret();
    if (offset == -1) offset = size;
    const bool local = type == QAccessible::CharBoundary || type == QAccessible::WordBoundary ||
                       type == QAccessible::SentenceBoundary;
    if (!local || offset < 0 || offset > size) {
      const TNearbyText whole(local ? QString() : Model().Text());
      return (whole.*search)(local ? -1 : offset, type, start, end);
    }
    for (int reach = FirstReach;; reach *= 2) {
      const int from = std::max(0, offset - reach);
      const int to = std::min(size, offset + reach);
      const TNearbyText nearby(Model().Text().mid(from, to - from));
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
};

QAccessibleInterface* EditAccessibility(const QString& className, QObject* object) {
  if (className != QLatin1String("TEdit")) return nullptr;
  return new TEditAccessible(static_cast<TEdit*>(object));
}

// Starts telling screen readers of a box's changes when it is first
// polished, before it is ever shown, whether or not one has asked about it.
class TEditWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* edit = qobject_cast<TEdit*>(object)) TEditEvents::Watch(edit);
    }
    return false;
  }
};

}  // namespace

void InstallEditAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(EditAccessibility);
    qApp->installEventFilter(new TEditWatcher(qApp));
    return true;
  }();
  (void)installed;
}
