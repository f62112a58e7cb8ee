// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/MemoLines.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "ui/text/TextDirection.h"
#include "ui/text/TextModel.h"

namespace {

struct TDirection {
  Qt::LayoutDirection Direction = Qt::LeftToRight;
  int DecidedAt = 0;  // the character that decides it, or the text's length
};

// The direction a paragraph runs in, as the toolkit's text layout finds it:
// from the first strong character outside isolates.
TDirection DirectionOf(QStringView text) {
  const int at = FirstStrongCharacter(text);
  if (at < 0) return {Qt::LeftToRight, int(text.size())};
  return {RunsRightToLeft(text, at) ? Qt::RightToLeft : Qt::LeftToRight, at};
}

}  // namespace

// Lines that followed each other before an edit, all after it: once
// wrapping again finds a line starting where one of them started, the
// lines from there are these.
struct TMemoLines::THints {
  std::vector<int> Starts;
  bool ReachEnd = false;  // they run to the paragraph's end
};

// A line from before the last edits, and the two that follow it: what a line
// that starts with the same text is laid out as.
struct TMemoLines::TRepeat {
  int Start;
  int Next;   // the start of the next line
  int After;  // the start of the line after that
};

struct TMemoLines::TWrapped {
  // The starts of the lines after the first, from the paragraph's start.
  std::vector<int> Starts;
  bool Complete = false;  // Starts hold every line
  // Lines from before the last edits, beyond the known ones, in order.
  std::vector<THints> Hints;
  // The lines of the hints by the text they start with, once wrapping after
  // an edit has gone on for a while without meeting them.
  std::unordered_map<std::size_t, TRepeat> Repeats;
  bool RepeatsFound = false;
  int StepsUnmet = 0;
  std::optional<TDirection> Direction;

  int Known() const { return Starts.empty() ? 0 : Starts.back(); }
};

TMemoLines::TMemoLines(const TTextModel& model) : model_(model) { paragraphs_.emplace_back(); }

TMemoLines::~TMemoLines() = default;

void TMemoLines::SetFont(const QFont& font) {
  wrap_.SetFont(font);
  for (TParagraph& paragraph : paragraphs_) paragraph.Lines.reset();
  firstUnwrapped_ = 0;
}

void TMemoLines::SetWidth(qreal width) {
  if (width == wrap_.Width()) return;
  wrap_.SetWidth(width);
  for (TParagraph& paragraph : paragraphs_) paragraph.Lines.reset();
  firstUnwrapped_ = 0;
}

int TMemoLines::ParagraphOf(int position) const {
  const auto after =
      std::upper_bound(paragraphs_.begin(), paragraphs_.end(), position,
                       [](int at, const TParagraph& paragraph) { return at < paragraph.Start; });
  return std::max(0, int(after - paragraphs_.begin()) - 1);
}

int TMemoLines::ParagraphEnd(int paragraph) const {
  return paragraph + 1 < ParagraphCount() ? paragraphs_[paragraph + 1].Start - 1 : model_.Size();
}

QStringView TMemoLines::ParagraphText(int paragraph) const {
  const int start = ParagraphStart(paragraph);
  return QStringView(model_.Text()).mid(start, ParagraphEnd(paragraph) - start);
}

TMemoLines::TWrapped& TMemoLines::Lines(int paragraph) const {
  std::unique_ptr<TWrapped>& lines = paragraphs_[paragraph].Lines;
  if (!lines) lines = std::make_unique<TWrapped>();
  return *lines;
}

Qt::LayoutDirection TMemoLines::Direction(int paragraph) const {
  TWrapped& lines = Lines(paragraph);
  if (!lines.Direction) lines.Direction = DirectionOf(ParagraphText(paragraph));
  return lines.Direction->Direction;
}

