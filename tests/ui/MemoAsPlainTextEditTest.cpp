// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "tests/support/UserInput.h"
#include "ui/textbox/Memo.h"
#include "ui/window/WindowFont.h"

namespace {

// What a box holds after a step.
struct TSeen {
  // Text is the whole content, with every line break held as a line feed.
  QString Text;
  int Caret = 0;
  // Anchor is the selection's other end; it equals Caret when nothing is selected.
  int Anchor = 0;
  bool Undo = false;
  bool Redo = false;
  // The per-box reader leaves Clipboard empty; TBoxWindow::Seen fills it in after each step.
  QString Clipboard;

  // The returned names are the ones a row's Differs list uses. Undo and Redo share the single name
  // "undo", and Anchor is reported as "selection".
  QStringList Differences(const TSeen& other) const {
    QStringList names;
    if (Text != other.Text) names << "text";
    if (Caret != other.Caret) names << "caret";
    if (Anchor != other.Anchor) names << "selection";
    if (Undo != other.Undo || Redo != other.Redo) names << "undo";
    if (Clipboard != other.Clipboard) names << "clipboard";
    return names;
  }

  QString Describe() const {
    // Line feeds are shown as '|' so each description fits on one line. Text over 80 characters
    // keeps its first 40 plus its length; for example, 300 characters print as 40 followed by "...
    // (300 characters)".
    const auto shortened = [](QString text) {
      text.replace(u'\n', u'|');
      return text.size() <= 80 ? text
                               : text.left(40) + QString("... (%1 characters)").arg(text.size());
    };
    return QString("text \"%1\" caret %2 anchor %3 undo %4 redo %5 clipboard \"%6\"")
        .arg(shortened(Text))
        .arg(Caret)
        .arg(Anchor)
        .arg(Undo)
        .arg(Redo)
        .arg(shortened(Clipboard));
  }
};

// A box of either kind in a window of its own, the size of the Description
// box, beside a button to take the focus, in the window font.
class TBoxWindow {
 public:
  // The reference box is a QPlainTextEdit with both scroll bars off, so neither scroll bar takes
  // width from the text and changes where lines wrap.
  static std::unique_ptr<TBoxWindow> Toolkit() {
    auto made = std::unique_ptr<TBoxWindow>(new TBoxWindow);
    auto* box = new QPlainTextEdit(&made->window_);
    // Without this, a Tab key would insert a tab character into the toolkit's box instead of
    // moving the focus.
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    made->box_ = box;
    // Mouse steps go to the viewport, the widget that receives a QPlainTextEdit's mouse events.
    made->surface_ = box->viewport();
    made->seen_ = [box] {
      const QTextCursor cursor = box->textCursor();
      // A line separator breaks the line in the toolkit's box as a
      // paragraph separator does; ours holds both as line feeds.
      QString text = box->document()->toRawText();
      // toRawText keeps U+2029 between blocks and U+2028 inside them, and both break a line on
      // screen. Turning both into line feeds makes the text comparable with our model's.
      text.replace(QChar::ParagraphSeparator, u'\n');
      text.replace(QChar::LineSeparator, u'\n');
      return TSeen{text,
                   cursor.position(),
                   cursor.anchor(),
                   box->document()->isUndoAvailable(),
                   box->document()->isRedoAvailable(),
                   QString()};
    };
    made->setText_ = [box](const QString& text) { box->setPlainText(text); };
    made->Arrange();
    return made;
  }

  // Our box gets the same window and layout. Its state is read straight from its text model rather
  // than from a widget cursor.
  static std::unique_ptr<TBoxWindow> Ours() {
    auto made = std::unique_ptr<TBoxWindow>(new TBoxWindow);
    auto* box = new TMemo(&made->window_);
    made->box_ = box;
    made->surface_ = box->viewport();
    made->seen_ = [box] {
      const TTextModel& model = box->Model();
      return TSeen{model.Text(),    model.Caret(),   model.Anchor(),
                   model.CanUndo(), model.CanRedo(), QString()};
    };
    made->setText_ = [box](const QString& text) { box->SetText(text); };
    made->Arrange();
    return made;
  }

