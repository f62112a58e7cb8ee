// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/report/StartupMessages.h"

#include <unistd.h>

#include <QList>
#include <QString>
#include <cstdio>
#include <mutex>

namespace {

struct THeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};

std::mutex heldLock;
QList<THeldMessage> held;

// The platform's first complaint names the cause ("could not connect to
// display"); the fatal message itself only says that no platform could start.
QString Cause(const QString& fatal) {
  for (const THeldMessage& message : held) {
    if (message.Category.startsWith("qt.qpa")) return message.Text.trimmed();
  }
  return fatal.section(u'\n', 0, 0);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock lock(heldLock);
  if (type == QtFatalMsg) {
    const QString cause = Cause(text);
    lock.unlock();
    GiveUpStartup(QStringLiteral("the window system is not available (%1)").arg(cause));
  }
  held.append({type, context.category, text});
}

}  // namespace

TStartupMessages::TStartupMessages() : previous_(qInstallMessageHandler(HoldMessage)) {}

TStartupMessages::~TStartupMessages() {
  qInstallMessageHandler(previous_);
  const std::lock_guard lock(heldLock);
  for (const THeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
    qt_message_output(message.Type, context, message.Text);
  }
  held.clear();
}

void PrintStartupFailure(const QString& cause) {
  std::fprintf(stderr, "rivurido: start-up failed: %s\n",
               cause.simplified().toLocal8Bit().constData());
  std::fflush(stderr);
}

void GiveUpStartup(const QString& cause) {
  // Taken for good: whichever gives up first is the one line said.
  static std::mutex ending;
  ending.lock();
  PrintStartupFailure(cause);
  // Nothing of the half-made application may run its clean-up now.
  _exit(1);
}
