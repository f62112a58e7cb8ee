// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "tests/support/UserInput.h"
#include "ui/textbox/Edit.h"
#include "ui/textbox/TextAccessible.h"
#include "ui/window/WindowFont.h"

namespace {

// What a box shows and holds after a step, and what it left on the
// clipboard and in the desktop's selection.
struct TSeen {
  QString Text;
  int Caret = 0;
  QString Selected;
  int SelectionStart = -1;
  bool Undo = false;
  bool Redo = false;
  QString Clipboard;
  QString Primary;
  QImage Look;
  QString Answer;  // to a screen reader's question

  // The fields that differ from `other`, by name.
  QStringList Differences(const TSeen& other, bool look) const {
    QStringList names;
    if (Text != other.Text) names << "text";
    if (Caret != other.Caret) names << "caret";
    if (Selected != other.Selected || SelectionStart != other.SelectionStart) names << "selection";
    if (Undo != other.Undo || Redo != other.Redo) names << "undo";
    if (Clipboard != other.Clipboard) names << "clipboard";
    if (Primary != other.Primary) names << "primary";
    if (look && Look != other.Look) names << "look";
    if (Answer != other.Answer) names << "answer";
    return names;
  }

  QString Describe() const {
    const auto shortened = [](const QString& text) {
      return text.size() <= 80 ? text
                               : text.left(40) + QString("... (%1 characters)").arg(text.size());
    };
    return QString(
               "text \"%1\" caret %2 selected \"%3\" from %4 undo %5 redo %6 clipboard \"%7\" "
               "primary \"%8\"")
               .arg(shortened(Text))
               .arg(Caret)
               .arg(shortened(Selected))
               .arg(SelectionStart)
               .arg(Undo)
               .arg(Redo)
               .arg(shortened(Clipboard), shortened(Primary)) +
           (Answer.isEmpty() ? QString() : QString(" answer \"%1\"").arg(Answer));
  }
};

// The answer to the last question a screen reader asked a box.
QString& LastAnswer() {
  static QString answer;
  return answer;
}

// What each kind of box holds, through its own operations.
TSeen SeenIn(const QLineEdit* box) {
  TSeen seen;
  seen.Text = box->text();
  seen.Caret = box->cursorPosition();
  seen.Selected = box->selectedText();
  seen.SelectionStart = box->hasSelectedText() ? box->selectionStart() : -1;
  seen.Undo = box->isUndoAvailable();
  seen.Redo = box->isRedoAvailable();
  return seen;
}

TSeen SeenIn(const TEdit* box) {
  TSeen seen;
  seen.Text = box->Text();
  seen.Caret = box->CursorPosition();
  seen.Selected = box->SelectedText();
  seen.SelectionStart = box->HasSelectedText() ? box->SelectionStart() : -1;
  seen.Undo = box->CanUndo();
  seen.Redo = box->CanRedo();
  return seen;
}

// A box of either kind in a window of its own, beside a button to take the
// focus, in the window font of the page details window.
class TBoxWindow {
 public:
  template <typename TBox>
  static std::unique_ptr<TBoxWindow> Make() {
    auto made = std::unique_ptr<TBoxWindow>(new TBoxWindow);
    auto* box = new TBox(&made->window_);
    if constexpr (std::is_same_v<TBox, QLineEdit>) box->setMaxLength(INT_MAX);
    made->box_ = box;
    made->seen_ = [box] { return SeenIn(box); };
    made->setText_ = [box](const QString& text) {
      if constexpr (std::is_same_v<TBox, QLineEdit>) {
        box->setText(text);
      } else {
        box->SetText(text);
      }
    };
    made->Arrange();
    return made;
  }

  QWidget* Box() const { return box_; }
  QWidget* Window() { return &window_; }
  void SetText(const QString& text) { setText_(text); }

