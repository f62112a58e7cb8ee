// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/textbox/Edit.h"
#include "ui/textbox/Memo.h"
#include "ui/textbox/NearbyText.h"
#include "ui/textbox/TextAccessible.h"

namespace {

// What a screen reader does to a box through the accessibility interfaces,
// and what it reads back.
using TQuestion = std::function<QString(QAccessibleInterface* box, TTextModel& model)>;

// Formats a span as "start-end", so Range(2, 5) reads "2-5", and out-parameters left at -1 read
// "-1--1", which is how the single-line box's answer for the character at the end shows that no
// range was set.
QString Range(int start, int end) { return QString("%1-%2").arg(start).arg(end); }

// One row of the table: the text and caret a box starts from, the question put to it, and the
// answer each kind of box must give.
struct TCase {
  const char* Name;
  QString Text;
  // The offset the caret is moved to after the text is set and before the question is asked.
  int Caret;
  // Ask receives the box's accessibility interface and the model of that same box, so a case can
  // check the model's anchor, caret, text or undo after acting through the interface.
  TQuestion Ask;
  // The answers of the single-line and of the multi-line box.
  QString Edit;
  QString Memo;
  // The toolkit's line edit and plain-text box answer the same: the case
  // asks through the interfaces alone.
  bool AsToolkit = false;
};

// The text at, before or after an offset, and where it stands.
TQuestion Boundary(TBoundarySearch search, int offset, QAccessible::TextBoundaryType type) {
  // Captures the member pointer and arguments by value; start and end begin at -1 so a box that
  // leaves them untouched shows as "-1--1".
  return [=](QAccessibleInterface* box, TTextModel&) {
    int start = -1;
    int end = -1;
    // Calls textAtOffset, textBeforeOffset or textAfterOffset through the pointer; the found text
    // is quoted so empty or blank answers stay visible, e.g. "\" \" 5-6".
    const QString found = (box->textInterface()->*search)(offset, type, &start, &end);
    return "\"" + found + "\" " + Range(start, end);
  };
}

// Built anew on each call: answers_data uses only the names and count, and answers picks a row by
// index, so the rows' order must stay fixed between calls.
QList<TCase> Cases() {
  const QString hello = QStringLiteral("Hello world.");
  // Holds two sentences in its first paragraph and a line break at offset 20, so the boundary
  // cases can tell whether a word or sentence takes the break with it.
  const QString two = QStringLiteral("One two. Three four.\nFive six.");
  // Member pointers handed to Boundary to choose which search a case runs.
  constexpr auto at = &QAccessibleTextInterface::textAtOffset;
  constexpr auto before = &QAccessibleTextInterface::textBeforeOffset;
  constexpr auto after = &QAccessibleTextInterface::textAfterOffset;
  // clang-format off
  return {
      {"text, count and value", hello, 0,
       [](QAccessibleInterface* box, TTextModel&) {
         QAccessibleTextInterface* text = box->textInterface();
         return text->text(0, 5) + "|" + QString::number(text->characterCount()) + "|" +
                box->text(QAccessible::Value);
       },
       "Hello|12|Hello world.", "Hello|12|Hello world."},
      {"text asked backwards", hello, 0,
       [](QAccessibleInterface* box, TTextModel&) { return box->textInterface()->text(5, 2); },
       "", "llo"},
      {"no selection reads as the empty one at the caret", hello, 3,
       [](QAccessibleInterface* box, TTextModel&) {
         int start = -1;
         int end = -1;
         // Asks for selection 0 although the count is 0; both boxes must report an empty range at
         // the row's caret, 3.
         box->textInterface()->selection(0, &start, &end);
         return QString::number(box->textInterface()->selectionCount()) + " " + Range(start, end);
       },
       "0 3-3", "0 3-3"},
      {"selecting", hello, 0,
       [](QAccessibleInterface* box, TTextModel& model) {
         // The anchor 2 and caret 5 are read from the model, not back through the interface, so
         // the answer shows what the selection really did.
         box->textInterface()->setSelection(0, 2, 5);
         return Range(model.Anchor(), model.Caret());
       },
       "2-5", "2-5"},
      {"a caret beyond the text is no caret", hello, 4,
       [](QAccessibleInterface* box, TTextModel& model) {
         // 999 lies past the 12 characters, so the caret must stay at the row's 4.
         box->textInterface()->setCursorPosition(999);
         return QString::number(model.Caret());
       },
       "4", "4"},
      {"setting the value puts the caret at its end", hello, 0,
       [](QAccessibleInterface* box, TTextModel& model) {
         box->setText(QAccessible::Value, "new text");
         return model.Text() + " " + QString::number(model.Caret());
       },
       "new text 8", "new text 8"},
      {"replacing the whole text puts the caret at its end", hello, 0,
       [](QAccessibleInterface* box, TTextModel& model) {
         // Offsets 0 to 12 cover all of "Hello world."; the caret must land at 3, the end of
         // "abc".
         box->editableTextInterface()->replaceText(0, 12, "abc");
         return model.Text() + " " + QString::number(model.Caret());
       },
       "abc 3", "abc 3"},
      // Kept on purpose: the toolkit's line edit jumps to the end of what
      // a screen reader inserts, and neither box can undo it.
      {"an insert keeps the user's caret and can be undone", hello, 2,
       [](QAccessibleInterface* box, TTextModel& model) {
         // The caret at 2 lies before the insert at 5 and must stay there; one Undo must then
         // bring back the whole original text.
         box->editableTextInterface()->insertText(5, ",");
         const QString inserted = model.Text() + " " + QString::number(model.Caret());
         model.Undo();
         return inserted + " " + model.Text();
       },
       "Hello, world. 2 Hello world.", "Hello, world. 2 Hello world."},
      {"a delete keeps the user's caret and can be undone", hello, 8,
       [](QAccessibleInterface* box, TTextModel& model) {
         // Deleting 0 to 6 removes "Hello " before the caret at 8, so the caret must move to 2,
         // that is 8 minus the 6 characters removed.
         box->editableTextInterface()->deleteText(0, 6);
         const QString deleted = model.Text() + " " + QString::number(model.Caret());
         model.Undo();
         return deleted + " " + model.Text();
       },
       "world. 2 Hello world.", "world. 2 Hello world."},
      // The toolkit's line edit never answers this one; its plain-text box
      // reads the last sentence.
      {"a sentence at the end of the text", hello, 0,
       [](QAccessibleInterface* box, TTextModel&) {
         int start = -1;
         int end = -1;
         // Offset 12 equals the text's length, one past its last character.
         const QString found =
             box->textInterface()->textAtOffset(12, QAccessible::SentenceBoundary, &start, &end);
         return "\"" + found + "\" " + Range(start, end);
       },
       "\"\" 12-12", "\"Hello world.\" 0-12"},
      {"one line or many", hello, 0,
       [](QAccessibleInterface* box, TTextModel&) {
         return QString(box->state().multiLine ? "many" : "one");
       },
       "one", "many"},
      {"a point outside the box", hello, 0,
       [](QAccessibleInterface* box, TTextModel&) {
         const QRect rect = box->rect();
         // A point 50 pixels below and right of the box's corner; the single-line box must answer
         // 12, the text's length, and the multi-line box -1.
         return QString::number(
             box->textInterface()->offsetAtPoint(rect.bottomRight() + QPoint(50, 50)));
       },
       "12", "-1"},
      {"the character at the end of the text", hello, 0, Boundary(at, 12, QAccessible::CharBoundary),
       "\"\" -1--1", "\"\" 12-12", true},
      {"the word at the end of a word", hello, 0, Boundary(at, 5, QAccessible::WordBoundary),
       "\" \" 5-6", "\"Hello\" 0-5", true},
      {"the word after a word", two, 0, Boundary(after, 4, QAccessible::WordBoundary),
       "\". \" 7-9", "\".\" 7-8", true},
      {"the word before the next paragraph's first", two, 0, Boundary(before, 21, QAccessible::WordBoundary),
       "\".\n\" 19-21", "\"\" 20-20", true},
      {"the sentence in the middle of a paragraph", two, 0, Boundary(at, 12, QAccessible::SentenceBoundary),
       "\"Three four.\n\" 9-21", "\"Three four.\" 9-20", true},
      {"the sentence after", two, 0, Boundary(after, 2, QAccessible::SentenceBoundary),
       "\"Three four.\n\" 9-21", "\"Three four.\" 9-20", true},
      {"inserting beyond the text", hello, 5,
       [](QAccessibleInterface* box, TTextModel&) {
         // Past the end of the text the two boxes must differ: the single-line box appends the
         // comma, the multi-line one puts it at offset 5, where the row left the caret.
         box->editableTextInterface()->insertText(999, ",");
         return box->text(QAccessible::Value);
       },
       "Hello world.,", "Hello, world."},
  };
  // clang-format on
}

}  // namespace

