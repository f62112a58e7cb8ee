// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QKeyEvent>

#include "ui/report/GuardedEvents.h"
#include "ui/textbox/TextControl.h"

// A text box of either kind over `Widget`, its widget base class: each event
// goes on to the box's text control, which edits, while the box paints and
// lays out. Each box gives its control.
template <typename Widget>
class TTextBox : public TGuardedEvents<Widget> {
 public:
  using TGuardedEvents<Widget>::TGuardedEvents;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    const std::optional<QVariant> answer = Control().InputMethodQuery(query);
    return answer ? *answer : Widget::inputMethodQuery(query);
  }

  virtual const TTextControl& Control() const = 0;
  virtual TTextControl& Control() = 0;

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        if (Control().ShortcutOverride(static_cast<QKeyEvent*>(event))) return true;
        break;
      case QEvent::ContextMenu:
        // While an input method composes, the click is its own.
        if (Control().Composing()) return true;
        break;
      case QEvent::WindowActivate:
        Control().WindowActivated();
        break;
      case QEvent::Show:
        Control().Shown();
        break;
      case QEvent::Hide:
        Control().Hidden();
        break;
      default:
        break;
    }
    return TGuardedEvents<Widget>::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override { Control().KeyPress(event); }
  void keyReleaseEvent(QKeyEvent* event) override {
    Control().KeyRelease();
    Widget::keyReleaseEvent(event);
  }
  void inputMethodEvent(QInputMethodEvent* event) override { Control().InputMethod(event); }
  void focusInEvent(QFocusEvent* event) override {
    Control().FocusIn(event);
    Widget::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    Control().FocusOut(event);
    Widget::focusOutEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override { Control().MousePress(event); }
  void mouseMoveEvent(QMouseEvent* event) override { Control().MouseMove(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Control().MouseRelease(event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Control().MouseDoubleClick(event); }
  void contextMenuEvent(QContextMenuEvent* event) override { Control().ContextMenu(event); }
  void dragEnterEvent(QDragEnterEvent* event) override { Control().DragMove(event); }
  void dragMoveEvent(QDragMoveEvent* event) override { Control().DragMove(event); }
  void dragLeaveEvent(QDragLeaveEvent*) override { Control().DragLeave(); }
  void dropEvent(QDropEvent* event) override { Control().Drop(event); }
};