  TSeen Seen(bool look) const {
    TSeen seen = seen_();
    QClipboard* clipboard = QGuiApplication::clipboard();
    seen.Clipboard = clipboard->text();
    if (clipboard->supportsSelection()) seen.Primary = clipboard->text(QClipboard::Selection);
    if (look) {
      box_->repaint();
      seen.Look = box_->grab().toImage();
    }
    seen.Answer = std::exchange(LastAnswer(), QString());
    return seen;
  }

 private:
  TBoxWindow() = default;

  void Arrange() {
    window_.setFont(WindowFont(window_.logicalDpiY()));
    box_->setGeometry(8, 8, 241, 21);
    auto* other = new QPushButton("Other", &window_);
    other->setObjectName("Other");
    other->setGeometry(8, 40, 75, 25);
    window_.resize(260, 80);
  }

  QWidget window_;
  QWidget* box_ = nullptr;
  std::function<TSeen()> seen_;
  std::function<void(const QString&)> setText_;
};

// A window manager on a busy machine can take many seconds to activate a
// window or hand it the focus; the toolkit's five-second default is too short.
constexpr int WindowManagerWait = 60000;  // milliseconds

bool Activate(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window, WindowManagerWait);
}

QPoint At(QWidget* box, int x) { return QPoint(x, box->height() / 2); }

// Triggers the context menu's action that reads `name` (without its
// shortcut), if it is enabled.
void ChooseFromMenu(QWidget* box, const QString& name) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box, &event);
  const std::unique_ptr<QMenu> menu(box->findChild<QMenu*>("qt_edit_menu"));
  QVERIFY2(menu, "The box has no context menu.");
  for (QAction* action : menu->actions()) {
    if (action->text().section(u'\t', 0, 0).remove(u'&') == name) {
      if (action->isEnabled()) action->trigger();
      return;
    }
  }
  QFAIL(qPrintable("The context menu has no " + name));
}

// Carries out one step of a row. Steps are key sequences; the names of the
// standard editing keys (whose keys differ between desktops); text to type
// after a quote mark; and mouse steps: click:X, shift-click:X, dclick:X,
// tclick:X (triple), drag:X1-X2, middle:X, menu:ACTION, and focus-out and
// tab-in.
void Step(QWidget* box, const QString& step) {
  const QString argument = step.section(u':', 1);
  const int x = argument.section(u'-', 0, 0).toInt();
  if (step.startsWith(u'\'')) {
    Type(box, step.mid(1));
  } else if (step.startsWith("click:")) {
    Click(box, Qt::LeftButton, At(box, x));
  } else if (step.startsWith("shift-click:")) {
    Click(box, Qt::LeftButton, At(box, x), Qt::ShiftModifier);
  } else if (step.startsWith("dclick:")) {
    DoubleClick(box, At(box, x));
  } else if (step.startsWith("tclick:")) {
    DoubleClick(box, At(box, x));
    Click(box, Qt::LeftButton, At(box, x));
  } else if (step.startsWith("drag:")) {
    const int to = argument.section(u'-', 1, 1).toInt();
    SendMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, At(box, x));
    SendMouse(box, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, At(box, (x + to) / 2));
    SendMouse(box, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, At(box, to));
    SendMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, At(box, to));
  } else if (step.startsWith("middle:")) {
    Click(box, Qt::MiddleButton, At(box, x));
  } else if (step.startsWith("menu:")) {
    ChooseFromMenu(box, QString(argument).replace(u'_', u' '));
  } else if (step == "focus-out") {
    box->window()->findChild<QWidget*>("Other")->setFocus(Qt::TabFocusReason);
  } else if (step == "tab-in") {
    box->window()->findChild<QWidget*>("Other")->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
  } else {
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    bool isStandard = false;
    const int key = standard.keyToValue(qPrintable(step), &isStandard);
    const QKeySequence keys =
        isStandard ? QKeySequence(QKeySequence::StandardKey(key)) : QKeySequence(step);
    if (!keys.isEmpty()) QTest::keySequence(box, keys);
  }
}

// What the boxes see after each step of a row.
// One step of a row, by name, and what it does to a box.
struct TStep {
  QString Name;
  std::function<void(QWidget*)> Do;
};