  QWidget* Box() const { return box_; }
  QWidget* Surface() const { return surface_; }
  QWidget* Window() { return &window_; }
  void SetText(const QString& text) { setText_(text); }

  TSeen Seen() const {
    TSeen seen = seen_();
    // The clipboard is read here for both kinds of box, so a step that copies or cuts is compared
    // too.
    seen.Clipboard = QGuiApplication::clipboard()->text();
    return seen;
  }

 private:
  // Only Toolkit and Ours construct a window, and each of them sets box_, surface_, seen_ and
  // setText_ before returning it.
  TBoxWindow() = default;

  // Both boxes get the window font at the window's DPI, a 241×65 rectangle at (8,8), and a button
  // named "Other" below them. The focus-out and tab-in steps find that button by its name.
  void Arrange() {
    window_.setFont(WindowFont(window_.logicalDpiY()));
    box_->setGeometry(8, 8, 241, 65);
    auto* other = new QPushButton("Other", &window_);
    other->setObjectName("Other");
    other->setGeometry(8, 80, 75, 25);
    window_.resize(260, 110);
  }

  // The box and the button are children of window_, so they are deleted along with the TBoxWindow.
  QWidget window_;
  QWidget* box_ = nullptr;
  QWidget* surface_ = nullptr;
  std::function<TSeen()> seen_;
  std::function<void(const QString&)> setText_;
};

// Triggers the context menu's action that reads `name`, if it is enabled.
void ChooseFromMenu(QWidget* box, const QString& name) {
  QMenu* menu = nullptr;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    // The toolkit's box builds its standard menu on request. Ours is sent a mouse context-menu
    // event at (5,5) on its viewport, and its menu is then looked up by object name.
    menu = plain->createStandardContextMenu();
  } else {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(static_cast<TMemo*>(box)->viewport(), &event);
    menu = box->findChild<QMenu*>("qt_edit_menu");
  }
  // The menu is deleted on every way out of the function, including the early return of a failed
  // QVERIFY2.
  const std::unique_ptr<QMenu> owned(menu);
  QVERIFY2(menu, "The box has no context menu.");
  for (QAction* action : menu->actions()) {
    // The label is compared without the part after a tab (the shortcut) and without '&' mnemonics.
    // For example, "&Copy\tCtrl+C" matches "Copy".
    if (action->text().section(u'\t', 0, 0).remove(u'&') == name) {
      // A matching action that is disabled is not triggered, and the step then changes nothing
      // rather than failing.
      if (action->isEnabled()) action->trigger();
      return;
    }
  }
  QFAIL(qPrintable("The context menu has no " + name));
}

QPoint PointOf(const QString& argument) {
  // "X,Y" gives a point, so "120,24" gives (120,24). A missing or non-numeric part becomes 0, and
  // an empty argument gives (0,0).
  return {argument.section(u',', 0, 0).toInt(), argument.section(u',', 1, 1).toInt()};
}

