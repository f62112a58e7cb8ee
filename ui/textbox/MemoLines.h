// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "ui/textbox/LineWrap.h"

class TTextModel;

// The lines a multi-line box shows its text in: paragraphs (ended by line
// feeds) wrapped at the box's width.
//
// The lines of a paragraph are found from its start onward, and only as far
// as they are asked for: showing the start of a text of megabytes wraps the
// first screenful. What was found is kept. After an edit, the lines are
// found again from the line before the edited one until they meet the lines
// of before the edit, which hold again from there on.
class TMemoLines {
 public:
  // A line: a paragraph and the line's number in it, from 0.
  struct TLine {
    int Paragraph = 0;
    int Number = 0;
    friend bool operator==(TLine a, TLine b) {
      return a.Paragraph == b.Paragraph && a.Number == b.Number;
    }
    friend bool operator!=(TLine a, TLine b) { return !(a == b); }
    friend bool operator<(TLine a, TLine b) {
      return a.Paragraph != b.Paragraph ? a.Paragraph < b.Paragraph : a.Number < b.Number;
    }
  };

  explicit TMemoLines(const TTextModel& model);
  ~TMemoLines();

  // A new font or width wraps everything again.
  void SetFont(const QFont& font);
  void SetWidth(qreal width);
  const TLineWrap& Wrap() const { return wrap_; }

  // Follows a change of the text: `removed` at `at` was replaced by
  // `inserted`.
  void TextEdited(int at, const QString& removed, const QString& inserted);

  int ParagraphCount() const { return int(paragraphs_.size()); }
  int ParagraphOf(int position) const;
  int ParagraphStart(int paragraph) const { return paragraphs_[paragraph].Start; }
  // Where the paragraph's text ends, before the line feed that ends it.
  int ParagraphEnd(int paragraph) const;
  QStringView ParagraphText(int paragraph) const;
  // The start and the end of the paragraph holding `position`, from the
  // paragraphs' index: no reading through a long paragraph for its ends.
  int StartOfParagraphAt(int position) const { return ParagraphStart(ParagraphOf(position)); }
  int EndOfParagraphAt(int position) const { return ParagraphEnd(ParagraphOf(position)); }
  // The direction the paragraph runs in, from its first strong character.
  Qt::LayoutDirection Direction(int paragraph) const;

  // The line the caret stands on at `position`: a position where a line
  // wraps is the start of the line after it.
  TLine LineAt(int position) const;
  int Start(TLine line) const;
  // Where the line ends: the start of the next line of its paragraph, or
  // the paragraph's end.
  int End(TLine line) const;
  bool IsLastOfParagraph(TLine line) const;
  std::optional<TLine> Next(TLine line) const;
  std::optional<TLine> Previous(TLine line) const;
  TLine First() const { return {}; }
  TLine Last() const;
  // The line, or the last of its paragraph where the paragraph has fewer
  // lines, or the last line where there are fewer paragraphs.
  TLine Clamped(TLine line) const;

  // Whether every paragraph is wrapped to its end.
  bool AllWrapped() const;
  // Wraps a little more of what is not wrapped yet, the first paragraphs
  // first.
  void WrapMore();

 private:
  struct THints;
  struct TRepeat;
  struct TWrapped;
  struct TParagraph {
    int Start = 0;
    std::unique_ptr<TWrapped> Lines;  // null: nothing wrapped yet
  };

  TWrapped& Lines(int paragraph) const;
  // Wraps the paragraph until the line holding `offset` (from the
  // paragraph's start) is known, or to its end.
  void WrapThrough(int paragraph, int offset) const;
  // Wraps the next stretch of the paragraph; false when it is wrapped.
  bool WrapStep(int paragraph) const;
  // Finds the next lines of the paragraph by their text among the lines
  // of before an edit; false when it finds none.
  bool FromRepeats(int paragraph, std::vector<int>& found) const;
  // Where the text from the latest line found repeats itself with the
  // lines since, finds the next lines by carrying those on, for a stretch;
  // false when it finds no such repetition.
  bool FromPeriod(int paragraph, std::vector<int>& found) const;
  static void ForgetRepeats(TWrapped& lines);
  static void DropPassedHints(TWrapped& lines);
  int LineCount(int paragraph) const;
  // The line of the paragraph from which lines must be found again after
  // an edit at `offset`.
  int RestartLine(int paragraph, int offset) const;

  const TTextModel& model_;
  TLineWrap wrap_;
  mutable std::vector<TParagraph> paragraphs_;
  mutable int firstUnwrapped_ = 0;  // no paragraph before it has anything left to wrap
};