QList<TStep> Steps(const QString& steps) {
  QList<TStep> list;
  for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
    list.append({step, [step](QWidget* box) { Step(box, step); }});
  }
  return list;
}

// What an input method sends while composing: the text it composes, with
// its formats and caret, and the text it commits in place of a stretch
// around the caret.
struct TComposition {
  QString Preedit;
  QList<QInputMethodEvent::Attribute> Attributes = {};
  QString Commit = {};
  int ReplaceFrom = 0;
  int ReplaceLength = 0;
};

QInputMethodEvent::Attribute Underlined(int start, int length) {
  QTextCharFormat format;
  format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  return {QInputMethodEvent::TextFormat, start, length, format};
}

QInputMethodEvent::Attribute Highlighted(int start, int length) {
  QTextCharFormat format;
  format.setBackground(QColor(0x30, 0x8c, 0xc6));
  format.setForeground(Qt::white);
  return {QInputMethodEvent::TextFormat, start, length, format};
}

QInputMethodEvent::Attribute Caret(int at, bool shown = true) {
  return {QInputMethodEvent::Cursor, at, shown ? 1 : 0};
}

QInputMethodEvent::Attribute Selection(int start, int length) {
  return {QInputMethodEvent::Selection, start, length};
}

QList<TStep> Composing(const QList<TComposition>& compositions) {
  QList<TStep> steps;
  for (const TComposition& composition : compositions) {
    const QString name =
        QString("compose \"%1\" commit \"%2\"").arg(composition.Preedit, composition.Commit);
    steps.append({name, [composition](QWidget* box) {
                    QInputMethodEvent event(composition.Preedit, composition.Attributes);
                    event.setCommitString(composition.Commit, composition.ReplaceFrom,
                                          composition.ReplaceLength);
                    QApplication::sendEvent(box, &event);
                  }});
  }
  return steps;
}

QAccessible::TextBoundaryType BoundaryNamed(const QString& name) {
  static const QMap<QString, QAccessible::TextBoundaryType> names = {
      {"char", QAccessible::CharBoundary},           {"word", QAccessible::WordBoundary},
      {"sentence", QAccessible::SentenceBoundary},   {"line", QAccessible::LineBoundary},
      {"paragraph", QAccessible::ParagraphBoundary}, {"none", QAccessible::NoBoundary}};
  return names.value(name);
}

// A screen reader's question to a box, and its answer:
//   text A B, count, value, cursor, selection, at|before|after KIND OFFSET,
//   insert OFFSET TEXT, delete A B, replace A B TEXT, select A B, caret N,
//   rect OFFSET (where the character is), point X (the offset there).
QString Ask(QWidget* box, const QString& question) {
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
  QAccessibleTextInterface* text = spoken->textInterface();
  QAccessibleEditableTextInterface* editable = spoken->editableTextInterface();
  const QStringList words = question.split(u' ');
  const auto number = [&](int i) { return words.value(i).toInt(); };
  const auto shortened = [](const QString& said) {
    return said.size() <= 60 ? said : said.left(20) + QString("...(%1)").arg(said.size());
  };
  const QString& verb = words[0];
  int start = 0;
  int end = 0;
  if (verb == "text") return shortened(text->text(number(1), number(2)));
  if (verb == "count") return QString::number(text->characterCount());
  if (verb == "value") return shortened(spoken->text(QAccessible::Value));
  if (verb == "cursor") return QString::number(text->cursorPosition());
  if (verb == "selection") {
    text->selection(0, &start, &end);
    return QString("%1 selections, %2 to %3").arg(text->selectionCount()).arg(start).arg(end);
  }
  if (verb == "at" || verb == "before" || verb == "after") {
    const QAccessible::TextBoundaryType kind = BoundaryNamed(words[1]);
    const QString found = verb == "at"       ? text->textAtOffset(number(2), kind, &start, &end)
                          : verb == "before" ? text->textBeforeOffset(number(2), kind, &start, &end)
                                             : text->textAfterOffset(number(2), kind, &start, &end);
    return QString("\"%1\" %2 to %3").arg(shortened(found)).arg(start).arg(end);
  }
  if (verb == "insert") editable->insertText(number(1), words.value(2));
  if (verb == "delete") editable->deleteText(number(1), number(2));
  if (verb == "replace") editable->replaceText(number(1), number(2), words.value(3));
  if (verb == "rect") {
    const QRect rect = text->characterRect(number(1));
    return QString("%1,%2 %3x%4")
        .arg(box->mapFromGlobal(rect.topLeft()).x())
        .arg(box->mapFromGlobal(rect.topLeft()).y())
        .arg(rect.width())
        .arg(rect.height());
  }
  if (verb == "point") {
    return QString::number(
        text->offsetAtPoint(box->mapToGlobal(QPoint(number(1), box->height() / 2))));
  }
  if (verb == "select") text->setSelection(0, number(1), number(2));
  if (verb == "caret") text->setCursorPosition(number(1));
  return QString();
}

