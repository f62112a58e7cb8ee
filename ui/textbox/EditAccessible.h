// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// Lets screen readers read and edit the single-line boxes (TEdit) as they do
// the toolkit's own line edits, and tells them of each change. The
// application installs it once, after creating its QApplication; safe to
// call more than once.
void InstallEditAccessibility();
