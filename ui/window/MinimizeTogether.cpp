// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/MinimizeTogether.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <optional>
#include <utility>

#include "ui/window/EventHook.h"
#include "ui/window/FocusFrame.h"
#include "ui/x11/X11Properties.h"
#include "ui/x11/X11Windows.h"

namespace {

// Enough for a window manager that answers an ordering piece by piece.
constexpr int MaxOrderings = 5;

// Put in order from the back to the front: each raised above the ones
// behind it, and activated, so that the front one ends up the active window.
// Asked as a taskbar asks too, since the user asked for the program back as
// it was, and a window manager may hold the program's own request back.
void PutInOrder(const QList<QWidget*>& frontFirst) {
  for (qsizetype i = frontFirst.size() - 1; i >= 0; --i) {
    QWidget* window = frontFirst[i];
    window->raise();
    if (i > 0 && i == frontFirst.size() - 1) continue;  // the one at the back
    ActivateAsTaskbar(window);
    window->activateWindow();
  }
}

// Whether the X server stacks the windows in this order and the window
// manager made the front one active; empty where that cannot be told.
std::optional<bool> InOrder(const QList<QWidget*>& frontFirst) {
  for (int i = 0; i + 1 < frontFirst.size(); ++i) {
    const std::optional<bool> inFront = InFrontOf(frontFirst[i], frontFirst[i + 1]);
    if (!inFront || !*inFront) return inFront;
  }
  return ActiveWindow(frontFirst.front());
}

}  // namespace

TMinimizeTogether::TMinimizeTogether(QWidget* mainWindow, QWidget* companion)
    : QObject(mainWindow), mainWindow_(mainWindow), companion_(companion) {
  Watch(mainWindow);
  Watch(companion);
  unanswered_.setSingleShot(true);
  unanswered_.setInterval(1000);
  connect(&unanswered_, &QTimer::timeout, this, [this] {
    answerAwaited_ = false;
    if (settling_) Settle();
  });
  if (xcb_connection_t* connection = X11Connection()) {
    activeWindowAtom_ = Atom(connection, "_NET_ACTIVE_WINDOW");
    OnX11Event(this, [this](const xcb_generic_event_t& event) { OnX11(event); });
  }
}

void TMinimizeTogether::Watch(QWidget* window) {
  // The hook lives with the window, which may outlive this object (the
  // companion outlives the main window that owns it).
  OnEvent(window, [self = QPointer<TMinimizeTogether>(this), window](QEvent* event) {
    if (self) self->OnWindowEvent(window, event);
  });
}

void TMinimizeTogether::OnWindowEvent(QWidget* window, QEvent* event) {
  if (!mainWindow_ || !companion_) return;
  // On X11 the window manager's own word on the active window counts
  // (see OnX11); the toolkit's activation events may come late.
  if (event->type() == QEvent::WindowActivate && activeWindowAtom_ == XCB_ATOM_NONE)
    NoteActivated(window);
  if (window == mainWindow_ && event->type() == QEvent::WindowStateChange) {
    if (mainWindow_->isMinimized()) {
      Minimize();
    } else if (companionHidden_ || !dialogs_.isEmpty()) {
      Restore();
    }
  }
}

void TMinimizeTogether::NoteActivated(QWidget* window) {
  // While the program is minimized or coming back the order is frozen:
  // whatever the window system activates on the way must not count as the
  // user's choice. That includes the companion, activated by some window
  // managers as the main window goes, before the toolkit hears that it was
  // minimized; the X server has unmapped the main window by then.
  if (!companionHidden_ && dialogs_.isEmpty() && !settling_ && !mainWindow_->isMinimized() &&
      Viewable(mainWindow_).value_or(true)) {
    front_ = window;
  }
}

void TMinimizeTogether::Minimize() {
  settling_ = false;
  // An open box or dialog is taken off the screen, not hidden: hiding one
  // would end it, as if the user had cancelled it; and some window managers
  // refuse to minimize one.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowType() == Qt::Dialog && window->isVisible() && Withdraw(window))
      dialogs_.append(window);
  }
  if (companion_->isVisible()) {
    companionHidden_ = true;
    companionFocus_ = companion_->focusWidget();
    companion_->hide();
  }
}

