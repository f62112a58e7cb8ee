// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/TextEvents.h"

#include <QAccessible>
#include <QWidget>

#include "ui/text/TextModel.h"

namespace {

// The name by which a box's TTextEvents is found among its children.
constexpr QLatin1String EventsName("text-accessibility-events");

// Turns the model's edit and caret signals into screen-reader events for the box; as a child of
// the box it is deleted with it, which ends its connections.
class TTextEvents : public QObject {
 public:
  TTextEvents(QWidget* box, const TTextModel& model, bool paragraphs)
      : QObject(box), box_(box), model_(model), paragraphs_(paragraphs) {
    // The name lets WatchTextEvents find this watcher, so a second call for the same box adds
    // none.
    setObjectName(EventsName);
    connect(&model, &TTextModel::Edited, this, &TTextEvents::Edited);
    connect(&model, &TTextModel::CaretMoved, this, &TTextEvents::CaretMoved);
    // The state at creation is what the first caret signal is compared against.
    caret_ = model.Caret();
    start_ = model.SelectionStart();
    end_ = model.SelectionEnd();
  }

 private:
  void Edited(int at, const QString& removed, const QString& inserted) {
    // An edit that only inserts, only removes, or replaces text is told as that kind of event.
    if (removed.isEmpty()) {
      QAccessibleTextInsertEvent event(box_, at, inserted);
      QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
      QAccessibleTextRemoveEvent event(box_, at, removed);
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleTextUpdateEvent event(box_, at, removed, inserted);
      QAccessible::updateAccessibility(&event);
    }
  }

  void CaretMoved() {
    const int caret = model_.Caret();
    const int start = model_.SelectionStart();
    const int end = model_.SelectionEnd();
    // A change counts only when a selection exists before or after and its bounds differ: an empty
    // selection moving from 3 to 5 is not one, since both sides are empty.
    const bool selectionChanged =
        (start_ != end_ || start != end) && (start != start_ || end != end_);
    const bool caretMoved = caret != caret_;
    caret_ = caret;
    start_ = start;
    end_ = end;
    if (selectionChanged) {
      // An empty selection is told as -1 to -1.
      QAccessibleTextSelectionEvent event(box_, start == end ? -1 : start, start == end ? -1 : end);
      event.setCursorPosition(caret);
      QAccessible::updateAccessibility(&event);
    }
    // The plain-text box tells of every move of its caret; the line edit of
    // those that leave no selection, a selection ended where the caret
    // stood among them.
    const bool collapsed = selectionChanged && start == end;
    // In a line edit the caret event needs an empty selection now: a selection from 2 to 6
    // shrinking to a caret already at 6 gives caretMoved false but collapsed true, so it is told.
    if (paragraphs_ ? caretMoved : (caretMoved || collapsed) && start == end) {
      QAccessibleTextCursorEvent event(box_, caret);
      QAccessible::updateAccessibility(&event);
    }
  }

  QWidget* box_;
  const TTextModel& model_;
  bool paragraphs_;
  int caret_;
  int start_;
  int end_;
};

}  // namespace

void WatchTextEvents(QWidget* box, const TTextModel& model, bool paragraphs) {
  // Only direct children are searched, so a watcher belonging to a box nested inside this one is
  // not mistaken for this box's.
  if (!box->findChild<QObject*>(EventsName, Qt::FindDirectChildrenOnly)) {
    new TTextEvents(box, model, paragraphs);
  }
}
