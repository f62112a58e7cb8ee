// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/controls/KeptPicture.h"

#include <QHash>
#include <QImageReader>
#include <QtDebug>

namespace {

QHash<QString, QImage>& Kept() {
  // A function-local static, built on the first lookup.
  static QHash<QString, QImage> pictures;
  return pictures;
}

int decodes = 0;

QImage Decode(const QString& resource) {
  // Counted before reading, so a failed decode counts too.
  ++decodes;
  QImageReader reader(resource);
  QImage picture = reader.read();
  if (picture.isNull()) {
    qWarning("Cannot decode the picture %s: %s", qUtf8Printable(resource),
             qUtf8Printable(reader.errorString()));
  }
  return picture;
}

}  // namespace

const QImage& KeptPicture(const QString& resource) {
  auto kept = Kept().constFind(resource);
  // A failed decode is stored as its null image, so the same path is not read or reported again.
  if (kept == Kept().cend()) kept = Kept().insert(resource, Decode(resource));
  return *kept;
}

int KeptPictureDecodes() { return decodes; }
