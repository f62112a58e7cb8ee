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

// Puts the windows in order, front first. Only the ones that stand behind
// where they belong are raised, from the back to the front, and only the
// front one is activated. Some window managers take every raise of a window
// as a request to activate it too, and drop a request to activate the
// window they last focused while the focus is still on its way to another:
// so a raise of a window that should stay behind, or an activation of
// another before the front one, could leave that other one active in the
// end. The front one is also activated as a taskbar asks, since the user
// asked for the program back as it was, and a window manager may hold the
// program's own request back.
void PutInOrder(const QList<QWidget*>& frontFirst) {
  // From here to the back, the windows already stand in order.
  qsizetype inOrderFrom = frontFirst.size() - 1;
  while (inOrderFrom > 0 &&
         InFrontOf(frontFirst[inOrderFrom - 1], frontFirst[inOrderFrom]).value_or(false))
    --inOrderFrom;
  // Every window in front of those is raised, from the back to the front.
  for (qsizetype i = inOrderFrom - 1; i >= 0; --i) frontFirst[i]->raise();
  ActivateAsTaskbar(frontFirst.front());
  frontFirst.front()->activateWindow();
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
    stackingAtom_ = Atom(connection, "_NET_CLIENT_LIST_STACKING");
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
  // minimized; the window manager has unmapped the main window, or marked
  // it minimized, by then.
  if (!companionHidden_ && dialogs_.isEmpty() && !settling_ && !mainWindow_->isMinimized() &&
      OnScreen(mainWindow_).value_or(true)) {
    front_ = window;
  }
}

void TMinimizeTogether::Minimize() {
  EndSettling();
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
  // The window manager was asked to restore the main window; it activates
  // it, some only once everything is mapped. The first ordering waits for
  // that (or a while), or that activation would come after it.
  answerAwaited_ = true;
  unanswered_.start();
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
    EndSettling();
    return;
  }
  switch (X11EventType(event)) {
    case XCB_PROPERTY_NOTIFY: {
      // The window manager activated a window or restacked them (its answer
      // to the last ordering, or a choice of its own), or marked one.
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if ((change.atom == activeWindowAtom_ || change.atom == stackingAtom_) && orderings_ > 0)
        answerAwaited_ = false;
      Settle();
      return;
    }
    case XCB_MAP_NOTIFY:
      // A window mapped after the last ordering may have gone in front.
      if (orderings_ > 0) answerAwaited_ = false;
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
    EndSettling();
    return;
  }
  // Not before every window is on the screen again.
  for (const QWidget* window : frontFirst) {
    if (!OnScreen(window).value_or(true)) return;
  }
  if (orderings_ == 0 && ActiveWindow(mainWindow_).value_or(true)) answerAwaited_ = false;
  const std::optional<bool> inOrder = InOrder(frontFirst);
  // Nothing is decided before the window manager has answered the last
  // ordering: requests it has not dealt with yet would only pile up, and
  // the order it shows before it has dealt with them may not last. The
  // order counts only once seen after an ordering, since a window manager
  // still taking on a window it mapped may yet put it in front.
  if (answerAwaited_) return;
  if ((inOrder.value_or(false) && orderings_ > 0) || orderings_ == MaxOrderings) {
    EndSettling();
    return;
  }
  ++orderings_;
  answerAwaited_ = true;
  unanswered_.start();
  PutInOrder(frontFirst);
  // Where the order cannot be seen, it is put once and left at that.
  if (!inOrder) EndSettling();
}

void TMinimizeTogether::EndSettling() {
  settling_ = false;
  answerAwaited_ = false;
  unanswered_.stop();
}