namespace {

// How much text starting a line is looked up among the lines of before, and
// how much past the line after it must be the same too: enough for the
// line-breaking rules and the marks after a line's end.
constexpr int RepeatKey = 64;
constexpr int RepeatContext = 64;
// Steps of wrapping after an edit that do not meet the lines of before,
// after which those lines are looked up by their text.
constexpr int StepsBeforeRepeats = 3;
// Lines found by their text in one step.
constexpr int RepeatsPerStep = 256;

std::size_t KeyAt(QStringView text, int start) { return qHash(text.mid(start, RepeatKey)); }

// Earlier lines compared with the latest one for a repetition of the text,
// and how far past the latest one lines are carried on in one step.
constexpr int PeriodSearch = 64;
constexpr int PeriodStretch = 1 << 18;

// Where `text` stops repeating itself at a distance of `period`: the first
// position from `from` on whose character differs from the one `period`
// before it, or the text's length. Compared a block at a time, at the speed
// of copying.
int RepeatsUntil(QStringView text, int from, int period) {
  constexpr int Block = 4096;
  const int size = int(text.size());
  const QChar* chars = text.data();
  int at = from;
  while (at < size) {
    const int length = std::min(Block, size - at);
    if (std::memcmp(chars + at, chars + at - period, std::size_t(length) * sizeof(QChar)) != 0) {
      while (chars[at] == chars[at - period]) ++at;
      return at;
    }
    at += length;
  }
  return size;
}

}  // namespace

bool TMemoLines::FromPeriod(int paragraph, std::vector<int>& found) const {
  // Text pasted or built from a piece repeated many times (a run of one
  // character, a line of markup copied down a page) repeats its lines too:
  // where the latest line starts with the same text as an earlier one and
  // the text goes on repeating at that distance, each line after the
  // latest is an earlier one moved by that distance, as long as the text
  // it is laid out from, and a little after it, repeats. Comparing the
  // text with itself then finds the lines of megabytes, a stretch at a
  // time so that a line asked for near the caret costs no more than that.
  const std::vector<int>& starts = Lines(paragraph).Starts;
  if (starts.empty()) return false;
  const QStringView text = ParagraphText(paragraph);
  const int latest = starts.back();
  const int limit = int(std::min<qsizetype>(text.size(), qsizetype(latest) + PeriodStretch));
  if (latest + RepeatKey > limit) return false;
  const QStringView key = text.mid(latest, RepeatKey);
  const int known = int(starts.size());
  const auto startOf = [&](int index) {
    return index < 0       ? 0
           : index < known ? starts[std::size_t(index)]
                           : found[std::size_t(index - known)];
  };
  const int last = known - 1;
  for (int earlier = last - 1; earlier >= -1 && last - earlier <= PeriodSearch; --earlier) {
    if (text.mid(startOf(earlier), RepeatKey) != key) continue;
    const int period = latest - startOf(earlier);
    const int until = RepeatsUntil(text.first(limit), latest + RepeatKey, period);
    int longest = 0;
    for (int line = earlier; line < last; ++line) {
      longest = std::max(longest, startOf(line + 1) - startOf(line));
    }
    // A line is carried on when the text from the line before it to well
    // past the line after it repeats.
    for (int line = earlier + 1;; ++line) {
      const int start = startOf(line) + period;
      if (start + 2 * longest + RepeatContext > until) break;
      found.push_back(start);
    }
    if (!found.empty()) return true;
  }
  return false;
}

