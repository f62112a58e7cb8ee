// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/x11/FrameExtents.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "ui/x11/X11Events.h"
#include "ui/x11/X11Properties.h"

namespace {

// The property holds the left, right, top and bottom widths, in that order.
std::optional<QMargins> ToldFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
  const std::vector<uint32_t> widths =
      CardinalList(connection, window, Atom(connection, "_NET_FRAME_EXTENTS"));
  // A property that is missing or does not hold exactly four widths counts as not told.
  if (widths.size() != 4) return std::nullopt;
  // QMargins takes left, top, right and bottom, so the second and third values swap places.
  return QMargins(int(widths[0]), int(widths[2]), int(widths[1]), int(widths[3]));
}

// Looks the feature up in the list of features that the window manager publishes on the root
// window.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
  const std::vector<xcb_atom_t> supported =
      AtomList(connection, root, Atom(connection, "_NET_SUPPORTED"));
  return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

// Window managers that support it answer the request by setting the frame
// extents on the unmapped window within a few milliseconds; the wait is
// bounded in case one never does.
QMargins AskedFrameExtents(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return {};
  // Uses the root window of the connection's first screen.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  // Without support no answer would come, so it returns zero margins at once instead of waiting
  // out the deadline.
  if (!Supported(connection, root, request)) return {};

  // winId creates the native window if there is none yet, so the request names a real, still
  // unmapped window.
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  // Sent to the root window with the substructure masks, so the window manager receives it.
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);

  // Polls about every 200 microseconds for at most 500 milliseconds. The do-while checks the
  // property at least once, even if the deadline has already passed.
  const QDeadlineTimer deadline(500);
  do {
    if (const std::optional<QMargins> told = ToldFrameExtents(connection, id)) return *told;
    QThread::usleep(200);
  } while (!deadline.hasExpired());
  // On timeout the frame counts as unknown: zero margins.
  return {};
}

constexpr const char* WatchName = "frame extents watch";

}  // namespace

QMargins FrameExtents(QWidget* window) {
  const QWindow* handle = window->windowHandle();
  // The toolkit's own margins win once they are non-zero. Null margins mean the window has not
  // been shown with a frame, so the window manager is asked.
  if (handle && !handle->frameMargins().isNull()) return handle->frameMargins();
  return AskedFrameExtents(window);
}

void WhenFrameExtentsTold(QWidget* window, std::function<bool(const QMargins&)> action) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  // Deleting the earlier watch also deletes its event hook, its child, which is how a later call
  // replaces an earlier one.
  delete window->findChild<QObject*>(QLatin1String(WatchName), Qt::FindDirectChildrenOnly);
  auto* watch = new QObject(window);
  watch->setObjectName(QLatin1String(WatchName));
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  OnX11Event(watch, [=, done = false](const xcb_generic_event_t& event) mutable {
    // The done flag stops events that arrive after deleteLater but before the watch is actually
    // deleted.
    if (done || X11EventType(event) != XCB_PROPERTY_NOTIFY) return;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    // The window's current native window, without making one.
    if (change.atom != extents || change.window != xcb_window_t(window->internalWinId())) return;
    const std::optional<QMargins> widths = ToldFrameExtents(connection, change.window);
    // A removed or malformed property does not reach the action. Only a false return from the
    // action ends the watch.
    if (widths && !action(*widths)) {
      done = true;
      watch->deleteLater();
    }
  });
}