// Both kinds of box, read and edited through the toolkit's accessibility
// interfaces from one table of cases.
class TTextAccessibleTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first queryAccessibleInterface call made in any row.
  void initTestCase() { InstallTextAccessibility(); }

  // A box of each kind, side by side in one window.
  void init() {
    // A fresh window per row, parent of all four boxes, so resetting window_ in cleanup deletes
    // them and the raw pointers below go stale until the next init.
    window_ = std::make_unique<QWidget>();
    edit_ = new TEdit(window_.get());
    edit_->setGeometry(10, 10, 200, 24);
    memo_ = new TMemo(window_.get());
    memo_->setGeometry(10, 40, 200, 100);
    lineEdit_ = new QLineEdit(window_.get());
    lineEdit_->setGeometry(220, 10, 200, 24);
    plainTextEdit_ = new QPlainTextEdit(window_.get());
    plainTextEdit_->setGeometry(220, 40, 200, 100);
    window_->resize(430, 150);
    window_->show();
    // Waits until the window is shown, so the boxes are placed before a case asks for rect() or
    // offsetAtPoint.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // Two rows per case, one for each kind of box; a row carries only its index into Cases(), which
  // answers looks up again.
  void answers_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("multiLine");
    int index = 0;
    for (const TCase& row : Cases()) {
      QTest::newRow(qPrintable(QString("single line: ") + row.Name)) << index << false;
      QTest::newRow(qPrintable(QString("multi-line: ") + row.Name)) << index << true;
      ++index;
    }
  }

  void answers() {
    QFETCH(int, index);
    QFETCH(bool, multiLine);
    const TCase row = Cases()[index];
    QWidget* box = multiLine ? static_cast<QWidget*>(memo_) : edit_;
    // The model of the very box being asked, so Ask sees the effect of the interface call on it.
    TTextModel& model = multiLine ? memo_->Model() : edit_->Model();
    if (multiLine) {
      memo_->SetText(row.Text);
    } else {
      edit_->SetText(row.Text);
    }
    // Placed after the text is set, so the row's caret holds whatever setting the text did to the
    // caret.
    model.MoveCaret(row.Caret, false);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
    // Stops the row early, since every case uses textInterface or editableTextInterface without
    // checking for null.
    QVERIFY(spoken && spoken->textInterface() && spoken->editableTextInterface());
    const QString expected = multiLine ? row.Memo : row.Edit;
    QCOMPARE(row.Ask(spoken, model), expected);
    // Only rows marked AsToolkit are also put to the toolkit's own box of the same kind, which
    // must give the very same answer.
    if (row.AsToolkit) QCOMPARE(ToolkitAnswer(row, multiLine), expected);
  }

 private:
  // What the toolkit's own box of the kind answers.
  QString ToolkitAnswer(const TCase& row, bool multiLine) {
    // Prepared as answers prepares the program's box: same text, and the caret moved by a text
    // cursor or setCursorPosition.
    QWidget* box = multiLine ? static_cast<QWidget*>(plainTextEdit_) : lineEdit_;
    if (multiLine) {
      plainTextEdit_->setPlainText(row.Text);
      QTextCursor cursor = plainTextEdit_->textCursor();
      cursor.setPosition(row.Caret);
      plainTextEdit_->setTextCursor(cursor);
    } else {
      lineEdit_->setText(row.Text);
      lineEdit_->setCursorPosition(row.Caret);
    }
    // The question goes through the interfaces alone; the model is unused.
    TTextModel unused(TLineBreaks::ShownAsSpaces);
    return row.Ask(QAccessible::queryAccessibleInterface(box), unused);
  }

  // Owns the window and, through it, all four boxes below, which are only borrowed.
  std::unique_ptr<QWidget> window_;
  QLineEdit* lineEdit_ = nullptr;
  QPlainTextEdit* plainTextEdit_ = nullptr;
  TEdit* edit_ = nullptr;
  TMemo* memo_ = nullptr;
};

// Creates the application the widgets need and runs the slots, with init and cleanup around each
// data row of answers.
QTEST_MAIN(TTextAccessibleTest)
#include "TextAccessibleTest.moc"
