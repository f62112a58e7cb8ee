// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// What one interaction costs in each text box holding a huge value: paste,
// its undo and redo, one keystroke, caret moves (Right, a word step with
// Ctrl+Right, Down, Up, PageDown, Ctrl+End, Ctrl+Home), Tab into the box, a
// click, Select All with copy, and the CPU the program uses while idle with
// the window active and the caret blinking in the box. Paste, its undo and
// redo, and Select All with copy are set against the toolkit's floor, a
// fresh plain-text box of the same size given the same text with
// setPlainText and painted; the others against one frame (16 ms).
//
// Run with QT_QPA_PLATFORM=offscreen. Arguments, all optional:
//   BoxBench [BOX[,BOX...]] [SIZE[,SIZE...]] [KIND[,KIND...]] [IDLE_SECONDS]
// KIND is words (Latin words and spaces), unbroken (one character without a
// space) or hebrew (Hebrew words, right to left); words,unbroken unless given.
// BOX is Edit1, Edit2, Edit3, Memo1, Memo2, or LineEdit for the toolkit's own
// line edit in a window of its own (what the single-line boxes were).

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/BenchSupport.h"
#include "ui/forms/Windows.h"
#include "ui/textbox/Edit.h"
#include "ui/textbox/Memo.h"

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

// Where the box paints its text: the viewport of a scroll area, or the box.
QWidget* Surface(QWidget* box) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) return area->viewport();
  return box;
}

// Repaints the box at once, as the next frame would.
void Paint(QWidget* box) { Surface(box)->repaint(); }

double FloorMs(const QString& text, QSize size, bool unbroken) {
  return MedianMs(1, [&] {
    QPlainTextEdit box;
    // Word wrapping is quadratic on a run without spaces in the toolkit's
    // box; the floor wraps such text anywhere.
    box.setWordWrapMode(unbroken ? QTextOption::WrapAnywhere
                                 : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.resize(size);
    box.show();
    box.setPlainText(text);
    box.viewport()->repaint();
  });
}

// Makes the window the active one, as the user's window is: only there does
// the caret blink.
void Activate(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) std::fprintf(stderr, "The window is not active.\n");
}

void Show(QWidget* window) {
  window->show();
  Activate(window);
}

// Counts the paint events of a widget: while idle, the caret's blinks.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return QObject::eventFilter(watched, event);
  }
};

// The box under test, the control before it in the Tab order, a button in
// its window and the windows that hold them.
struct TScene {
  TWindows Windows;
  QWidget LineEditWindow;
  QWidget* Box = nullptr;
  QWidget* Before = nullptr;
  QWidget* Button = nullptr;

  explicit TScene(const QString& name) {
    if (name == "LineEdit") {
      Before = new QLineEdit(&LineEditWindow);
      Button = new QPushButton("Button", &LineEditWindow);
      Button->setGeometry(8, 40, 75, 25);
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
    Button = form->findChild<QPushButton*>("Button1");
  }

  void MoveCaretTo(int position) {
    if (auto* edit = qobject_cast<TEdit*>(Box)) {
      edit->SetCursorPosition(position);
    } else if (auto* line = qobject_cast<QLineEdit*>(Box)) {
      line->setCursorPosition(position);
    } else {
      static_cast<TMemo*>(Box)->Model().MoveCaret(position, false);
    }
  }

  void SelectAll() {
    if (auto* edit = qobject_cast<TEdit*>(Box)) {
      edit->SelectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(Box)) {
      line->selectAll();
    } else {
      static_cast<TMemo*>(Box)->SelectAll();
    }
  }
};

struct TRow {
  double Paste, Undo, Redo, Floor, FirstKey, Key, EndAfterTyping, Right, Word, Down, Up, PageDown,
      CtrlEnd, CtrlHome, Tab, Click, Copy;
  double IdlePercent;
  double IdleFloorPercent;
  int Blinks;
  double BlinkCpuMs;
};

TRow Measure(TScene& scene, const QString& text, int runs, int idleSeconds, bool unbroken) {
  QWidget* box = scene.Box;
  const int size = int(text.size());
  TRow row{};
  row.Floor = FloorMs(text, box->size(), unbroken);
  Activate(box->window());

  QGuiApplication::clipboard()->setText(text);
  box->setFocus(Qt::OtherFocusReason);
  row.Paste = MedianMs(1, [&] {
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    Paint(box);
  });
  // Taking the paste back and making it again leave the box as the paste
  // did.
  const auto sequenceMs = [&](QKeySequence::StandardKey key) {
    return MedianMs(1, [&] {
      QTest::keySequence(box, key);
      Paint(box);
    });
  };
  row.Undo = sequenceMs(QKeySequence::Undo);
  row.Redo = sequenceMs(QKeySequence::Redo);

  const auto keyMs = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, int times = 0) {
    return MedianMs(times > 0 ? times : runs, [&] {
      QTest::keyClick(box, key, modifiers);
      Paint(box);
    });
  };
  // Keystrokes in the middle: the first after the paste on its own (it
  // copies the text the clipboard shares), then the median of the next.
  scene.MoveCaretTo(size / 2);
  Paint(box);
  row.FirstKey = keyMs(Qt::Key_A, Qt::NoModifier, 1);
  row.Key = keyMs(Qt::Key_A, Qt::NoModifier, runs);
  // The lines after the typing are found again, as far as they differ from
  // before; a jump to the end right away waits for what is left of that.
  row.EndAfterTyping = keyMs(Qt::Key_End, Qt::ControlModifier, 1);
  scene.MoveCaretTo(size / 2);
  Paint(box);
  row.Right = keyMs(Qt::Key_Right, Qt::NoModifier);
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
  row.Word = words[1];
  row.Down = keyMs(Qt::Key_Down, Qt::NoModifier);
  row.Up = keyMs(Qt::Key_Up, Qt::NoModifier);
  row.PageDown = keyMs(Qt::Key_PageDown, Qt::NoModifier);
  std::vector<double> ends, homes;
  for (int i = 0; i < runs; ++i) {
    ends.push_back(keyMs(Qt::Key_End, Qt::ControlModifier));
    homes.push_back(keyMs(Qt::Key_Home, Qt::ControlModifier));
  }
  std::sort(ends.begin(), ends.end());
  std::sort(homes.begin(), homes.end());
  row.CtrlEnd = ends[ends.size() / 2];
  row.CtrlHome = homes[homes.size() / 2];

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
  row.Tab = tabs[1];

