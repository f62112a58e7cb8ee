// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/support/Files.h"

#include <QDir>
#include <QFile>

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as the marker bytes instead of as empty, so it never
  // matches expected empty content.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // WriteOnly truncates an existing file; a short write counts as failure.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
