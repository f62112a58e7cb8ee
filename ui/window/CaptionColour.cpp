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

void ChooseCaptionColours(QWidget* window) {
  const auto* image = window->findChild<TImage*>(QString(), Qt::FindDirectChildrenOnly);
  if (!image) return;
  const QColor text = window->palette().color(QPalette::Active, QPalette::WindowText);
  for (QWidget* control : WindowControls(window)) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label) continue;
    QPalette own;  // no colour of its own: the label follows the desktop's
    if (ContrastRatio(text, BackdropUnder(label, image)) < LegibleContrast)
      own.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(own);
  }
}

class TCaptionColours : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    // Not before the window is shown: the picture is decoded only once it is
    // needed for the first time.
    const bool shown = event->type() == QEvent::Show && !event->spontaneous();
    const bool recoloured = event->type() == QEvent::PaletteChange && window->isVisible();
    if (shown || recoloured) ChooseCaptionColours(window);
    return false;
  }
};

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void KeepCaptionsLegible(QWidget* window) {
  window->installEventFilter(new TCaptionColours(window));
}
