// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/support/ScratchMount.h"

#include <sys/mount.h>

#include <QByteArray>
#include <QFile>

TScratchMount::TScratchMount(int kilobytes) {
  // tmpfs takes its size limit as a mount option: 48 kilobytes gives "size=48k".
  const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
  // A failed mount, such as without the right to mount, leaves mounted_ false and the plain
  // temporary folder in place.
  mounted_ =
      ::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

TScratchMount::~TScratchMount() {
  // MNT_DETACH lets the unmount go through even while files on it are still open.
  if (mounted_) ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
}

void TScratchMount::Fill(const QString& name) {
  QFile filler(Path() + u'/' + name);
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
  const QByteArray block(4096, 'f');
  // Unbuffered writes report a shortfall at once; 4096-byte blocks fill quickly, then single bytes
  // take up the last part-block.
  while (filler.write(block) == block.size()) {
  }
  for (const QByteArray byte(1, 'f'); filler.write(byte) == 1;) {
  }
}

void TScratchMount::MakeReadOnly() {
  ::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr);
}
