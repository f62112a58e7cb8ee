// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <xcb/xcb.h>

#include <functional>

class QObject;

// Calls `action` with every event that the X server sends the program, before
// the toolkit handles it, for as long as `owner` lives. The action only looks:
// the toolkit still gets every event. Nothing happens where the program does
// not run on X11.
void OnX11Event(QObject* owner, std::function<void(const xcb_generic_event_t&)> action);

// The kind of an event, without the bit that marks one sent by a client.
inline uint8_t X11EventType(const xcb_generic_event_t& event) {
  return event.response_type & uint8_t(~0x80);
}

// Whether the event is the user pressing a key, a mouse button or the
// screen, as opposed to the window system moving, stacking or focusing
// windows, or the pointer merely passing over them.
bool UserInput(const xcb_generic_event_t& event);
