// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/EditAccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <algorithm>

#include "ui/textbox/Edit.h"
#include "ui/textbox/NearbyText.h"
#include "ui/textbox/TextEvents.h"

namespace {

// Exposes a TEdit to screen readers through the text and editable text interfaces, reading and
// changing its TTextModel.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
    WatchTextEvents(edit, edit->Model());
  }

  // The static_casts return each interface's own base pointer, which under multiple inheritance
  // need not be the object's address.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // The Value text is the model's text. When that is empty, the widget's own text for that kind is
  // returned instead.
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
  // There is at most one selection. Any other index, or no selection, reports the empty range 0 to
  // 0.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index == 0 && Model().HasSelection()) {
      *start = Model().SelectionStart();
      *end = Model().SelectionEnd();
    }
  }
  int selectionCount() const override { return Model().HasSelection() ? 1 : 0; }
  // With a single selection, adding one replaces the one there is.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Edit()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Model().Caret(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  // An empty rect means the character is not shown and is returned as it is. Any other rect is
  // moved into screen coordinates.
  QRect characterRect(int offset) const override {
    const QRect rect = Edit()->CharacterRect(offset);
    return rect.isEmpty() ? rect : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
  }
  // Screen readers give points in screen coordinates, so the point is mapped into the box's
  // coordinates before asking for a position.
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->PositionAt(Edit()->mapFromGlobal(point));
  }
  // The caret goes to the end first and then to the start, so it comes to rest at the start with
  // nothing selected.
  void scrollToSubstring(int start, int end) override {
    Edit()->setCursorPosition(end);
    Edit()->setCursorPosition(start);
  }
  // No text attributes are reported: the range collapses onto the offset.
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
  // An insertion is a replacement of the empty range at the offset.
  void insertText(int offset, const QString& text) override {
    Model().Replace(offset, offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    Model().Replace(start, end, text);
  }

 private:
  // The factory creates this interface only for a TEdit, so the widget can be cast back to one.
  TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
  TTextModel& Model() const { return Edit()->Model(); }

  // Each boundary search gets the whole text, the caret and the matching base-class search
  // function.
  QString Nearby(int offset, QAccessible::TextBoundaryType type, int* start, int* end,
                 TBoundarySearch search) const {
    return SearchNearby(Model().Text(), Model().Caret(), offset, type, start, end, search);
  }
};

// Returning nullptr for any other class name leaves those objects to other factories.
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
  // Returning false lets the Polish event go on to the box.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* edit = qobject_cast<TEdit*>(object)) WatchTextEvents(edit, edit->Model());
    }
    return false;
  }
};

}  // namespace

// The static is initialised once, so the factory and the filter are installed once however often
// this is called. The filter is parented to the application, which deletes it.
void InstallEditAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(EditAccessibility);
    qApp->installEventFilter(new TEditWatcher(qApp));
    return true;
  }();
  (void)installed;
}
