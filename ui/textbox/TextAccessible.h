// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// Lets screen readers read and edit the text boxes of both kinds (TEdit and
// TMemo) as they do the toolkit's own line edits and plain-text boxes, and
// tells them of each change. The application installs it once, after
// creating its QApplication; safe to call more than once.
void InstallTextAccessibility();
