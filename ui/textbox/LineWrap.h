// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QStringView>
#include <QTextOption>
#include <vector>

// Where a paragraph breaks into lines of a given width, exactly as the
// toolkit's text layout breaks a whole paragraph: at word boundaries, and
// anywhere inside a run too long for a line. It lays out only a stretch a
// few lines long at a time, from a place where a line starts, so that the
// lines after any line start cost what they hold, whatever the paragraph's
// length: the toolkit's layout of a whole paragraph shapes all of it, and
// scans each run without a break to its end once for every line.
class TLineWrap {
 public:
  void SetFont(const QFont& font);
  void SetWidth(qreal width);
  qreal Width() const { return width_; }

  // The option a paragraph is laid out with, for a paragraph that runs in
  // `direction`.
  QTextOption Option(Qt::LayoutDirection direction) const;

  // Lays out `paragraph` from `from`, where a line starts, and appends the
  // starts of the lines after it that are certain, at least one unless the
  // paragraph ends on the first line. Returns whether the lines now reach
  // the paragraph's end.
  bool WrapSome(QStringView paragraph, int from, Qt::LayoutDirection direction,
                std::vector<int>& starts) const;

  // Where the line that starts at `from` ends (the start of the next line),
  // or the paragraph's length when it is the last.
  int LineEnd(QStringView paragraph, int from, Qt::LayoutDirection direction) const;

 private:
  QFont font_;
  qreal width_ = 0;
  // How many characters a stretch laid out in one go starts with: a few
  // lines' worth, learnt from the lines laid out so far.
  mutable int stretch_ = 512;
};