// Carries out one step of a row: a key sequence; the name of a standard
// editing key; text to type after a quote mark; or a mouse step on the
// viewport at X,Y: click:X,Y, shift-click:X,Y, dclick:X,Y, tclick:X,Y
// (triple), drag:X,Y-X,Y, drop:X,Y-X,Y (a drag that starts on the
// selection and drops it), middle:X,Y; menu:ACTION; focus-out; tab-in;
// clip:TEXT puts TEXT on the clipboard.
void Step(const TBoxWindow& window, const QString& step) {
  QWidget* box = window.Box();
  QWidget* surface = window.Surface();
  // The argument is everything after the first colon. For "drag:20,10-150,24", at is (20,10) and
  // the second point is (150,24).
  const QString argument = step.section(u':', 1);
  const QPoint at = PointOf(argument.section(u'-', 0, 0));
  if (step.startsWith(u'\'')) {
    // Rows split steps on spaces, so an underscore stands for a space: "'hello_world" types "hello
    // world".
    Type(box, step.mid(1).replace(u'_', u' '));
  } else if (step.startsWith("click:")) {
    Click(surface, Qt::LeftButton, at);
  } else if (step.startsWith("shift-click:")) {
    Click(surface, Qt::LeftButton, at, Qt::ShiftModifier);
  } else if (step.startsWith("dclick:")) {
    DoubleClick(surface, at);
  } else if (step.startsWith("tclick:")) {
    // A triple click is sent as a double click followed by one more click at the same point.
    DoubleClick(surface, at);
    Click(surface, Qt::LeftButton, at);
  } else if (step.startsWith("drag:")) {
    const QPoint to = PointOf(argument.section(u'-', 1, 1));
    SendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    // The midway move gives the box a movement between the press and the target, as a real drag
    // would.
    SendMouse(surface, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (at + to) / 2);
    SendMouse(surface, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    SendMouse(surface, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
  } else if (step.startsWith("drop:")) {
    // The drag runs an event loop of its own until the button comes up,
    // which the timer does once that loop is running.
    const QPoint to = PointOf(argument.section(u'-', 1, 1));
    SendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    // A zero timer fires only when an event loop runs, which here is the drag's own loop. The move
    // and release it sends end that loop.
    QTimer::singleShot(0, surface, [surface, to] {
      SendMouse(surface, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
      SendMouse(surface, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    });
    SendMouse(surface, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (at + to) / 2);
    // If the timer has not fired yet, this runs it, so the release is always sent before the step
    // returns.
    QCoreApplication::processEvents();
  } else if (step.startsWith("middle:")) {
    Click(surface, Qt::MiddleButton, at);
  } else if (step.startsWith("clip:")) {
    // The text after "clip:" goes onto the clipboard unchanged, underscores and all.
    QGuiApplication::clipboard()->setText(argument);
  } else if (step.startsWith("menu:")) {
    ChooseFromMenu(box, QString(argument).replace(u'_', u' '));
  } else if (step == "focus-out") {
    box->window()->findChild<QWidget*>("Other")->setFocus(Qt::TabFocusReason);
  } else if (step == "tab-in") {
    // The focus is moved away first, so the box receives a real focus-in with the Tab reason even
    // if it already had the focus.
    box->window()->findChild<QWidget*>("Other")->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
  } else {
    // Any other step is first tried as a QKeySequence::StandardKey name such as "SelectNextWord",
    // which maps to the platform's own keys. Failing that, it is parsed as a key sequence such as
    // "Shift+Return". A step that is neither fails the test.
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    bool isStandard = false;
    const int key = standard.keyToValue(qPrintable(step), &isStandard);
    QKeySequence keys = isStandard ? QKeySequence(QKeySequence::StandardKey(key)) : QKeySequence();
    if (keys.isEmpty()) keys = QKeySequence(step);
    QVERIFY2(!keys.isEmpty(), qPrintable("No such step: " + step));
    QTest::keySequence(box, keys);
  }
}

// A window manager on a busy machine can take many seconds to activate a
// window or hand it the focus; the toolkit's five-second default is too short.
constexpr int WindowManagerWait = 60000;  // milliseconds

bool Activate(QWidget* window) {
  window->show();
  // The window is asked to become active directly, not only through the window manager, before the
  // wait starts.
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window, WindowManagerWait);
}

// Run resets the clipboard to "CLIP" (and the X selection to "PRIMARY", where there is one), so
// both boxes start from the same clipboard. It returns one TSeen per step, or fewer if the window
// never became active or the box never got the focus.
QList<TSeen> Run(TBoxWindow& window, const QString& start, const QStringList& steps) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("CLIP");
  if (clipboard->supportsSelection()) clipboard->setText("PRIMARY", QClipboard::Selection);
  QList<TSeen> seen;
  if (!Activate(window.Window())) {
    qWarning("The window of the box did not become active.");
    return seen;
  }
  window.SetText(start);
  window.Box()->setFocus(Qt::OtherFocusReason);
  if (!QTest::qWaitFor([&] { return window.Box()->hasFocus(); }, WindowManagerWait)) {
    qWarning("The box did not get the focus.");
    return seen;
  }
  // The box is painted at once, before any step, so both boxes have been drawn when the first step
  // arrives.
  window.Box()->repaint();
  for (const QString& step : steps) {
    Step(window, step);
    seen.append(window.Seen());
  }
  return seen;
}

// Steps is a space-separated list for Step. Differs is a comma-separated list of names as
// TSeen::Differences gives them, and Why records the reason for the difference.
struct TRow {
  const char* Name;
  QString Start;
  QString Steps;
  // A difference kept on purpose: the fields that differ, and why.
  const char* Differs = nullptr;
  const char* Why = nullptr;
};

const QString Words = QStringLiteral(
    "The quick brown fox jumps over the lazy dog, and then it runs far away into the woods.");
const QString Paragraphs = QStringLiteral(
    "first line\nsecond one that is long enough to "
    "wrap onto another line\n\nlast");
const QString Tall = QStringLiteral(
    "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\n"
    "eleven\ntwelve");

QList<TRow> Rows() {
  // A run of 300 'x' characters with no space in it, where wrapping cannot break at a word.
  const QString unbroken(300, u'x');
  // clang-format off
  return {
      {"typing", "", "'hello_world"},
      {"typing in the middle", Words, "Right Right Right 'abc"},
      {"enter", "ab", "End Return 'cd Return"},
      {"shift enter", "ab", "End Shift+Return 'cd"},
      {"backspace and delete", Paragraphs, "Down End Backspace Backspace Home Delete Delete Down Backspace"},
      {"backspace over a line break", "ab\ncd", "Down Home Backspace Backspace"},
      {"delete at a paragraph's end", "ab\ncd", "End Delete Delete"},
      {"word steps", Words, "MoveToNextWord MoveToNextWord MoveToNextWord MoveToPreviousWord"},
      {"word steps across paragraphs", Paragraphs, "End MoveToNextWord MoveToNextWord MoveToPreviousWord MoveToPreviousWord"},
      {"deleting words", Words, "MoveToNextWord MoveToNextWord DeleteEndOfWord DeleteStartOfWord DeleteStartOfWord"},
      {"home and end on wrapped lines", Words, "End Home Down End Down End Home MoveToEndOfLine"},
      {"up and down keep the column", Paragraphs, "Right Right Right Right Down Down Down Down Down Up Up Up Up Up"},
      {"up and down from the end of a long line", Words, "Down End Up Down Down Up"},
      {"up at the first line, down at the last", Paragraphs, "Up Up MoveToEndOfDocument Down"},
      {"selecting up and down", Paragraphs, "Right SelectNextLine SelectNextLine SelectPreviousLine SelectPreviousLine SelectPreviousLine MoveToEndOfDocument SelectNextLine"},
      {"page down and up", Tall, "Right PgDown PgDown PgDown PgUp PgUp PgUp"},
      {"page down and up in wrapped text", Words + u'\n' + Words + u'\n' + Words, "Right Right PgDown PgDown PgUp Down PgDown PgUp PgUp"},
      {"selecting pages", Tall, "Right SelectNextPage SelectNextPage SelectPreviousPage"},
      {"text's start and end", Paragraphs, "MoveToEndOfDocument MoveToStartOfDocument SelectEndOfDocument Right SelectStartOfDocument Left"},
      {"selecting characters and words", Words, "SelectNextChar SelectNextChar SelectNextWord SelectPreviousChar Right SelectPreviousWord Left"},
      {"select all, then type", Paragraphs, "SelectAll 'x"},
      {"select all leaves the view", Tall, "SelectAll click:30,10"},
      {"copy, cut and paste", Paragraphs, "SelectNextWord Copy End Paste SelectPreviousWord Cut Down Paste"},
      {"paste over a selection", Words, "SelectNextWord SelectNextWord Paste 'z"},
      {"a pasted line separator breaks the line", "ab", QStringLiteral("Right clip:x\u2028y Paste Up Down End Backspace Undo")},
      {"copying no-break spaces and line separators", QStringLiteral("a\u00A0b\u2028c"), "SelectAll Copy", "clipboard", "Copy takes the text as it is: the toolkit's box turns no-break spaces into spaces on the clipboard, so a copied page would not be the saved page"},
      {"undo and redo typing", "", "'abc Undo Redo 'def Undo Undo Redo"},
      {"undo a run of backspaces", Words, "End Backspace Backspace Backspace Undo Redo"},
      {"undo across lines", "", "'ab Return 'cd Undo Undo Undo Redo"},
      {"undo typing over a selection", Words, "SelectNextWord 'x 'y Undo Redo"},
      {"undo after moving away", "ab", "End 'c Left Left 'd Undo Undo"},
      {"typing goes on after moving back", "", "'xy Left Right 'z Undo Redo"},
      {"delete and backspace join where they touch", Words, "Right Right Right Delete Delete Backspace Undo Redo Undo"},
      {"a removed line break is a step of its own", "ab\ncd", "Down Home Backspace Backspace Backspace Undo Undo Undo Redo"},
      {"typing goes on after a paste", Words, "End Paste 'x Undo Redo"},
      {"typing does not go on after a line break", "", "'a Return Return 'b Undo Undo"},
      {"removing a selection, then typing", Paragraphs, "SelectNextWord Delete 'new Undo Undo Redo Redo"},
      {"enter over a selection", Words, "SelectNextWord SelectNextWord Return Undo Redo"},
      {"backspace over text typed at two times", "", "'ab Home 'X End Backspace Backspace Backspace Undo", "undo,text,caret,selection", "Backspace runs join wherever each removal touches the last: the toolkit's document also parts them where the removed characters were typed at different times, which the box does not keep track of"},
      {"clicks", Paragraphs, "click:30,10 click:120,24 click:200,40 click:5,55 click:230,5"},
      {"shift click", Paragraphs, "click:30,10 shift-click:120,40"},
      {"double click on a word", Words, "dclick:40,10 dclick:100,24"},
      {"double click on spaces", "one    two", "dclick:45,10"},
      {"triple click", Paragraphs, "tclick:40,24"},
      {"shift click after a triple click", Paragraphs, "tclick:40,24 shift-click:30,55 shift-click:20,5"},
      {"drag", Paragraphs, "drag:20,10-150,24"},
      {"dropping the selection moves it", Paragraphs, "SelectNextWord drop:15,10-120,24 Undo Redo", "caret,selection", "Undo of a moved selection leaves the caret after the text put back; the toolkit's document leaves it where replaying its block of edits last stood, which the history does not keep"},
      {"dropping the selection on itself", Paragraphs, "SelectNextWord SelectNextWord drop:15,10-45,10 Undo", "caret,selection", "as above"},
      {"context menu", Paragraphs, "SelectNextWord menu:Copy End menu:Paste menu:Undo menu:Redo SelectPreviousWord menu:Cut menu:Select_All menu:Delete"},
      {"clicks after a large paste of a line that repeats", Words.repeated(100), "SelectAll Copy MoveToEndOfDocument Paste click:100,24 PgUp click:30,40 PgDown click:60,10 click:5,6 click:245,45 Undo Redo click:20,40"},
      {"clicks on the top line and on what shows of the line above it", Words.repeated(3), "MoveToEndOfDocument click:60,0 click:60,1 click:131,12 click:131,13 MoveToEndOfDocument Up Up PgUp click:244,0 click:5,62"},
      {"the view after undoing a large paste at the end", Words.repeated(100), "SelectAll Copy MoveToEndOfDocument Paste Undo click:5,6 click:245,45"},
      {"clicks after a jump to the end of a long run, before it is all wrapped", QString("AVWaffiTo.,;il").repeated(800), "MoveToEndOfDocument click:100,24 PgUp PgUp click:30,40 MoveToStartOfDocument PgDown click:60,10"},
      {"a run too long for a line", unbroken, "Down Down End Up Right 'ab Home Down MoveToEndOfDocument Up"},
      {"tabs", "a\tb\tc\td\te\tf\tg\th\ti\tj", "End Home Down Right Right Up"},
      {"right to left", QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD abc"), "Right Right Left End Left SelectPreviousChar"},
      {"marks and pairs", QStringLiteral("e\u0301\u0302x\U0001F600y"), "Right Right Right Left Backspace Delete"},
      {"tab leaves, focus comes back", Words, "SelectNextWord focus-out tab-in 'q"},
  };
  // clang-format on
}

}  // namespace

// Each row of keys and clicks goes to a fresh plain-text box of the toolkit
// and to a fresh box of ours, alike in size, font and wrapping; after every
// step the two must hold the same text, caret, selection, undo and redo and
// clipboard, but for the differences a row keeps, each with its reason.
class TMemoAsPlainTextEditTest : public QObject {
  Q_OBJECT

 private slots:
  // A flash time of 0 keeps the caret from blinking while the steps run.
  void initTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(0); }

  void keysAndClicks_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("differs");
    // Why is not passed on; only Differs decides which differences are allowed.
    for (const TRow& row : Rows()) {
      QTest::newRow(row.Name) << row.Start << row.Steps << QString(row.Differs);
    }
  }

  void keysAndClicks() {
    QFETCH(QString, start);
    QFETCH(QString, steps);
    QFETCH(QString, differs);
    // Empty parts are skipped, so doubled spaces in a row make no empty step.
    const QStringList list = steps.split(u' ', Qt::SkipEmptyParts);
    if (steps.contains("drop:") && QGuiApplication::platformName() == "offscreen") {
      QSKIP("The offscreen platform drags nothing; this row runs on an X desktop.");
    }
    // The toolkit's box runs first as the expected result. Each box gets a fresh window, and Run
    // resets the clipboard for each.
    const auto oracle = TBoxWindow::Toolkit();
    const QList<TSeen> expected = Run(*oracle, start, list);
    const auto ours = TBoxWindow::Ours();
    const QList<TSeen> seen = Run(*ours, start, list);
    // A list shorter than the steps means that window never became active or its box never took
    // the focus.
    QVERIFY2(expected.size() == list.size() && seen.size() == list.size(),
             "Each box was to be shown in a window of its own, active, with the focus.");
    bool kept = false;
    for (int i = 0; i < list.size(); ++i) {
      for (const QString& field : seen[i].Differences(expected[i])) {
        // A difference named in the row's Differs is allowed. kept records that it was seen at
        // least once.
        if (differs.split(u',').contains(field)) {
          kept = true;
          continue;
        }
        QFAIL(qPrintable(QString("after step %1 (%2), %3 differs:\n  toolkit: %4\n  ours:    %5")
                             .arg(i + 1)
                             .arg(list[i], field, expected[i].Describe(), seen[i].Describe())));
      }
    }
    // A row that declares a difference must show it at least once, so an entry that no longer
    // applies makes the row fail.
    if (!differs.isEmpty() && !kept) QFAIL("The kept difference is gone: drop it.");
  }
};

// QTEST_MAIN provides main and creates the application object before running the tests.
QTEST_MAIN(TMemoAsPlainTextEditTest)
#include "MemoAsPlainTextEditTest.moc"
