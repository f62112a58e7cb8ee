// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include <QRandomGenerator>
#include <QTest>
#include <QTextLayout>
#include <vector>

#include "ui/textbox/Memo.h"
#include "ui/textbox/MemoView.h"
#include "ui/window/WindowFont.h"

namespace {

using TStarts = std::vector<int>;

// Where the toolkit's text layout starts the lines of a whole paragraph, as
// the toolkit's plain-text box lays it out at the same width.
TStarts LayoutStarts(const QString& paragraph, const QFont& font, qreal width) {
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(80);
  layout.setTextOption(option);
  layout.beginLayout();
  TStarts starts;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    starts.push_back(line.textStart());
  }
  layout.endLayout();
  return starts;
}

// Where the box starts the lines of each paragraph.
TStarts BoxStarts(const TMemo& memo, int paragraph) {
  const TMemoLines& lines = memo.View().Lines();
  const int start = lines.ParagraphStart(paragraph);
  TStarts starts;
  for (TMemoLines::TLine line{paragraph, 0};; ++line.Number) {
    starts.push_back(lines.Start(line) - start);
    if (lines.IsLastOfParagraph(line)) break;
  }
  return starts;
}

QString Describe(const TStarts& starts, std::size_t at) {
  QStringList around;
  for (std::size_t i = at > 2 ? at - 2 : 0; i < std::min(starts.size(), at + 3); ++i) {
    around << QString::number(starts[i]);
  }
  return around.join(u' ');
}

// Fails where the box's lines differ from the layout's, paragraph by
// paragraph.
void CompareLines(const TMemo& memo) {
  const qreal width = memo.viewport()->width() - 2 * TMemoView::Margin;
  const QStringList paragraphs = memo.Model().Text().split(u'\n');
  for (int p = 0; p < paragraphs.size(); ++p) {
    const TStarts expected = LayoutStarts(paragraphs[p], memo.font(), width);
    const TStarts seen = BoxStarts(memo, p);
    if (seen == expected) continue;
    std::size_t at = 0;
    while (at < seen.size() && at < expected.size() && seen[at] == expected[at]) ++at;
    QFAIL(qPrintable(QString("paragraph %1 (%2 characters), line %3: the layout starts lines at "
                             "%4, the box at %5")
                         .arg(p)
                         .arg(paragraphs[p].size())
                         .arg(at)
                         .arg(Describe(expected, at), Describe(seen, at))));
  }
}

// Pieces of text of many shapes, which random texts are made of.
QString RandomText(QRandomGenerator& random, int size) {
  static const QStringList pieces = {"lorem",
                                     "ipsum,",
                                     "dolor",
                                     "consectetur",
                                     "Ünïcödé",
                                     "中文字符串",
                                     "שלום עולם",
                                     "مرحبا بالعالم",
                                     "\t",
                                     "x-y",
                                     "(a)",
                                     "http://a.example/b?c=d",
                                     "e\u0301\u0302",
                                     "\U0001F600\U0001F44D\U0001F3FD",
                                     "AV",
                                     "To",
                                     "ffi",
                                     "a\u00A0b",
                                     "soft\u00ADhyphen",
                                     "   ",
                                     "\u2028"};
  QString text;
  while (text.size() < size) {
    text += pieces[random.bounded(pieces.size())];
    if (random.bounded(5) > 0) text += u' ';
    if (random.bounded(40) == 0)
      text += QString(random.bounded(400), QChar(u'a' + random.bounded(26)));
  }
  return text;
}

}  // namespace