bool TMemoLines::FromRepeats(int paragraph, std::vector<int>& found) const {
  // A line is laid out by what it holds and what follows it closely: where
  // a line starts with the same text, two lines and a little further on, as
  // a line of before did, it ends where that line ended. In text that
  // repeats (or in one long run), lines shifted by an edit meet no line of
  // before, and this finds them without laying them out.
  TWrapped& lines = Lines(paragraph);
  if (lines.Hints.empty()) return false;
  const QStringView text = ParagraphText(paragraph);
  const int size = int(text.size());
  if (!lines.RepeatsFound) {
    if (++lines.StepsUnmet < StepsBeforeRepeats) return false;
    lines.RepeatsFound = true;
    for (const THints& run : lines.Hints) {
      for (std::size_t i = 0; i + 2 < run.Starts.size(); ++i) {
        const int start = run.Starts[i];
        if (start + RepeatKey > size) break;
        lines.Repeats.emplace(KeyAt(text, start),
                              TRepeat{start, run.Starts[i + 1], run.Starts[i + 2]});
      }
    }
  }
  if (lines.Repeats.empty()) return false;
  int start = lines.Known();
  for (int count = 0; count < RepeatsPerStep && start + RepeatKey <= size; ++count) {
    const auto repeat = lines.Repeats.find(KeyAt(text, start));
    if (repeat == lines.Repeats.end()) break;
    const TRepeat& line = repeat->second;
    const int span = line.After - line.Start + RepeatContext;
    if (start + span > size || line.Start + span > size ||
        text.mid(start, span) != text.mid(line.Start, span)) {
      break;
    }
    start += line.Next - line.Start;
    found.push_back(start);
  }
  return !found.empty();
}

bool TMemoLines::WrapStep(int paragraph) const {
  TWrapped& lines = Lines(paragraph);
  if (lines.Complete) return false;
  const QStringView text = ParagraphText(paragraph);
  const int from = lines.Known();
  std::vector<int> found;
  const bool laidOut = !FromPeriod(paragraph, found) && !FromRepeats(paragraph, found);
  const bool toTheEnd = laidOut && wrap_.WrapSome(text, from, Direction(paragraph), found);
  // The lines found and each run of hints are in order: one walk along
  // each run meets them all.
  std::vector<std::vector<int>::const_iterator> walks;
  walks.reserve(lines.Hints.size());
  for (const THints& run : lines.Hints) walks.push_back(run.Starts.begin());
  for (const int start : found) {
    for (auto run = lines.Hints.begin(); run != lines.Hints.end(); ++run) {
      auto& hint = walks[std::size_t(run - lines.Hints.begin())];
      while (hint != run->Starts.end() && *hint < start) ++hint;
      if (hint == run->Starts.end() || *hint != start) continue;
      // The lines meet those of before: up to the end of the run they are
      // the same.
      lines.Starts.insert(lines.Starts.end(), hint, run->Starts.cend());
      lines.Complete = run->ReachEnd;
      lines.Hints.erase(lines.Hints.begin(), run + 1);
      if (lines.Hints.empty()) ForgetRepeats(lines);
      return true;
    }
    lines.Starts.push_back(start);
  }
  // Lines laid out while the lines of before are looked up by their text
  // are looked up too: text that repeats soon repeats them.
  if (laidOut && lines.RepeatsFound) {
    const int size = int(text.size());
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
      const int start = i == 0 ? from : found[i - 1];
      if (start + RepeatKey > size) break;
      lines.Repeats.emplace(KeyAt(text, start), TRepeat{start, found[i], found[i + 1]});
    }
  }
  lines.Complete = toTheEnd;
  if (toTheEnd) lines.Hints.clear();
  DropPassedHints(lines);
  return true;
}

void TMemoLines::DropPassedHints(TWrapped& lines) {
  // Hints the known lines have passed can no longer be met.
  const int known = lines.Known();
  for (THints& run : lines.Hints) {
    run.Starts.erase(run.Starts.begin(),
                     std::upper_bound(run.Starts.begin(), run.Starts.end(), known));
  }
  lines.Hints.erase(std::remove_if(lines.Hints.begin(), lines.Hints.end(),
                                   [](const THints& run) { return run.Starts.empty(); }),
                    lines.Hints.end());
  if (lines.Hints.empty()) ForgetRepeats(lines);
}

void TMemoLines::ForgetRepeats(TWrapped& lines) {
  lines.Repeats = {};
  lines.RepeatsFound = false;
  lines.StepsUnmet = 0;
}

void TMemoLines::WrapThrough(int paragraph, int offset) const {
  const TWrapped& lines = Lines(paragraph);
  while (!lines.Complete && lines.Known() <= offset) WrapStep(paragraph);
}

