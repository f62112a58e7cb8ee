// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/FailureText.h"

#include <new>

QString ErrorBoxText(const QString& message) {
  // Compares the last UTF-16 unit: "Disk full" becomes "Disk full."; "Done!" and ")" endings sort
  // before "." and stay as they are.
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

QString ExceptionMessage(const std::exception_ptr& failure) {
  try {
    // Rethrown to tell the type; bad_alloc is caught before std::exception, which it derives from.
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return QStringLiteral("Out of memory");
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown failure");
  }
}