QList<TSeen> Run(TBoxWindow& box, const QString& start, const QString& clipboard,
                 const QList<TStep>& steps) {
  QClipboard* board = QGuiApplication::clipboard();
  board->setText(clipboard);
  if (board->supportsSelection()) board->setText("PRIMARY", QClipboard::Selection);
  QList<TSeen> seen;
  if (!Activate(box.Window())) {
    qWarning("The window of the box did not become active.");
    return seen;
  }
  box.SetText(start);
  box.Box()->setFocus(Qt::OtherFocusReason);
  if (!QTest::qWaitFor([&] { return box.Box()->hasFocus(); }, WindowManagerWait)) {
    qWarning("The box did not get the focus.");
    return seen;
  }
  box.Box()->repaint();  // the user sees the box before using it
  for (const TStep& step : steps) {
    step.Do(box.Box());
    seen.append(box.Seen(true));
  }
  return seen;
}

// Runs the steps on a fresh line edit and on a fresh box of ours and fails
// at the first step after which they differ in anything but `differs` (a
// list of fields), comparing their looks as `look` says.
enum class TLook { AtTheEnd, AtEachStep, Never };

void Compare(const QString& start, const QList<TStep>& steps, const QString& differs, TLook look) {
  const QString clipboard = "CLIP";
  const auto oracle = TBoxWindow::Make<QLineEdit>();
  const QList<TSeen> expected = Run(*oracle, start, clipboard, steps);
  const auto ours = TBoxWindow::Make<TEdit>();
  const QList<TSeen> seen = Run(*ours, start, clipboard, steps);
  QVERIFY2(expected.size() == steps.size() && seen.size() == steps.size(),
           "Each box was to be shown in a window of its own, active, with the focus.");
  bool kept = false;
  for (int i = 0; i < steps.size(); ++i) {
    const bool looked =
        look == TLook::AtEachStep || (look == TLook::AtTheEnd && i == steps.size() - 1);
    for (const QString& field : seen[i].Differences(expected[i], looked)) {
      if (differs.split(u',').contains(field)) {
        kept = true;
        continue;
      }
      QFAIL(qPrintable(QString("after step %1 (%2), %3 differs:\n  line edit: %4\n  ours:      %5")
                           .arg(i + 1)
                           .arg(steps[i].Name, field, expected[i].Describe(), seen[i].Describe())));
    }
  }
  if (!differs.isEmpty() && !kept) QFAIL("The kept difference is gone: drop it.");
}

struct TRow {
  const char* Name;
  QString Start;
  QString Steps;
  // A difference kept on purpose: the field that differs, and why.
  const char* Differs = nullptr;
  const char* Why = nullptr;
};

}  // namespace

Q_DECLARE_METATYPE(QList<TComposition>)

