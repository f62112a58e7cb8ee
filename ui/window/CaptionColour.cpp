// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/CaptionColour.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/controls/Image.h"
#include "ui/controls/KeptPicture.h"
#include "ui/window/EventHook.h"
#include "ui/window/WindowControls.h"

namespace {

constexpr double LegibleContrast = 4.5;

double RelativeLuminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

// The mean colour of what lies under a label: the backdrop picture where it
// reaches, the window colour beyond it.
QColor BackdropUnder(const QLabel* label, const TImage* image) {
  const QRect box = label->geometry();
  const QImage& picture = KeptPicture(image->picture());
  const QColor window = label->parentWidget()->palette().color(QPalette::Button);
  double red = 0, green = 0, blue = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QPoint inPicture = QPoint(x, y) - image->pos();
      const QColor colour =
          picture.rect().contains(inPicture) ? picture.pixelColor(inPicture) : window;
      red += colour.redF();
      green += colour.greenF();
      blue += colour.blueF();
    }
  }
  const double count = std::max(1.0, double(box.width()) * box.height());
  return QColor::fromRgbF(float(red / count), float(green / count), float(blue / count));
}

// The label's own colour: none, so that it follows the desktop's, unless the
// desktop's window-text colour would not be legible on the picture under it.
void ChooseCaptionColour(QLabel* label, const TImage* image) {
  const QColor text =
      label->parentWidget()->palette().color(QPalette::Active, QPalette::WindowText);
  QPalette own;
  if (ContrastRatio(text, BackdropUnder(label, image)) < LegibleContrast)
    own.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(own);
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void KeepCaptionsLegible(QWidget* window) {
  const auto* image = window->findChild<TImage*>(QString(), Qt::FindDirectChildrenOnly);
  if (!image) return;
  QList<QLabel*> labels;
  for (QWidget* control : WindowControls(window)) {
    if (auto* label = qobject_cast<QLabel*>(control)) labels.append(label);
  }
  // Not before the window is shown: the picture is decoded only once it is
  // needed for the first time.
  OnEvent(window, [window, image, labels](QEvent* event) {
    const bool shown = event->type() == QEvent::Show && !event->spontaneous();
    const bool recoloured = event->type() == QEvent::PaletteChange && window->isVisible();
    if (shown || recoloured) {
      for (QLabel* label : labels) ChooseCaptionColour(label, image);
    }
  });
  // A desktop's theme may also set its colours on each control in turn, in no
  // fixed order: a label that gets them after its window would keep the new
  // text colour whatever it stands on. So each label decides again when its
  // own colours change; the decision sets the colours it already has, which
  // changes nothing and ends there.
  for (QLabel* label : labels) {
    OnEvent(label, [window, image, label](QEvent* event) {
      if (event->type() == QEvent::PaletteChange && window->isVisible())
        ChooseCaptionColour(label, image);
    });
  }
}
