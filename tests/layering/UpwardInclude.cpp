// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// Built only by the layering test, which expects it not to compile: linked as
// the X11 folder is, it reaches up to the window folder's headers.
#include "ui/window/WindowLook.h"
