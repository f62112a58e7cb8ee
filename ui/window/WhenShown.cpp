// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "ui/window/WhenShown.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace {

// Parented to the watched widget, so it is deleted with the widget and needs no other owner.
class TShowHook : public QObject {
 public:
  TShowHook(QWidget* widget, std::function<void(QWidget*)> action)
      : QObject(widget), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Spontaneous show events come from the window system mapping the window again, and are left
    // alone.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      action_(static_cast<QWidget*>(watched));
    }
    // Returns false so the widget still gets every event it filters.
    return false;
  }

 private:
  std::function<void(QWidget*)> action_;
};

}  // namespace

void WhenShown(QWidget* widget, std::function<void(QWidget*)> action) {
  widget->installEventFilter(new TShowHook(widget, std::move(action)));
}