void TMinimizeTogether::Restore() {
  QWidget* front = front_ ? front_.data() : mainWindow_.data();
  QWidget* back = front == mainWindow_ ? companion_.data() : mainWindow_.data();
  order_.clear();
  for (const QPointer<QWidget>& dialog : std::as_const(dialogs_)) {
    if (dialog) order_.append(dialog);
  }
  order_.append(front);
  order_.append(back);

  if (companionHidden_) {
    companionHidden_ = false;
    // Shown behind another window, the companion must not be handed the
    // focus when the window manager maps it, or the user would type into a
    // window they cannot see.
    companion_->setAttribute(Qt::WA_ShowWithoutActivating, order_.front() != companion_);
    companion_->show();
    companion_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // A window manager may activate the companion after it was hidden; the
    // toolkit then moves its focus on to the next control, as it does for a
    // focus control that cannot be seen. The focus goes back where it was.
    if (companionFocus_) companionFocus_->setFocus(Qt::OtherFocusReason);
  }
  for (const QPointer<QWidget>& dialog : std::as_const(dialogs_)) {
    if (dialog) MapAgain(dialog);
  }
  dialogs_.clear();
  ShowFocusFrame(mainWindow_);
  ShowFocusFrame(companion_);
  orderings_ = 0;
  answerAwaited_ = false;
  settling_ = true;
  Settle();
}

void TMinimizeTogether::OnX11(const xcb_generic_event_t& event) {
  // A window manager that maps a modal box again whose program is minimized
  // (some keep such boxes on screen) is undone.
  if (X11EventType(event) == XCB_MAP_NOTIFY && !dialogs_.isEmpty()) {
    const xcb_window_t mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
    for (const QPointer<QWidget>& dialog : std::as_const(dialogs_)) {
      if (dialog && dialog->internalWinId() == mapped) Withdraw(dialog);
    }
    return;
  }
  if (!settling_) {
    if (X11EventType(event) != XCB_PROPERTY_NOTIFY ||
        reinterpret_cast<const xcb_property_notify_event_t&>(event).atom != activeWindowAtom_)
      return;
    for (QWidget* window : {mainWindow_.data(), companion_.data()}) {
      if (window && ActiveWindow(window).value_or(false)) NoteActivated(window);
    }
    return;
  }
  // Once the user acts, the order is theirs.
  if (UserInput(event)) {
    settling_ = false;
    return;
  }
  switch (X11EventType(event)) {
    case XCB_PROPERTY_NOTIFY: {
      // The window manager activated a window (its answer to the last
      // ordering, or a choice of its own), restacked windows or marked one.
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (change.atom == activeWindowAtom_) answerAwaited_ = false;
      Settle();
      return;
    }
    case XCB_MAP_NOTIFY:
      // A window mapped after the last ordering may have gone in front.
      answerAwaited_ = false;
      Settle();
      return;
    case XCB_CONFIGURE_NOTIFY:
      Settle();
      return;
    default:
      return;
  }
}

void TMinimizeTogether::Settle() {
  // A window closed in the meantime is left out.
  QList<QWidget*> frontFirst;
  for (const QPointer<QWidget>& window : std::as_const(order_)) {
    if (window && window->isVisible()) frontFirst.append(window);
  }
  if (frontFirst.isEmpty() || mainWindow_->isMinimized()) {
    settling_ = false;
    return;
  }
  // Not before every window is mapped again.
  for (const QWidget* window : frontFirst) {
    if (!Viewable(window).value_or(true)) return;
  }
  const std::optional<bool> inOrder = InOrder(frontFirst);
  if (inOrder.value_or(false) || orderings_ == MaxOrderings) {
    settling_ = false;
    return;
  }
  // Requests the window manager has not dealt with yet would only be
  // repeated: the next ordering waits for its answer to the last one.
  if (answerAwaited_) return;
  ++orderings_;
  // A window manager says nothing when the window it is asked to activate
  // is the active one already.
  answerAwaited_ = !ActiveWindow(frontFirst.front()).value_or(true);
  if (answerAwaited_) unanswered_.start();
  PutInOrder(frontFirst);
  // Where the order cannot be seen, it is put once and left at that.
  if (!inOrder) settling_ = false;
}