int TMemoLines::LineCount(int paragraph) const {
  const TWrapped& lines = Lines(paragraph);
  while (WrapStep(paragraph)) {
  }
  return int(lines.Starts.size()) + 1;
}

TMemoLines::TLine TMemoLines::LineAt(int position) const {
  const int paragraph = ParagraphOf(position);
  const int offset = position - ParagraphStart(paragraph);
  WrapThrough(paragraph, offset);
  const std::vector<int>& starts = Lines(paragraph).Starts;
  return {paragraph, int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin())};
}

int TMemoLines::Start(TLine line) const {
  const int start = ParagraphStart(line.Paragraph);
  if (line.Number == 0) return start;
  const TWrapped& lines = Lines(line.Paragraph);
  while (int(lines.Starts.size()) < line.Number && WrapStep(line.Paragraph)) {
  }
  return start + lines.Starts[line.Number - 1];
}

int TMemoLines::End(TLine line) const {
  const TWrapped& lines = Lines(line.Paragraph);
  while (int(lines.Starts.size()) <= line.Number && WrapStep(line.Paragraph)) {
  }
  if (line.Number < int(lines.Starts.size())) {
    return ParagraphStart(line.Paragraph) + lines.Starts[line.Number];
  }
  return ParagraphEnd(line.Paragraph);
}

bool TMemoLines::IsLastOfParagraph(TLine line) const {
  const TWrapped& lines = Lines(line.Paragraph);
  while (int(lines.Starts.size()) <= line.Number && WrapStep(line.Paragraph)) {
  }
  return line.Number >= int(lines.Starts.size());
}

std::optional<TMemoLines::TLine> TMemoLines::Next(TLine line) const {
  if (!IsLastOfParagraph(line)) return TLine{line.Paragraph, line.Number + 1};
  if (line.Paragraph + 1 < ParagraphCount()) return TLine{line.Paragraph + 1, 0};
  return std::nullopt;
}

std::optional<TMemoLines::TLine> TMemoLines::Previous(TLine line) const {
  if (line.Number > 0) return TLine{line.Paragraph, line.Number - 1};
  if (line.Paragraph == 0) return std::nullopt;
  return TLine{line.Paragraph - 1, LineCount(line.Paragraph - 1) - 1};
}

TMemoLines::TLine TMemoLines::Last() const {
  const int paragraph = ParagraphCount() - 1;
  return {paragraph, LineCount(paragraph) - 1};
}

TMemoLines::TLine TMemoLines::Clamped(TLine line) const {
  if (line.Paragraph >= ParagraphCount()) return Last();
  const TWrapped& lines = Lines(line.Paragraph);
  while (int(lines.Starts.size()) < line.Number && WrapStep(line.Paragraph)) {
  }
  line.Number = std::min(line.Number, int(lines.Starts.size()));
  return line;
}

bool TMemoLines::AllWrapped() const {
  while (firstUnwrapped_ < ParagraphCount()) {
    const std::unique_ptr<TWrapped>& lines = paragraphs_[firstUnwrapped_].Lines;
    if (!lines || !lines->Complete) return false;
    ++firstUnwrapped_;
  }
  return true;
}

void TMemoLines::WrapMore() {
  if (!AllWrapped()) WrapStep(firstUnwrapped_);
}

int TMemoLines::RestartLine(int paragraph, int offset) const {
  const TWrapped& lines = Lines(paragraph);
  const std::vector<int>& starts = lines.Starts;
  // The line before the edited one may take in what the edit shortened.
  const int edited = int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
  int restart = std::max(0, edited - 1);
  // A line further back changes only when the edit lets the word that
  // starts the line after it move up; laying the line out again tells.
  const QStringView text = ParagraphText(paragraph);
  const Qt::LayoutDirection direction = Direction(paragraph);
  while (restart > 0) {
    const int before = restart >= 2 ? starts[restart - 2] : 0;
    if (wrap_.LineEnd(text, before, direction) == starts[restart - 1]) break;
    --restart;
  }
  return restart;
}

