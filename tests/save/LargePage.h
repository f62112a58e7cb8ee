// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// A page file made by the page engine from long values that are all `mark`,
// each `valueBytes` long: pages with different marks differ in every value.
// By default some megabytes.
QByteArray LargePage(char mark, int valueBytes = 1 << 20);