// Each row of keys and clicks goes to a fresh line edit of the toolkit and
// to a fresh box of ours, alike in size and font; after every step the two
// must hold the same text, caret, selection, undo and redo, clipboard and
// desktop selection, and at the end look the same, pixel for pixel.
class TEditAsLineEditTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A caret that does not blink looks the same whenever it is grabbed.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    InstallTextAccessibility();
  }

  void keysAndClicks_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("differs");
    for (const TRow& row : Rows()) {
      QTest::newRow(row.Name) << row.Start << row.Steps << QString(row.Differs);
    }
  }

  void keysAndClicks() {
    QFETCH(QString, start);
    QFETCH(QString, steps);
    QFETCH(QString, differs);
    Compare(start, Steps(steps), differs, TLook::AtTheEnd);
  }

  // Text being composed by an input method is drawn as the method formats
  // it, with the caret where the method puts it, and a selection goes as
  // composition starts: pixel for pixel as in the line edit, at each step.
  void inputMethods_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<TComposition>>("compositions");
    const QString hieut = QStringLiteral("\u314E");
    const QString ha = QStringLiteral("\uD558");
    const QString han = QStringLiteral("\uD55C");
    const QString giyeok = QStringLiteral("\u3131");
    const QString guk = QStringLiteral("\uAD6D");
    QTest::newRow("composed text is underlined, the caret where the method puts it")
        << "ab"
        << ""
        << QList<TComposition>{{"abni", {Underlined(0, 4), Caret(4)}},
                               {"abni hao", {Underlined(0, 8), Highlighted(5, 3), Caret(2)}},
                               {"", {}, "abni hao"}};
    QTest::newRow("pinyin") << ""
                            << ""
                            << QList<TComposition>{
                                   {"n", {Underlined(0, 1), Caret(1)}},
                                   {"ni", {Underlined(0, 2), Caret(2)}},
                                   {"nih", {Underlined(0, 3), Caret(3)}},
                                   {"ni hao",
                                    {Underlined(0, 6), Highlighted(0, 2), Caret(0, false)}},
                                   {"", {}, QStringLiteral("\u4F60\u597D")}};
    QTest::newRow("hangul") << "x"
                            << ""
                            << QList<TComposition>{
                                   {hieut, {Highlighted(0, 1), Caret(1, false)}},
                                   {ha, {Highlighted(0, 1), Caret(1, false)}},
                                   {han, {Highlighted(0, 1), Caret(1, false)}},
                                   {giyeok, {Highlighted(0, 1), Caret(1, false)}, han},
                                   {"", {}, guk}};
    QTest::newRow("composing over a selection removes it")
        << "abc def"
        << "SelectPreviousWord"
        << QList<TComposition>{{"x", {Underlined(0, 1), Caret(1)}}, {"", {}, "X"}};
    QTest::newRow("a commit replacing the character before the caret")
        << "ab"
        << "" << QList<TComposition>{{"", {}, QStringLiteral("\u00FC"), -1, 1}};
    QTest::newRow("a commit replacing text after the caret")
        << "abcd"
        << "Home Right" << QList<TComposition>{{"", {}, "XY", 1, 2}};
    QTest::newRow("a selection the method makes")
        << "abcdef"
        << "" << QList<TComposition>{{"", {Selection(1, 3)}}, {"", {Selection(5, 0)}}};
    QTest::newRow("a composition given up")
        << "ab"
        << "" << QList<TComposition>{{"xy", {Underlined(0, 2), Caret(2)}}, {""}};
    QTest::newRow("composing in the middle of right-to-left text")
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD") << "Right Right"
        << QList<TComposition>{{QStringLiteral("\u05D0\u05D1"), {Underlined(0, 2), Caret(1)}}};
  }

  void inputMethods() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QList<TComposition>, compositions);
    Compare(start, Steps(keys) + Composing(compositions), QString(), TLook::AtEachStep);
  }

  // A screen reader reads and edits both boxes through the text interfaces.
  // Kept differences, each a better answer than the line edit's: an edit
  // through the interface leaves the user's caret, selection and undo
  // history alone (the line edit puts the caret at the end and forgets
  // undo); no selection reads as 0 to 0, as the interface documents (the
  // line edit says -1 to -1); a character's place is where it is drawn
  // (the line edit leaves out the frame and the scrolling).
  void screenReaders_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("differs");
    const QString sentences = "One two. Three, four five! Six?";
    // clang-format off
    QTest::newRow("ranges") << sentences << "" << "text 0 3;text 4 8;text 5 2;text 0 99;text 30 40;count;value" << "";
    QTest::newRow("characters, words and sentences") << sentences << "" << "at char 0;at char 31;at word 5;at word 7;at word 8;before word 9;after word 9;at sentence 12;before sentence 12;after sentence 12;at line 4;at paragraph 4;at none 3;at word 40;at word -1" << "";
    QTest::newRow("the caret's place") << sentences << "Home Right Right Right" << "at word -2;before char -2;after word -2;cursor" << "";
    QTest::newRow("shown text") << QStringLiteral("one\ntwo\u2029three\x01four") << "" << "value;text 2 6;at word 4;at word 9" << "";
    QTest::newRow("emoji and marks") << QStringLiteral("a\U0001F600b e\u0301f") << "" << "at char 1;at char 4;after char 5;at word 2" << "";
    const QString run = "one " + QString(20000, u'x') + " two. " + QString(20000, u'y') + " end";
    QTest::newRow("runs longer than anything read at once") << run << "" << "at word 10000;before word 10000;after word 10000;at char 10000;at word 30000;before word 30000;at sentence 20;after sentence 20;before word 40015" << "";
    QTest::newRow("selection and caret") << sentences << "" << "select 4 7;selection;cursor;caret 2;selection;cursor" << "answer";
    QTest::newRow("insert") << sentences << "Home Right" << "insert 4 new_;cursor;text 0 12" << "caret,undo,answer";
    QTest::newRow("delete") << sentences << "Home Right" << "delete 4 8;cursor;text 0 12" << "caret,undo,answer";
    QTest::newRow("replace") << sentences << "Home Right" << "replace 0 3 Zero;text 0 12" << "caret,undo,answer";
    QTest::newRow("an edit before the selection") << sentences << "End SelectPreviousWord" << "insert 0 X;selection;cursor" << "caret,selection,undo,answer";
    QTest::newRow("the character at a point") << "abc def" << "" << "point 30;point 3;point 200" << "";
    QTest::newRow("where a character is") << "abc def" << "" << "rect 2" << "answer";
    // clang-format on
  }

  void screenReaders() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, questions);
    QFETCH(QString, differs);
    QList<TStep> steps = Steps(keys);
    for (const QString& question : questions.split(u';')) {
      steps.append({question, [question](QWidget* box) { LastAnswer() = Ask(box, question); }});
    }
    Compare(start, steps, differs, TLook::Never);
  }

  // Our side of the kept differences above: an edit through the interface
  // changes just the text it names, in one change each, leaves the caret
  // and the selection on the characters they were on, and can be undone.
  void aScreenReaderEditLeavesTheUserAlone() {
    const auto box = TBoxWindow::Make<TEdit>();
    auto* edit = static_cast<TEdit*>(box->Box());
    edit->SetText("one two three");
    edit->SetSelection(8, 5);
    QSignalSpy edited(&edit->Model(), &TTextModel::Edited);
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface();
    editable->deleteText(0, 4);
    editable->insertText(0, "1 ");
    editable->replaceText(2, 5, "2");
    QCOMPARE(edited.size(), 3);
    QCOMPARE(edited[2], QVariantList({2, "two", "2"}));
    QCOMPARE(edit->SelectedText(), QString("three"));
    QCOMPARE(edit->CursorPosition(), 9);
    edit->Undo();
    QCOMPARE(edit->Text(), QString("1 two three"));
  }

 private:
  static QList<TRow> Rows();
};

