// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QVariant>
#include <optional>

class TTextModel;

// What an input method is told of a text when it asks about the text, the
// caret or the selection: the stretch [from, to) around the caret, with the
// caret, the anchor and the selection in it; nothing for the questions that
// are not about the text.
std::optional<QVariant> InputMethodText(const TTextModel& model, Qt::InputMethodQuery query,
                                        int from, int to);
