// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/x11/X11Windows.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ui/x11/X11Properties.h"

namespace {

// Takes the root window of the first screen the server lists.
xcb_window_t Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The window's children from the bottom of the stack to the top, and its
// parent.
struct TTree {
  std::vector<xcb_window_t> Children;
  xcb_window_t Parent = XCB_WINDOW_NONE;
};
// A failed query, as for a window already destroyed, leaves no children and a parent of
// XCB_WINDOW_NONE.
TTree Tree(xcb_connection_t* connection, xcb_window_t window) {
  TTree tree;
  xcb_query_tree_reply_t* reply =
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
  if (reply) {
    const xcb_window_t* children = xcb_query_tree_children(reply);
    tree.Children.assign(children, children + xcb_query_tree_children_length(reply));
    tree.Parent = reply->parent;
  }
  free(reply);
  return tree;
}

// The child of the root window that holds the window: the window manager's
// frame around it, or the window itself where it has none.
xcb_window_t FrameOf(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_window_t root = Root(connection);
  // Walks up one parent per round trip. A window put inside a frame has the frame as its parent,
  // and the frame has the root, so the frame is returned. A failed query yields XCB_WINDOW_NONE
  // and ends the loop with that.
  while (window != XCB_WINDOW_NONE) {
    const xcb_window_t parent = Tree(connection, window).Parent;
    if (parent == root) return window;
    window = parent;
  }
  return XCB_WINDOW_NONE;
}

xcb_window_t NativeWindow(const QWidget* window) {
  return static_cast<xcb_window_t>(window->internalWinId());
}

}  // namespace

std::optional<bool> OnScreen(const QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  // A widget with no native window yet has id zero and counts as not on the screen.
  if (!NativeWindow(window)) return false;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, NativeWindow(window)), nullptr);
  // The server calls a window viewable only when it and all its ancestors, a frame included, are
  // mapped.
  const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  free(reply);
  const xcb_atom_t wmState = Atom(connection, "WM_STATE");
  const std::vector<uint32_t> state =
      CardinalList(connection, NativeWindow(window), wmState, wmState);
  constexpr uint32_t IconicState = 3;
  // The first value of WM_STATE is the state. Where the property is absent, the map state alone
  // decides.
  return viewable && (state.empty() || state.front() != IconicState);
}

std::optional<bool> InFrontOf(const QWidget* upper, const QWidget* lower) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const xcb_window_t upperFrame = FrameOf(connection, NativeWindow(upper));
  const xcb_window_t lowerFrame = FrameOf(connection, NativeWindow(lower));
  // The root's children are the top-level frames, so a later index in this list means higher in
  // the stack.
  const std::vector<xcb_window_t> stack = Tree(connection, Root(connection)).Children;
  const auto upperAt = std::find(stack.begin(), stack.end(), upperFrame);
  const auto lowerAt = std::find(stack.begin(), stack.end(), lowerFrame);
  // When either frame is not among the root's children, the answer is false rather than empty.
  return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}

std::optional<bool> ActiveWindow(const QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const std::vector<xcb_window_t> active =
      WindowList(connection, Root(connection), Atom(connection, "_NET_ACTIVE_WINDOW"));
  // A widget with no native window has id zero and never matches the active window.
  return !active.empty() && NativeWindow(window) && active.front() == NativeWindow(window);
}

bool Withdraw(const QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !NativeWindow(window)) return false;
  xcb_unmap_window(connection, NativeWindow(window));
  // The window manager lets go of a window whose client unmaps it and says
  // so on the root window.
  xcb_unmap_notify_event_t notice{};
  notice.response_type = XCB_UNMAP_NOTIFY;
  notice.event = Root(connection);
  notice.window = NativeWindow(window);
  // Sent to the root with the substructure masks, so that the window manager listening there gets
  // the notice.
  xcb_send_event(connection, 0, Root(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&notice));
  // Flushes so that both requests leave at once rather than waiting for the toolkit's next flush.
  xcb_flush(connection);
  return true;
}

bool MapAgain(const QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !NativeWindow(window)) return false;
  xcb_map_window(connection, NativeWindow(window));
  xcb_flush(connection);
  return true;
}

bool ResizeKeepingPlace(const QWidget* window, QSize size) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !NativeWindow(window)) return false;
  // The widget's size is in device-independent pixels, while the server wants device pixels. For
  // example, 400 by 300 at a ratio of 1.5 asks for 600 by 450, rounded to the nearest pixel.
  const QSize native = (QSizeF(size) * window->devicePixelRatioF()).toSize();
  const uint32_t values[] = {uint32_t(native.width()), uint32_t(native.height())};
  // Only the width and height bits are set, so the request carries no x or y.
  xcb_configure_window(connection, NativeWindow(window),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(connection);
  return true;
}

bool ActivateAsTaskbar(const QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !NativeWindow(window)) return false;
  constexpr uint32_t FromTaskbar = 2;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = NativeWindow(window);
  message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
  // The first value names where the request comes from and the second carries its timestamp.
  message.data.data32[0] = FromTaskbar;
  message.data.data32[1] = XCB_CURRENT_TIME;
  // Goes to the root, where the window manager listens, while the message's window field names the
  // window to activate.
  xcb_send_event(connection, 0, Root(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  return true;
}