// The box wraps where the toolkit's text layout wraps a whole paragraph at
// the same width, for text of every shape: lines are found a stretch at a
// time and found again after each edit, and still come out the same.
class TMemoWrapTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->setFont(WindowFont(window_->logicalDpiY()));
    memo_ = new TMemo(window_.get());
    memo_->setGeometry(8, 8, 241, 65);
    window_->resize(260, 80);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void linesAreTheLayoutsLines_data() {
    QTest::addColumn<QString>("text");
    const QString words = QString("lorem ipsum dolor sit amet, consectetur adipiscing elit ");
    // clang-format off
    QTest::newRow("empty") << "";
    QTest::newRow("words, a long paragraph") << words.repeated(2000);
    QTest::newRow("one run without a space") << QString(20000, u'x');
    QTest::newRow("a run of mixed letters") << QString("AVWaffiTo.,;").repeated(3000);
    QTest::newRow("words and runs too long for a line") << (words + QString(700, u'm') + u' ').repeated(20);
    QTest::newRow("mixed scripts") << QStringLiteral("中文字符串没有空格 Ünïcödé مرحبا بالعالم \U0001F600 e\u0301 ").repeated(300);
    QTest::newRow("right to left, with words left to right") << QStringLiteral("שלום עולם hello world מה שלומך 123 ").repeated(300);
    QTest::newRow("tabs") << QString("a\tbb\tccc\tdddd\t").repeated(300);
    QTest::newRow("spaces in runs") << QString("word          ").repeated(400);
    QTest::newRow("short paragraphs and empty ones") << QString("a\n\nbc\n \nd e\n").repeated(500);
    QTest::newRow("line separators") << QString("one\u2028two three\u2028").repeated(200);
    QTest::newRow("text that repeats, then changes") << words.repeated(400) + "something else " + QString(3000, u'y') + words.repeated(50);
    QTest::newRow("a run, then a run of another letter") << QString(20000, u'x') + QString(5000, u'i') + "end";
    QTest::newRow("a piece longer than a line, repeated") << QStringLiteral("Ünïcödé 中文字符串 e\u0301 AV To http://a.example/b?c=d שלום ").repeated(400);
    QTest::newRow("soft hyphens and no-break spaces") << QString("extra\u00ADordinarily long\u00A0words\u00A0held together ").repeated(300);
    // clang-format on
  }

  void linesAreTheLayoutsLines() {
    QFETCH(QString, text);
    memo_->SetText(text);
    CompareLines(*memo_);
  }

  // Edits of every kind at random places, on lines that were wrapped, partly
  // wrapped or not yet wrapped: the lines found again after them are the
  // layout's.
  void linesAfterEditsAreTheLayoutsLines() {
    QRandomGenerator random(22);
    for (int round = 0; round < 40; ++round) {
      QString text;
      const int paragraphs = 1 + random.bounded(4);
      for (int p = 0; p < paragraphs; ++p) {
        if (p > 0) text += u'\n';
        text +=
            RandomText(random, random.bounded(3) > 0 ? random.bounded(300) : random.bounded(20000));
      }
      memo_->SetText(text);
      TTextModel& model = memo_->Model();
      for (int edit = 0; edit < 20; ++edit) {
        const int at = random.bounded(model.Size() + 1);
        const int length = std::min(model.Size() - at, int(random.bounded(8)));
        QString inserted = random.bounded(3) > 0 ? RandomText(random, random.bounded(6))
                                                 : QString(random.bounded(2) ? "\n" : " ");
        if (random.bounded(4) == 0) inserted.clear();
        model.Replace(at, at + length, inserted);
        // Some lines are looked at between edits, some are not.
        if (random.bounded(3) == 0) {
          model.MoveCaret(random.bounded(model.Size() + 1), false);
          memo_->ScrollToCaret();
        }
      }
      CompareLines(*memo_);
      if (QTest::currentTestFailed()) {
        qWarning("in round %d", round);
        return;
      }
    }
  }

  // In text that repeats, and in long runs, an edit shifts the lines after
  // it so that they meet no line of before; they are found by what they
  // hold instead, and must still be the layout's.
  void linesAfterEditsInTextThatRepeatsAreTheLayoutsLines_data() {
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("words") << QString("lorem ipsum dolor sit amet consectetur ").repeated(3000);
    QTest::newRow("one letter") << QString(60000, u'x');
    QTest::newRow("letters of many widths") << QString("AVWaffiTo.,;il").repeated(5000);
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ").repeated(4000);
    QTest::newRow("short and long words") << (QString("a bb ") + QString(300, u'w') + " ccc ").repeated(300);
    // clang-format on
  }

  void linesAfterEditsInTextThatRepeatsAreTheLayoutsLines() {
    QFETCH(QString, text);
    memo_->SetText(text);
    TTextModel& model = memo_->Model();
    model.MoveCaret(model.Size(), false);
    memo_->ScrollToCaret();
    QRandomGenerator random(7);
    for (int edit = 0; edit < 6; ++edit) {
      const int at = random.bounded(model.Size() / 2) + model.Size() / 4;
      model.MoveCaret(at, false);
      memo_->ScrollToCaret();
      for (int typed = 0; typed < 1 + edit; ++typed) {
        QTest::keyClick(memo_, edit % 2 ? Qt::Key_Backspace : Qt::Key_A);
      }
      QTest::keySequence(memo_, QKeySequence::MoveToEndOfDocument);
      CompareLines(*memo_);
      if (QTest::currentTestFailed()) return;
    }
  }

  // What the box shows from its left edge down are the lines it wraps the
  // text into.
  void shownLinesStartWhereTheLinesStart() {
    const QString text = QString("lorem ipsum dolor sit amet, consectetur ").repeated(40);
    memo_->SetText(text);
    memo_->Model().MoveCaret(int(text.size()) / 2, false);
    memo_->ScrollToCaret();
    const TMemoView& view = memo_->View();
    const QPoint viewport = memo_->viewport()->geometry().topLeft();
    int shown = 0;
    for (TMemoLines::TLine line = view.Top();; ++line.Number) {
      const int start = view.Lines().Start(line);
      const QRectF rect = view.CaretRect(start);
      if (rect.bottom() > memo_->viewport()->height()) break;
      QCOMPARE(memo_->PositionAt(viewport + QPointF(TMemoView::Margin, rect.center().y())), start);
      ++shown;
    }
    QVERIFY2(shown >= 3, "The box shows at least three lines.");
  }

  // A new width wraps everything again, as the layout would at that width.
  void aNewWidthWrapsAgain() {
    memo_->SetText(RandomText(*QRandomGenerator::global(), 5000));
    memo_->Model().MoveCaret(2500, false);
    memo_->ScrollToCaret();
    memo_->resize(400, 65);
    CompareLines(*memo_);
  }

 private:
  std::unique_ptr<QWidget> window_;
  TMemo* memo_ = nullptr;
};

QTEST_MAIN(TMemoWrapTest)
#include "MemoWrapTest.moc"
