// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// Built only by the layering test, which expects it not to compile: linked as
// the text boxes' folder is, it reaches across to the other controls.
#include "ui/controls/Button.h"
