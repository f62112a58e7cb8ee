/*
 * Sets the toolkit to round fractional screen scale factors down.
 */
#include "ui/window/DeviceScaling.h"

#include <QGuiApplication>

void PreferTextHeightScaling() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}
