// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// What one interaction costs in each text box holding a huge value: paste,
// one keystroke, one caret move, one word step (Ctrl+Right), Tab into the
// box, and the CPU the program uses while idle with the caret in the box. Paste is set against the
// toolkit's floor, a fresh plain-text box of the same size given the same
// text with setPlainText and painted; the others against one frame (16 ms).
//
// Run with QT_QPA_PLATFORM=offscreen. Arguments, all optional:
//   BoxBench [BOX[,BOX...]] [SIZE[,SIZE...]] [KIND[,KIND...]] [IDLE_SECONDS]
// KIND is words (Latin words and spaces), unbroken (one character without a
// space) or hebrew (Hebrew words, right to left); words,unbroken unless given.
// BOX is Edit1, Edit2, Edit3, Memo1, Memo2, or LineEdit for the toolkit's own
// line edit in a window of its own (what the single-line boxes were).

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/BenchSupport.h"
#include "ui/controls/Edit.h"
#include "ui/controls/Memo.h"
#include "ui/forms/Windows.h"

namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QString Unbroken(int size) { return QString(size, QLatin1Char('x')); }

// Hebrew words and spaces, `size` characters: text that runs right to left.
QString HebrewWords(int size) {
  static const QString words =
      QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D8\u05D5\u05D1 ");
  QString text;
  text.reserve(size);
  while (text.size() < size) text += words;
  text.truncate(size);
  return text;
}

QString Text(const QString& kind, int size) {
  if (kind == "unbroken") return Unbroken(size);
  if (kind == "hebrew") return HebrewWords(size);
  return Words(size);
}

// Repaints the box at once, as the next frame would.
void Paint(QWidget* box) {
  if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
    memo->viewport()->repaint();
  } else {
    box->repaint();
  }
}

double FloorMs(const QString& text, QSize size, bool unbroken) {
  return MedianMs(1, [&] {
    QPlainTextEdit box;
    // Word wrapping is quadratic on a run without spaces; the floor wraps
    // such text anywhere, as the memos do.
    box.setWordWrapMode(unbroken ? QTextOption::WrapAnywhere
                                 : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.resize(size);
    box.show();
    box.setPlainText(text);
    box.viewport()->repaint();
  });
}

void Show(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowExposed(window)) std::fprintf(stderr, "The window was not shown.\n");
}

// The box under test, the control before it in the Tab order and the
// windows that hold them.
struct TScene {
  TWindows Windows;
  QWidget LineEditWindow;
  QWidget* Box = nullptr;
  QWidget* Before = nullptr;

  explicit TScene(const QString& name) {
    if (name == "LineEdit") {
      Before = new QLineEdit(&LineEditWindow);
      Box = new QLineEdit(&LineEditWindow);
      Box->setGeometry(80, 8, 241, 21);
      static_cast<QLineEdit*>(Box)->setMaxLength(INT_MAX);
      LineEditWindow.resize(400, 100);
      Show(&LineEditWindow);
      return;
    }
    Windows = CreateWindows();
    QWidget* form = name == "Memo2" ? static_cast<QWidget*>(Windows.Form2.get())
                                    : static_cast<QWidget*>(Windows.Form1.get());
    Show(form);
    Box = form->findChild<QWidget*>(name);
    Before = Box->previousInFocusChain();
  }

  void MoveCaretTo(int position) {
    if (auto* edit = qobject_cast<TEdit*>(Box)) {
      edit->setCursorPosition(position);
    } else if (auto* line = qobject_cast<QLineEdit*>(Box)) {
      line->setCursorPosition(position);
    } else {
      auto* memo = static_cast<QPlainTextEdit*>(Box);
      QTextCursor caret = memo->textCursor();
      caret.setPosition(position);
      memo->setTextCursor(caret);
    }
  }
};

void Row(const QString& name, int size, const QString& kind, int idleSeconds) {
  const QString text = Text(kind, size);
  const bool unbroken = kind == "unbroken";
  TScene scene(name);
  QWidget* box = scene.Box;
  const double floorMs = FloorMs(text, box->size(), unbroken);

  QGuiApplication::clipboard()->setText(text);
  box->setFocus(Qt::OtherFocusReason);
  const double pasteMs = MedianMs(1, [&] {
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    Paint(box);
  });

  scene.MoveCaretTo(size / 2);
  Paint(box);
  const double keyMs = MedianMs(5, [&] {
    QTest::keyClick(box, Qt::Key_A);
    Paint(box);
  });
  const double moveMs = MedianMs(5, [&] {
    QTest::keyClick(box, Qt::Key_Right);
    Paint(box);
  });
  // A word step from the middle: in text without a space it crosses half
  // of it.
  std::vector<double> words;
  for (int i = 0; i < 3; ++i) {
    scene.MoveCaretTo(size / 2);
    Paint(box);
    words.push_back(MedianMs(1, [&] {
      QTest::keySequence(box, QKeySequence::MoveToNextWord);
      Paint(box);
    }));
  }
  std::sort(words.begin(), words.end());
  const double wordMs = words[1];
  std::vector<double> tabs;
  for (int i = 0; i < 3; ++i) {
    scene.Before->setFocus(Qt::OtherFocusReason);
    Paint(box);
    tabs.push_back(MedianMs(1, [&] {
      QTest::keyClick(scene.Before, Qt::Key_Tab);
      Paint(box);
    }));
  }
  std::sort(tabs.begin(), tabs.end());
  const double tabMs = tabs[1];

  // Idle: the event loop runs with the caret blinking in the box.
  box->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  const double cpuStart = CpuSeconds();
  QEventLoop idle;
  QTimer::singleShot(idleSeconds * 1000, &idle, &QEventLoop::quit);
  idle.exec();
  const double idlePercent = 100.0 * (CpuSeconds() - cpuStart) / idleSeconds;

  std::printf(
      "%-8s %6d KB %-8s  paste %9.1f ms (%5.2fx floor %8.1f ms)  key %8.2f ms  move %8.2f ms"
      "  word %8.2f ms  tab %8.2f ms  idle %5.2f %%\n",
      qPrintable(name), size / 1024, qPrintable(kind), pasteMs, pasteMs / floorMs, floorMs, keyMs,
      moveMs, wordMs, tabMs, idlePercent);
  std::fflush(stdout);
}

QStringList Listed(int argc, char** argv, int index, const char* fallback) {
  return QString::fromLocal8Bit(argc > index ? argv[index] : fallback).split(u',');
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList boxes = Listed(argc, argv, 1, "Edit1,Edit2,Edit3,Memo1,Memo2");
  const QStringList sizes = Listed(argc, argv, 2, "102400,1048576,10485760");
  const QStringList kinds = Listed(argc, argv, 3, "words,unbroken");
  const int idleSeconds = argc > 4 ? std::atoi(argv[4]) : 3;
  for (const QString& size : sizes) {
    for (const QString& box : boxes) {
      for (const QString& kind : kinds) Row(box, size.toInt(), kind, idleSeconds);
    }
  }
  return 0;
}
