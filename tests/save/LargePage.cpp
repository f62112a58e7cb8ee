// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/save/LargePage.h"

#include <string>

#include "page/DoorwayPage.h"

// The fourth input joins two copies with CRLF, so the inputs carry five runs of the mark: 5 ×
// 1,048,576 + 2 bytes by default.
QByteArray LargePage(char mark, int valueBytes) {
  const std::string value(std::size_t(valueBytes), mark);
  const TDoorwayPageInputs inputs{value, value, value, value + "\r\n" + value, "Rivurido"};
  return QByteArray::fromStdString(JoinPageText(BuildDoorwayPage(inputs)));
}
