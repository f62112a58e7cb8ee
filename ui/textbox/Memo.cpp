// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/textbox/Memo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QWheelEvent>

#include "ui/text/Paragraphs.h"

namespace {

// How long the background wrapping works before it lets events in.
constexpr int WrapSliceMs = 4;

// Calls `line` for each stretch of `text` between line feeds, and
// `lineBreak` between them.
template <typename Line, typename LineBreak>
void ForEachLine(QStringView text, Line line, LineBreak lineBreak) {
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', from)) {
    line(text.mid(from, at - from));
    lineBreak();
    from = at + 1;
  }
  line(text.mid(from));
}

}  // namespace

TMemo::TMemo(QWidget* parent) : TTextBox(parent) {
  setInputMethodHints(Qt::ImhMultiLine);
  view_.SetFont(font());
  view_.SetViewport(viewport()->size());
  connect(&Model(), &TTextModel::Edited, this, &TMemo::WrapInBackground);
}

// The text

QString TMemo::Text() const {
  const QString& text = Model().Text();
  const qsizetype breaks = text.count(u'\n');
  if (breaks == 0) return text;
  QString withCrLf(text.size() + breaks, Qt::Uninitialized);
  QChar* out = withCrLf.data();
  for (const QChar c : text) {
    if (c == u'\n') *out++ = u'\r';
    *out++ = c;
  }
  return withCrLf;
}

QByteArray TMemo::Utf8Text() const {
  // Encoded straight from the text the box holds: a large page is copied
  // once, into UTF-8, with its line breaks made CR LF on the way.
  const QString& text = Model().Text();
  QByteArray bytes(text.size() * 3 + 1, Qt::Uninitialized);
  char* out = bytes.data();
  // Stateless, so that a lone high surrogate at the very end is written out
  // as U+FFFD like any other, not held back for a partner that never comes.
  QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  ForEachLine(
      text, [&](QStringView line) { out = encoder.appendToBuffer(out, line); },
      [&out] {
        *out++ = '\r';
        *out++ = '\n';
      });
  bytes.truncate(out - bytes.constData());
  return bytes;
}

void TMemo::SetText(const QString& text) {
  control_.SetText(control_.Incoming(text), 0, 0, true);
  view_.ResetTop();
  viewport()->update();
}

void TMemo::Append(const QString& text) {
  appended_ += AsParagraphs(text);
  if (openBatches_ == 0) JoinAppended();
}

void TMemo::AppendLine(std::string_view utf8) {
  // Decoded straight onto what is waiting to be appended, its line breaks
  // made line feeds there: a line of megabytes is decoded once and looked
  // through once. Its own break follows after, so that a CR ending the
  // line stays a break of its own.
  const qsizetype from = appended_.size();
  appended_.resize(from + qsizetype(utf8.size()) + 1);
  // Stateless, so that a sequence cut short at the line's end comes out as
  // U+FFFD instead of being held back for bytes that never come.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QChar* data = appended_.data();
  QChar* end =
      decoder.appendToBuffer(data + from, QByteArrayView(utf8.data(), qsizetype(utf8.size())));
  end = AsParagraphsInPlace(data + from, end);
  *end++ = u'\n';
  appended_.truncate(end - data);
  if (openBatches_ == 0) JoinAppended();
}

void TMemo::JoinAppended() {
  QString appended = std::move(appended_);
  appended_.clear();
  if (appended.isEmpty()) return;
  // What grew a line at a time gives back the room it did not fill.
  if (appended.capacity() > appended.size()) appended.squeeze();
  const QString& current = Model().Text();
  control_.SetText(current.isEmpty() ? appended : current + appended, Model().Anchor(),
                   Model().Caret(), false);
}

TMemo::TAppendBatch::TAppendBatch(TMemo& memo, qsizetype room) : memo_(memo) {
  if (memo_.openBatches_++ == 0) memo_.appended_.reserve(room);
}

TMemo::TAppendBatch::~TAppendBatch() {
  if (--memo_.openBatches_ == 0) memo_.JoinAppended();
}

// Editing operations

void TMemo::SelectAll() {
  control_.SelectAll();
  ScrollToCaret();
}

void TMemo::ScrollToCaret() {
  view_.ShowCaret();
  viewport()->update();
}

bool TMemo::viewportEvent(QEvent* event) {
  bool handled = true;
  RunAction([&] { handled = QAbstractScrollArea::viewportEvent(event); });
  return handled;
}

// Scrolling, drawing and the caret

void TMemo::wheelEvent(QWheelEvent* event) {
  // As far as the toolkit's box scrolls for the wheel, a few lines a notch.
  wheelSteps_ += event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines();
  const int lines = int(wheelSteps_);
  wheelSteps_ -= lines;
  if (lines != 0) {
    view_.ScrollBy(-lines);
    viewport()->update();
  }
  event->accept();
}

void TMemo::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setPen(palette().text().color());
  // The selection shows only while the box has the focus.
  const bool focused = hasFocus();
  const bool caret = focused && control_.CaretShown();
  view_.Draw(&painter, event->rect(), focused ? Model().SelectionStart() : 0,
             focused ? Model().SelectionEnd() : 0, palette(), caret ? control_.CaretWidth() : 0);
}

void TMemo::WrapInBackground() {
  if (!wrapping_.isActive()) wrapping_.start(0, this);
}

void TMemo::timerEvent(QTimerEvent* event) {
  if (event->timerId() == wrapping_.timerId()) {
    // What is not shown is wrapped a little at a time, so that a jump to
    // it later finds its lines ready.
    TMemoLines& lines = view_.Lines();
    QElapsedTimer slice;
    slice.start();
    while (!lines.AllWrapped() && slice.elapsed() < WrapSliceMs) lines.WrapMore();
    if (lines.AllWrapped()) wrapping_.stop();
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

void TMemo::resizeEvent(QResizeEvent* event) {
  view_.SetViewport(viewport()->size());
  WrapInBackground();
  QAbstractScrollArea::resizeEvent(event);
}

void TMemo::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
      view_.SetFont(font());
      WrapInBackground();
      viewport()->update();
      break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
      viewport()->update();
      break;
    default:
      break;
  }
}
