// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/x11/X11Events.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <cstdlib>
#include <utility>

#include "ui/x11/X11Properties.h"

namespace {

// Owned by the QObject it is given, so it is destroyed with its owner. Its destructor unregisters
// the filter, so the action never runs after the owner is gone.
class TX11EventHook : public QObject, public QAbstractNativeEventFilter {
 public:
  TX11EventHook(QObject* owner, std::function<void(const xcb_generic_event_t&)> action)
      : QObject(owner), action_(std::move(action)) {
    // The filter is application-wide, so the action sees every native event of the program, for
    // every window.
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~TX11EventHook() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    // Only events whose type string names xcb events reach the action; other native events pass by
    // untouched.
    if (eventType == "xcb_generic_event_t") action_(*static_cast<xcb_generic_event_t*>(message));
    // Returns false so the toolkit still handles every event after the action has seen it.
    return false;
  }

 private:
  std::function<void(const xcb_generic_event_t&)> action_;
};

// The toolkit takes the pointer and touches through the X input extension,
// whose events come as generic events of the extension; its event numbers
// for a key press, a button press and a touch.
constexpr uint16_t InputKeyPress = 2;
constexpr uint16_t InputButtonPress = 4;
constexpr uint16_t InputTouchBegin = 18;

// Asks the X server once and keeps the answer in a function-local static for the rest of the
// program.
uint8_t InputExtensionOpcode() {
  static const uint8_t opcode = [] {
    xcb_connection_t* connection = X11Connection();
    constexpr char Name[] = "XInputExtension";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof Name - 1, Name), nullptr);
    // Zero when the reply is missing or the extension is not present.
    const uint8_t major = reply && reply->present ? reply->major_opcode : 0;
    free(reply);
    return major;
  }();
  return opcode;
}

}  // namespace

void OnX11Event(QObject* owner, std::function<void(const xcb_generic_event_t&)> action) {
  // Without an X11 connection no hook is made, and the action is never called.
  if (X11Connection()) new TX11EventHook(owner, std::move(action));
}

// Counts key presses, button presses and the start of a touch, in both the core and the
// input-extension forms. Releases, motion and every other event count as no input.
bool UserInput(const xcb_generic_event_t& event) {
  switch (X11EventType(event)) {
    case XCB_KEY_PRESS:
    case XCB_BUTTON_PRESS:
      return true;
    case XCB_GE_GENERIC: {
      const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
      // A generic event counts only when it comes from the input extension and is one of those
      // three event numbers.
      return generic.extension == InputExtensionOpcode() &&
             (generic.event_type == InputKeyPress || generic.event_type == InputButtonPress ||
              generic.event_type == InputTouchBegin);
    }
    default:
      return false;
  }
}
