// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "shared/Utf8Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

QByteArray EncodeUtf8(QStringView text) {
  // Stateless, so that a high surrogate at the very end is written out too
  // instead of being kept back for a low surrogate that never comes.
  QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  return encoder.encode(text);
}

namespace {

// Whether any character of the text is half of a surrogate pair. Most text
// holds none: it is looked through a block at a time, each block with one
// test on the least of its characters' distances above U+D800 (those below
// it wrap round to the top), which the compiler takes in vector registers,
// where checking the pairs themselves goes a character at a time.
bool HoldsSurrogates(QStringView text) {
  constexpr char16_t First = 0xD800;
  constexpr char16_t Count = 0x800;
  constexpr qsizetype Block = 64;
  const char16_t* chars = text.utf16();
  const qsizetype size = text.size();
  qsizetype at = 0;
  for (; size - at >= Block; at += Block) {
    char16_t nearest = 0xFFFF;
    for (qsizetype i = 0; i < Block; ++i) {
      nearest = std::min(nearest, char16_t(chars[at + i] - First));
    }
    if (nearest < Count) return true;
  }
  for (; at < size; ++at) {
    if (char16_t(chars[at] - First) < Count) return true;
  }
  return false;
}

}  // namespace

QString WithoutLoneSurrogates(const QString& text) {
  if (!HoldsSurrogates(text) || text.isValidUtf16()) return text;
  return QString::fromUtf8(EncodeUtf8(text));
}

bool IsUtf8(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return !decoder.hasError();
}

bool HasControlCharacter(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.category() == QChar::Other_Control; });
}

std::string QuotedInPart(std::string_view text) {
  constexpr std::size_t Longest = 60;
  if (text.size() <= Longest) return std::string(text);
  std::size_t end = Longest;
  // Continuation bytes of UTF-8 are 10xxxxxx.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}