void TMemoLines::TextEdited(int at, const QString& removed, const QString& inserted) {
  const int delta = int(inserted.size() - removed.size());
  const int first = ParagraphOf(at);
  const int removedEnd = at + int(removed.size());
  // The paragraphs' index still holds the text of before: the last
  // paragraph the edit touches is found there, not by counting the line
  // feeds of what it removed.
  const int last = ParagraphOf(removedEnd);
  const int firstStart = paragraphs_[first].Start;

  // The lines of the last paragraph after the edit may hold again, as long
  // as the paragraph keeps its direction.
  std::vector<THints> hints;
  std::optional<Qt::LayoutDirection> hintsDirection;
  if (const TWrapped* tail = paragraphs_[last].Lines.get(); tail && tail->Direction) {
    const int tailStart = paragraphs_[last].Start;
    const auto keep = [&](const std::vector<int>& starts, bool reachEnd) {
      // The starts are in order: those after the edit are a tail of them.
      const int from = std::max(removedEnd, at + 1) - tailStart;
      const auto after = std::lower_bound(starts.begin(), starts.end(), from);
      if (after == starts.end()) return;
      THints run{{}, reachEnd};
      run.Starts.reserve(std::size_t(starts.end() - after));
      const int shift = tailStart + delta;
      for (auto start = after; start != starts.end(); ++start) run.Starts.push_back(*start + shift);
      hints.push_back(std::move(run));
    };
    keep(tail->Starts, tail->Complete);
    for (const THints& run : tail->Hints) keep(run.Starts, run.ReachEnd);
    hintsDirection = tail->Direction->Direction;
  }
  // The first paragraph's lines up to the edit may hold too.
  std::unique_ptr<TWrapped> head = std::move(paragraphs_[first].Lines);
  std::optional<Qt::LayoutDirection> headDirection;
  if (head) {
    const auto edited = std::upper_bound(head->Starts.begin(), head->Starts.end(), at - firstStart);
    head->Starts.erase(edited, head->Starts.end());
    head->Hints.clear();
    ForgetRepeats(*head);
    head->Complete = false;
    if (head->Direction) headDirection = head->Direction->Direction;
    if (head->Direction && at - firstStart <= head->Direction->DecidedAt) head->Direction.reset();
  }

  // The paragraphs the edit leaves in place of the first to the last.
  std::vector<TParagraph> made(1);
  made[0].Start = firstStart;
  made[0].Lines = std::move(head);
  for (qsizetype lineFeed = inserted.indexOf(u'\n'); lineFeed >= 0;
       lineFeed = inserted.indexOf(u'\n', lineFeed + 1)) {
    made.emplace_back().Start = at + int(lineFeed) + 1;
  }
  const int madeCount = int(made.size());
  const int hinted = first + madeCount - 1;
  paragraphs_.erase(paragraphs_.begin() + first + 1, paragraphs_.begin() + last + 1);
  paragraphs_[first] = std::move(made[0]);
  paragraphs_.insert(paragraphs_.begin() + first + 1, std::make_move_iterator(made.begin() + 1),
                     std::make_move_iterator(made.end()));
  for (auto p = paragraphs_.begin() + first + madeCount; p != paragraphs_.end(); ++p) {
    p->Start += delta;
  }
  firstUnwrapped_ = std::min(firstUnwrapped_, first);

  // Lines laid out in a direction the paragraph no longer runs in hold
  // nothing.
  TWrapped& headLines = Lines(first);
  if (headDirection && *headDirection != Direction(first)) headLines.Starts.clear();
  if (hintsDirection && *hintsDirection == Direction(hinted)) {
    const int start = ParagraphStart(hinted);
    for (THints& run : hints) {
      for (int& hint : run.Starts) hint -= start;
    }
    TWrapped& lines = Lines(hinted);
    lines.Hints = std::move(hints);
    ForgetRepeats(lines);
  }
  headLines.Starts.resize(std::size_t(RestartLine(first, at - firstStart)));
}
