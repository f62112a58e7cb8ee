// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;
class TTextModel;

// Tells screen readers of a text box's changes from now on: each change of
// its text as the text that changed, and a move of its caret or a change of
// its selection when one happened, as the toolkit's line edit tells them,
// or its plain-text box if `paragraphs`. Safe to call more than once for a
// box.
void WatchTextEvents(QWidget* box, const TTextModel& model, bool paragraphs);