  // Clicks at two places in turn, far enough apart not to make a double
  // click.
  QWidget* surface = Surface(box);
  int click = 0;
  row.Click = MedianMs(runs, [&] {
    const QPoint at(surface->width() / (2 + click % 2), surface->height() / 2);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
    ++click;
    Paint(box);
  });

  row.Copy = MedianMs(1, [&] {
    scene.SelectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    Paint(box);
  });
  scene.MoveCaretTo(size / 2);

  // Idle: the event loop runs with the window active and the caret
  // blinking in the box; each blink is a paint of the box. Beside it, the
  // same with the focus on a button, where nothing blinks: what the event
  // loop itself costs on this machine.
  const auto idleCpu = [&](QWidget* focus) {
    Activate(box->window());
    focus->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (!focus->hasFocus()) std::fprintf(stderr, "The control has no focus while idle.\n");
    const double cpuStart = CpuSeconds();
    QEventLoop idle;
    QTimer::singleShot(idleSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    return 100.0 * (CpuSeconds() - cpuStart) / idleSeconds;
  };
  row.IdleFloorPercent = idleCpu(scene.Button);
  TPaintCounter counter;
  surface->installEventFilter(&counter);
  row.IdlePercent = idleCpu(box);
  row.Blinks = counter.Paints;
  surface->removeEventFilter(&counter);

  // What one blink costs on its own, free of the event loop's own cost and
  // of the machine's load: the processor time of repainting the caret's
  // place, as a blink does.
  const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle)
                          .toRect()
                          .translated(surface->mapFrom(box, QPoint()))
                          .adjusted(-1, 0, 1, 1);
  constexpr int Repaints = 200;
  const double blinkStart = CpuSeconds();
  for (int i = 0; i < Repaints; ++i) surface->repaint(caret);
  row.BlinkCpuMs = 1000.0 * (CpuSeconds() - blinkStart) / Repaints;
  return row;
}

void Row(const QString& name, int size, const QString& kind, int idleSeconds) {
  const QString text = Text(kind, size);
  TScene scene(name);
  const int runs = size > (4 << 20) ? 3 : 5;
  const TRow r = Measure(scene, text, runs, idleSeconds, kind == "unbroken");
  std::printf(
      "%-8s %6d KB %-8s paste %8.1f ms (%4.2fx floor %7.1f ms) undo %8.1f ms (%4.2fx) redo %8.1f "
      "ms (%4.2fx) copy %7.1f ms (%4.2fx)"
      "  first key %7.2f  key %7.2f  end after typing %7.2f  right %7.2f  word %7.2f  down %7.2f  "
      "up %7.2f  pgdn %7.2f  c-end %7.2f"
      "  c-home %7.2f  tab %7.2f  click %7.2f ms  idle %5.2f %% (%d blinks, %.3f ms a blink;"
      " nothing blinking %5.2f %%)\n",
      qPrintable(name), size / 1024, qPrintable(kind), r.Paste, r.Paste / r.Floor, r.Floor, r.Undo,
      r.Undo / r.Floor, r.Redo, r.Redo / r.Floor, r.Copy, r.Copy / r.Floor, r.FirstKey, r.Key,
      r.EndAfterTyping, r.Right, r.Word, r.Down, r.Up, r.PageDown, r.CtrlEnd, r.CtrlHome, r.Tab,
      r.Click, r.IdlePercent, r.Blinks, r.BlinkCpuMs, r.IdleFloorPercent);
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
