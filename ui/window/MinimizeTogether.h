// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "ui/x11/X11Events.h"

class QWidget;

// Minimizing the main window minimizes the whole program: a companion window
// that is shown, and a dialog or message box that is open, disappear with it
// and come back when the main window is restored, stacked as before, with
// the one that was in front active again (an open box or dialog in front of
// both windows).
//
// Window managers map and activate the returning windows in an order of
// their own. So the program waits until all of them are on the screen
// again, then puts them in order and activates the front one, and looks
// again each time the window system reports a change, until the X server's
// stacking of their frames shows the order and the window manager the front
// window active; a window manager that undoes the order every time, or
// never answers, is given up on after a few tries.
class TMinimizeTogether : public QObject {
  Q_OBJECT

 public:
  TMinimizeTogether(QWidget* mainWindow, QWidget* companion);

 private:
  void Watch(QWidget* window);
  void OnWindowEvent(QWidget* window, QEvent* event);
  // The window became the active one.
  void NoteActivated(QWidget* window);
  void Minimize();
  void Restore();
  void Settle();
  void EndSettling();
  void OnX11(const xcb_generic_event_t& event);

  QPointer<QWidget> mainWindow_;
  QPointer<QWidget> companion_;
  // The one of the two windows that was activated last. Activating a window
  // brings it to the front, so this is also the one in front of the other.
  QPointer<QWidget> front_;
  // The control that had the focus in the companion when it was hidden.
  QPointer<QWidget> companionFocus_;
  bool companionHidden_ = false;
  // The boxes and dialogs taken off the screen with the main window.
  QList<QPointer<QWidget>> dialogs_;
  // While the windows come back: their order, front first, how often they
  // were put in it, and whether the window manager has yet to answer the
  // last time.
  bool settling_ = false;
  QList<QPointer<QWidget>> order_;
  int orderings_ = 0;
  bool answerAwaited_ = false;
  // A window manager busy mapping windows has been seen to let a request
  // pass unanswered, and some never activate the main window they restore;
  // after a while the program goes on without the answer.
  QTimer unanswered_;
  xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
  xcb_atom_t stackingAtom_ = XCB_ATOM_NONE;
};
