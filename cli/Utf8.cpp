/*
 * Checks bytes for well-formed UTF-8 through Qt's decoder, and cuts long text for messages without
 * splitting a character.
 */
#include "cli/Utf8.h"

#include <QStringDecoder>

bool IsUtf8(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return !decoder.hasError();
}

std::string QuotedInPart(std::string_view text) {
  constexpr std::size_t Longest = 60;
  if (text.size() <= Longest) return std::string(text);
  std::size_t end = Longest;
  // Continuation bytes of UTF-8 are 10xxxxxx.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}
