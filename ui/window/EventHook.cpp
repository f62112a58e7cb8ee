// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/EventHook.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace {

// Parented to the watched object, the hook is deleted with it, and its filter goes away too.
class TEventHook : public QObject {
 public:
  TEventHook(QObject* object, std::function<void(QEvent*)> action)
      : QObject(object), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    action_(event);
    // Returning false passes the event on to the object unchanged.
    return false;
  }

 private:
  std::function<void(QEvent*)> action_;
};

}  // namespace

void OnEvent(QObject* object, std::function<void(QEvent*)> action) {
  object->installEventFilter(new TEventHook(object, std::move(action)));
}

void WhenShown(QWidget* widget, std::function<void(QWidget*)> action) {
  OnEvent(widget, [widget, action = std::move(action)](QEvent* event) {
    // Spontaneous show events come from the window system mapping the window again; only the
    // program's own shows reach the action.
    if (event->type() == QEvent::Show && !event->spontaneous()) action(widget);
  });
}
