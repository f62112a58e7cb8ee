// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// Lets screen readers read and edit the multi-line boxes (TMemo) as they do
// the toolkit's own plain-text boxes, and tells them of each change. The
// application installs it once, after creating its QApplication; safe to
// call more than once.
void InstallMemoAccessibility();