QList<TRow> TEditAsLineEditTest::Rows() {
  const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
  const QString words = "The quick brown fox jumps over the lazy dog, then naps; ";
  const QString arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645");
  // clang-format off
  return {
      // Typing and the standard keys.
      {"typing", "", "'hello 'world Left 'x"},
      {"typing replaces a selection", "abcdef", "SelectAll 'x"},
      {"home, end and their selections", "abc def", "Home 'x End 'y SelectStartOfLine 'z"},
      {"ctrl+home and ctrl+end are left alone", "abc def", "Home Ctrl+End 'x Ctrl+Home 'y"},
      {"arrows end a selection", "abcd", "Shift+Left Shift+Left Left 'x Shift+Right Right 'y"},
      {"selecting by characters", "abcdef", "Home SelectNextChar SelectNextChar 'x"},
      {"delete and backspace", "abcdef", "Home Delete Right Backspace End Backspace"},
      {"backspace with modifiers", "abc def", "Shift+Backspace Alt+Backspace Meta+Backspace"},
      {"copy, cut and paste", "abc def", "SelectPreviousWord Copy Home Paste Cut End Paste"},
      {"paste over a selection", "abc", "SelectAll Paste"},
      {"delete to the end of the line", "abc def", "Home Right DeleteEndOfLine Paste"},
      {"delete the whole line", "abc def", "Left DeleteCompleteLine Paste"},
      {"select all twice", "abc", "SelectAll SelectAll Delete"},
      {"tab into a box selects all", "abc", "focus-out tab-in 'x"},
      {"enter and escape are the window's", "ab", "Return Enter Escape Up Down 'c"},
      // Undo and redo runs.
      {"typing is one undo step", "ab", "'cde Undo 'x Undo Undo"},
      {"a run of backspaces is one step", "", "'abcdef Backspace Backspace Backspace Undo"},
      {"a run of deletes is one step", "abcdef", "Home Delete Delete Delete Undo Redo"},
      {"backspace then delete are two steps", "abcdef", "Left Left Backspace Delete Undo"},
      {"a caret move ends a step", "", "'abc Left 'x Undo Undo Redo Redo"},
      {"typing over a selection is one step", "abc def", "SelectPreviousWord 'xy Undo"},
      {"a deleted selection and typing", "abc def", "SelectPreviousWord Delete 'x Undo"},
      {"a paste is a step of its own", "ab", "'c Paste 'd Undo Undo Undo Redo", "caret", "Redo of the typed c leaves the line edit's caret one past the end of the text, where the next step began in a longer text; ours stays at the end."},
      {"redo leaves the caret where the next step began", "", "'abc Home 'x Undo Undo Redo Redo"},
      {"typing after undo joins the step before", "", "'abc Backspace Backspace Undo 'x Undo"},
      {"undo of a deleted word brings it back selected", "one two", "DeleteStartOfWord Undo 'x"},
      {"redo after undo to the start", "", "'ab Left 'c Undo Undo Undo Redo Redo Redo"},
      // Word steps.
      {"word steps", "one two  three", "Home MoveToNextWord MoveToNextWord 'x MoveToPreviousWord 'y"},
      {"word steps stop at punctuation", "http://a.example/path?q=1", "Home MoveToNextWord 'a MoveToNextWord 'b MoveToNextWord 'c MoveToNextWord 'd"},
      {"ctrl+backspace over a url", "http://a.example/", "DeleteStartOfWord DeleteStartOfWord"},
      {"ctrl+delete", "one, two; three", "Home DeleteEndOfWord DeleteEndOfWord DeleteEndOfWord"},
      {"ctrl+backspace with a selection", "one two three", "SelectPreviousChar SelectPreviousChar DeleteStartOfWord"},
      {"ctrl+shift+backspace", "one two three", "Left Ctrl+Shift+Backspace"},
      {"ctrl+delete with a selection", "one two three", "Home SelectNextChar SelectNextChar DeleteEndOfWord"},
      {"apostrophes", "don't stop", "Home MoveToNextWord 'x MoveToNextWord 'y"},
      {"emoji in words", QStringLiteral("a\U0001F600b c\U0001F44Dd"), "Home MoveToNextWord 'x MoveToNextWord 'y MoveToPreviousWord 'z"},
      {"line breaks shown as spaces", QStringLiteral("one\ntwo\u2029three\x01four"), "Home MoveToNextWord MoveToNextWord MoveToNextWord 'x DeleteStartOfWord"},
      {"selecting by words", "one two three", "SelectPreviousWord SelectPreviousWord Home SelectNextWord"},
      // Grapheme steps.
      {"a letter with its marks", QStringLiteral("e\u0301\u0323x"), "Home Right 'y Delete"},
      {"pairs of surrogates", QStringLiteral("\U0001F600\U0001F601"), "Left 'x Backspace Backspace"},
      {"an emoji sequence", QStringLiteral("a\U0001F469\u200D\U0001F469\u200D\U0001F467b"), "Left Left 'x Right Delete"},
      {"flags", QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"), "Left 'x Home Right 'y"},
      {"hangul jamo", QStringLiteral("\u1100\u1161\u11A8\u1100\u1161"), "Home Right 'x"},
      // Right-to-left text.
      {"hebrew", hebrew, "Left Left 'x Right Right Right 'y"},
      {"hebrew selections", hebrew, "Home SelectNextChar SelectNextWord Copy End Paste"},
      {"hebrew words", hebrew, "MoveToNextWord 'x MoveToPreviousWord 'y"},
      {"arabic", arabic, "Home Right Right 'x End Backspace"},
      {"mixed directions", "abc " + hebrew + " def", "Home Right Right Right Right Right 'x"},
      {"hebrew after latin", "abc " + hebrew, "Left Left Left 'x"},
      {"typing hebrew into an empty box", "", QStringLiteral("'\u05E9\u05DC Left 'x")},
      // The mouse.
      {"a click places the caret", "abc def ghi", "click:30 'x"},
      {"a click beyond the text", "abc", "click:200 'x"},
      {"shift-click selects", "abc def ghi", "Home shift-click:40 Copy"},
      {"a double click selects a word", "abc def ghi", "dclick:40 Copy"},
      {"a double click on spaces", "abc    def", "dclick:33 Copy"},
      {"a double click on punctuation", "abc--def", "dclick:26 Copy"},
      {"a triple click selects everything", "abc def ghi", "tclick:40 Copy"},
      {"dragging selects", "abc def ghi", "drag:10-50 Copy"},
      {"dragging backwards", "abc def ghi", "drag:50-10 'x"},
      {"a middle click pastes the desktop's selection", "abc", "middle:10 'x Undo Undo"},
      {"a keyboard selection is the desktop's selection", "abc def", "SelectPreviousWord Home"},
      {"ctrl+shift+insert pastes the desktop's selection", "abc", "Ctrl+Shift+Insert Undo"},
      {"a click in hebrew", hebrew, "click:200 'x"},
      // Values wider than the box.
      {"a long value scrolls with the caret", words.left(80), "Home MoveToNextWord End MoveToPreviousWord Left click:120 'x End Backspace"},
      {"a long value's end comes back into view", words.left(80), "Home End Backspace Backspace Backspace Backspace"},
      {"a long right-to-left value", (hebrew + ' ').repeated(8), "Home Left Left End Right click:100 'x"},
      {"a value far longer than what is laid out", words.repeated(40), "Home End Left Left Left click:60 MoveToPreviousWord 'x", "look", "The glyphs fall on the sub-pixel grid of the stretch laid out, not of the whole 2 KB line: the same characters in the same places, shaded a fraction of a pixel apart."},
      // The context menu.
      {"menu: undo and redo", "", "'abc menu:Undo menu:Redo"},
      {"menu: cut, copy and paste", "abc def", "SelectPreviousWord menu:Copy Home menu:Paste SelectNextWord menu:Cut"},
      {"menu: delete and select all", "abc def", "SelectPreviousWord menu:Delete menu:Select_All 'x Undo Undo"},
  };
  // clang-format on
}

QTEST_MAIN(TEditAsLineEditTest)
#include "EditAsLineEditTest.moc"
