// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// The text model on its own, without a window: how edits join into undo
// steps, where the caret stops, and what an input method's commit does.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "ui/text/TextModel.h"

namespace {

// The model's text with the caret as | and a selection's far end as ^.
std::string Shown(const TTextModel& model) {
  QString text = model.Text();
  if (model.HasSelection()) {
    text.insert(model.Anchor(), u'^');
    text.insert(model.Caret() + (model.Anchor() < model.Caret() ? 1 : 0), u'|');
  } else {
    text.insert(model.Caret(), u'|');
  }
  return text.toStdString();
}

void Type(TTextModel& model, const QString& text) {
  for (const QChar c : text) model.Insert(c);
}

struct TUndoCase {
  const char* Name;
  const char* Start;
  std::function<void(TTextModel&)> Edit;
  // The text after each Undo, last first, and then after each Redo.
  std::vector<std::string> Undone;
  std::vector<std::string> Redone;
};

class TUndoTest : public testing::TestWithParam<TUndoCase> {};

TEST_P(TUndoTest, StepsJoinAsInTheLineEdit) {
  const TUndoCase& c = GetParam();
  TTextModel model(TLineBreaks::ShownAsSpaces);
  model.SetText(c.Start);
  c.Edit(model);
  for (const std::string& expected : c.Undone) {
    model.Undo();
    EXPECT_EQ(Shown(model), expected) << "after Undo";
  }
  EXPECT_FALSE(model.CanUndo());
  for (const std::string& expected : c.Redone) {
    model.Redo();
    EXPECT_EQ(Shown(model), expected) << "after Redo";
  }
  EXPECT_FALSE(model.CanRedo());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TUndoTest,
    // clang-format off
    testing::Values(
        TUndoCase{"TypingIsOneStep", "", [](TTextModel& m) { Type(m, "abc"); }, {"|"}, {"abc|"}},
        TUndoCase{"BackspacesAreOneStep", "abcd", [](TTextModel& m) { for (int i = 0; i < 3; ++i) m.Backspace(); }, {"abcd|"}, {"a|"}},
        TUndoCase{"DeletesAreOneStep", "abcd", [](TTextModel& m) { m.MoveCaret(0, false); m.Delete(); m.Delete(); }, {"|abcd"}, {"|cd"}},
        TUndoCase{"TypingThenBackspaceAreTwoSteps", "", [](TTextModel& m) { Type(m, "abc"); m.Backspace(); }, {"abc|", "|"}, {"abc|", "ab|"}},
        // Redo leaves the caret where the next step began, one character into it.
        TUndoCase{"ACaretMoveEndsAStep", "", [](TTextModel& m) { Type(m, "ab"); m.MoveCaret(1, false); Type(m, "x"); }, {"a|b", "|"}, {"ab|", "ax|b"}},
        TUndoCase{"TypingOverASelectionIsOneStep", "abc def", [](TTextModel& m) { m.MoveCaret(4, true); Type(m, "xy"); }, {"abc |def^"}, {"abc xy|"}},
        TUndoCase{"ADeletedSelectionTakesTheDeletesAfterIt", "abc def", [](TTextModel& m) { m.Select(2, 1); m.Delete(); m.Delete(); }, {"a|b^c def"}, {"a| def"}},
        TUndoCase{"APasteIsAStepOfItsOwn", "", [](TTextModel& m) { Type(m, "a"); m.Paste("PASTE"); Type(m, "b"); }, {"aPASTE|", "a|", "|"}, {"a|", "aPASTE|", "aPASTEb|"}},
        TUndoCase{"TypingAfterUndoJoinsTheStepBefore", "", [](TTextModel& m) { Type(m, "ab"); m.Backspace(); m.Undo(); Type(m, "c"); }, {"|"}, {"abc|"}},
        TUndoCase{"AnEditThatKeepsTheCaret", "one two", [](TTextModel& m) { m.MoveCaret(5, false); m.Replace(0, 3, "1"); }, {"one t|wo"}, {"1 t|wo"}}),
    // clang-format on
    [](const testing::TestParamInfo<TUndoCase>& info) { return info.param.Name; });

// Where the caret stops after and before `From`, stepping by graphemes or
// by words.
struct TStopCase {
  const char* Name;
  bool Words;
  const char16_t* Text;
  int From;
  int Next;
  int Previous;
};

class TStopTest : public testing::TestWithParam<TStopCase> {};

TEST_P(TStopTest, StopsWhereTheToolkitStops) {
  const TStopCase& c = GetParam();
  const QString text = QString::fromUtf16(c.Text);
  const TLineBreaks breaks = TLineBreaks::ShownAsSpaces;
  EXPECT_EQ(c.Words ? NextWordStop(text, c.From, breaks) : NextGraphemeStop(text, c.From, breaks),
            c.Next);
  EXPECT_EQ(
      c.Words ? PreviousWordStop(text, c.From, breaks) : PreviousGraphemeStop(text, c.From, breaks),
      c.Previous);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TStopTest,
    testing::Values(
        // Graphemes: what the user sees as one character.
        TStopCase{"Letters", false, u"abc", 1, 2, 0},
        TStopCase{"ALetterWithMarks", false, u"xe\u0301\u0323y", 1, 4, 0},
        TStopCase{"PairsOfSurrogates", false, u"a\U0001F600b", 3, 4, 1},
        TStopCase{"AnEmojiSequence", false, u"a\U0001F469\u200D\U0001F467b", 1, 6, 0},
        TStopCase{"Flags", false, u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 4, 8, 0},
        TStopCase{"HangulJamo", false, u"\u1100\u1161\u11A8x", 0, 3, 0},
        // Shown as a space, a line break takes a following mark.
        TStopCase{"ALineBreakWithAMark", false, u"a\n\u0301b", 1, 3, 0},
        // Words, as the toolkit's word steps go.
        TStopCase{"Words", true, u"one two  three", 5, 9, 4},
        TStopCase{"Punctuation", true, u"http://a.example/", 7, 8, 4},
        TStopCase{"AnApostrophe", true, u"don't stop", 0, 3, 0},
        TStopCase{"AnEmojiInAWord", true, u"a\U0001F600b c", 0, 5, 0},
        TStopCase{"OtherSpaces", true, u"a\u3000b\u00A0c", 0, 2, 0},
        TStopCase{"ControlsShownAsSpaces", true, u"one\x01two\ntwo", 0, 4, 0},
        TStopCase{"AtTheEnds", true, u"one", 3, 3, 0}),
    [](const testing::TestParamInfo<TStopCase>& info) { return info.param.Name; });

TEST(GraphemeStops, AreRightDeepInARunOfFlags) {
  // Flag letters pair up from the start of their run, however far back.
  QString flags;
  for (int i = 0; i < 300; ++i) flags += QString::fromUtf16(u"\U0001F1EB\U0001F1F7");
  const int middle = 4 * 150;  // between the 150th and 151st flag
  EXPECT_EQ(NextGraphemeStop(flags, middle, TLineBreaks::ShownAsSpaces), middle + 4);
  EXPECT_EQ(PreviousGraphemeStop(flags, middle, TLineBreaks::ShownAsSpaces), middle - 4);
}

TEST(GraphemeStops, GoThroughAHugeClusterInPieces) {
  const QString cluster = u'e' + QString(200000, QChar(0x0301));
  const int next = NextGraphemeStop(cluster, 0, TLineBreaks::ShownAsSpaces);
  EXPECT_GT(next, 1);
  EXPECT_LT(next, cluster.size());
}

TEST(WordStops, FindTheEndOfARunOfAnyLength) {
  const QString run = "a " + QString(300000, u'x') + " b";
  EXPECT_EQ(NextWordStop(run, 2, TLineBreaks::ShownAsSpaces), 300003);
  EXPECT_EQ(PreviousWordStop(run, 300002, TLineBreaks::ShownAsSpaces), 2);
}

TEST(Paragraphs, EndAtLineFeedsWhereLineFeedsEndThem) {
  const QString text = "one two\nthree";
  const TLineBreaks breaks = TLineBreaks::EndParagraphs;
  EXPECT_EQ(ParagraphStart(text, 10, breaks), 8);
  EXPECT_EQ(ParagraphEnd(text, 2, breaks), 7);
  EXPECT_EQ(ParagraphStart(text, 10, TLineBreaks::ShownAsSpaces), 0);
  // Word steps stop at a paragraph's ends; character steps go over them.
  EXPECT_EQ(NextWordStop(text, 4, breaks), 7);
  EXPECT_EQ(NextWordStop(text, 7, breaks), 7);
  EXPECT_EQ(PreviousWordStop(text, 8, breaks), 8);
  EXPECT_EQ(NextGraphemeStop(text, 7, breaks), 8);
  EXPECT_EQ(PreviousGraphemeStop(text, 8, breaks), 7);
  // Shown as a space, the same line feed is a word's white space.
  EXPECT_EQ(NextWordStop(text, 4, TLineBreaks::ShownAsSpaces), 8);
}

struct TCommitCase {
  const char* Name;
  const char* Start;  // | for the caret, ^ for the far end of a selection
  bool TakesSelection;
  int ReplacementStart;
  int ReplacementLength;
  const char* Commit;
  const char* Expected;
};

class TInputMethodTest : public testing::TestWithParam<TCommitCase> {};

TEST_P(TInputMethodTest, CommitsAsTheLineEditDoes) {
  const TCommitCase& c = GetParam();
  QString start = c.Start;
  const int caret = int(start.indexOf(u'|'));
  start.remove(caret, 1);
  const int anchor = start.contains(u'^') ? int(start.indexOf(u'^')) : -1;
  if (anchor >= 0) start.remove(anchor, 1);
  TTextModel model(TLineBreaks::ShownAsSpaces);
  model.SetText(start);
  const int caretAfterMark = anchor >= 0 && anchor < caret ? caret - 1 : caret;
  model.Select(anchor >= 0 ? anchor : caretAfterMark, caretAfterMark);
  model.CommitInputMethod(c.TakesSelection, c.ReplacementStart, c.ReplacementLength, c.Commit);
  EXPECT_EQ(Shown(model), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commits, TInputMethodTest,
    testing::Values(
        TCommitCase{"AtTheCaret", "ab|", true, 0, 0, "c", "abc|"},
        TCommitCase{"OverTheCharacterBefore", "ab|", true, -1, 1, "\xC3\xBC", "a\xC3\xBC|"},
        TCommitCase{"OverTextAfter", "a|bcd", true, 1, 2, "XY", "abXY|"},
        TCommitCase{"NothingInPlaceOfTextBefore", "abc|", true, -2, 2, "", "a|"},
        TCommitCase{"OverASelection", "a^bc|d", true, 0, 0, "X", "aX|d"},
        TCommitCase{"ASelectionKeptWhileNothingComes", "a^bc|d", false, 0, 0, "", "a^bc|d"}),
    [](const testing::TestParamInfo<TCommitCase>& info) { return info.param.Name; });

TEST(InputMethods, CommitsJoinTypingAndReplacementsStartAStep) {
  TTextModel model(TLineBreaks::ShownAsSpaces);
  model.CommitInputMethod(true, 0, 0, "n");
  model.CommitInputMethod(true, 0, 0, "i");
  model.CommitInputMethod(true, -2, 2, "\xE4\xBD\xA0");
  model.CommitInputMethod(true, 0, 0, "\xE5\xA5\xBD");
  EXPECT_EQ(Shown(model), "\xE4\xBD\xA0\xE5\xA5\xBD|");
  model.Undo();  // the replaced text comes back selected
  EXPECT_EQ(Shown(model), "|ni^");
  model.Undo();
  EXPECT_EQ(Shown(model), "|");
}

TEST(Signals, TellEachChangeAndOneCaretMovePerOperation) {
  TTextModel model(TLineBreaks::ShownAsSpaces);
  model.SetText("abc def");
  QStringList changes;
  int caretMoves = 0;
  QObject::connect(&model, &TTextModel::Edited,
                   [&](int at, const QString& removed, const QString& inserted) {
                     changes << QString("%1 -%2 +%3").arg(at).arg(removed, inserted);
                   });
  QObject::connect(&model, &TTextModel::CaretMoved, [&] { ++caretMoves; });
  model.MoveCaret(4, true);
  model.Insert("X");
  model.Undo();
  // Typing over the selection is one change to undo: X back to def.
  EXPECT_EQ(changes, QStringList({"4 -def +", "4 - +X", "4 -X +def"}));
  EXPECT_EQ(caretMoves, 3);
}

}  // namespace
