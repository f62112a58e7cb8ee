// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// Lets screen readers read and edit the single-line boxes (TEdit) as they do
// the toolkit's own line edits. Safe to call more than once.
void InstallEditAccessibility();
