// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/report/ErrorReport.h"

#include <cxxabi.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ui/geometry/CentredIn.h"
#include "ui/geometry/PlaceFrame.h"
#include "ui/report/ModalFocus.h"
#include "ui/report/StartupMessages.h"

namespace {

// A message box that centres itself on the screen of the window that was
// active when it opened, rather than on the screen under the mouse.
class TCentredMessageBox : public QMessageBox {
 public:
  TCentredMessageBox(Icon icon, const QString& title, const QString& text, QScreen* screen)
      : QMessageBox(icon, title, text, QMessageBox::Ok), screen_(screen) {
    // Failure messages appear exactly as written, so any markup in them shows literally instead of
    // being rendered.
    setTextFormat(Qt::PlainText);
    // The box has no parent, so it blocks input to every window of the program.
    setWindowModality(Qt::ApplicationModal);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    // Only a show the program asked for places the box; a spontaneous show from the window system
    // leaves it where it is, and a vanished screen means no placing.
    if (screen_ && !event->spontaneous()) {
      const QRect area = screen_->availableGeometry();
      PlaceFrame(this, [area](const QSize& frame) { return CentredIn(area, frame); });
    }
  }

 private:
  QPointer<QScreen> screen_;
};

void ShowModalBox(const QString& title, const QString& text, QMessageBox::Icon icon,
                  QWidget* window, QWidget* focus) {
  // Declared before the box, so it is destroyed after it: activation and focus come back only once
  // the box has closed.
  const TModalFocus restore(window, focus);
  // With no window given, the box centres on the primary screen.
  QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  TCentredMessageBox box(icon, title, text, screen);
  box.exec();
}

// The demangler returns a malloc'd buffer, freed with std::free, or nothing; on any nonzero status
// the raw name is used instead.
QString Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return QString::fromUtf8(status == 0 && readable ? readable.get() : name);
}

QString ExceptionKind(const std::exception_ptr& failure) {
  try {
    // Rethrowing makes the failure the current exception, so its dynamic type can be asked for,
    // whatever that type is.
    std::rethrow_exception(failure);
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? Demangled(type->name()) : QStringLiteral("unknown");
  }
}

void ShowErrorBox(const QString& message, QWidget* window, QWidget* focus) {
  ShowModalBox(QCoreApplication::applicationName(), ErrorBoxText(message), QMessageBox::Critical,
               window, focus);
}

}  // namespace

void ReportException(const std::exception_ptr& failure) noexcept {
  // The window and focus are taken as they stand at the moment of reporting.
  ReportException(failure, QApplication::activeWindow(), QApplication::focusWidget());
}

void ReportException(const std::exception_ptr& failure, QWidget* window, QWidget* focus) noexcept {
  try {
    ShowErrorBox(ExceptionMessage(failure), window, focus);
  } catch (...) {
    // Not even the box could be shown (memory is gone); say it where we can.
    std::fputs("Rivurido: a failure could not be shown\n", stderr);
  }
}

void ReportWarning(const QString& text, QWidget* window, QWidget* focus) noexcept {
  try {
    ShowModalBox(QCoreApplication::applicationName(), ErrorBoxText(text), QMessageBox::Warning,
                 window, focus);
  } catch (...) {
    std::fputs("Rivurido: a warning could not be shown\n", stderr);
  }
}

void ReportStartupFailure(const std::exception_ptr& failure) noexcept {
  try {
    // The text reads, for instance, "Exception std::runtime_error.", then a blank line, then the
    // message.
    const QString text = QStringLiteral("Exception %1.\n\n%2")
                             .arg(ExceptionKind(failure), ErrorBoxText(ExceptionMessage(failure)));
    // Said on stderr as well, for a start from a terminal or a session log.
    PrintStartupFailure(text);
    ShowModalBox(QStringLiteral("Application Error"), text, QMessageBox::Critical,
                 QApplication::activeWindow(), QApplication::focusWidget());
  } catch (...) {
    std::fputs("rivurido: start-up failed\n", stderr);
  }
}
