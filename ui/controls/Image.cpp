// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/controls/Image.h"

#include <QPainter>

#include "ui/controls/KeptPicture.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {
  // Opaque painting is declared because paintEvent fills the whole area before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString TImage::picture() const { return picture_; }

void TImage::setPicture(const QString& resource) {
  picture_ = resource;
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  // An empty path draws nothing; otherwise the picture comes from the shared cache, decoded on its
  // first use.
  if (!picture_.isEmpty()) painter.drawImage(0, 0, KeptPicture(picture_));
}
