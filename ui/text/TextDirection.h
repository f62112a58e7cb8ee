// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringView>

// Where the character that sets a paragraph's direction stands, as the
// toolkit's text layout finds it: the first strong character outside
// isolates; -1 where there is none. The cost is the distance to it.
int FirstStrongCharacter(QStringView text);

// Whether the character at `at` (a strong one) runs right to left.
bool RunsRightToLeft(QStringView text, int at);
