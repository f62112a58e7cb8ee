// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

class QMenu;
class TEdit;

// The context menu of a single-line box, as the toolkit's line edit has it:
// Undo, Redo, Cut, Copy, Paste, Delete and Select All, each enabled when it
// would do something. It deletes itself when closed.
QMenu* CreateEditMenu(TEdit* edit);
