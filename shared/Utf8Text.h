// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Text boxes hold UTF-16, in which a pasted lone surrogate (half of a pair)
// can stand; UTF-8 has no form for it. Rivurido writes U+FFFD REPLACEMENT
// CHARACTER (EF BF BD) for each one, the character that marks an unknown
// character everywhere else, rather than the "?" of QString::toUtf8(), which
// would put an ordinary character into the page that the user never typed.

// The UTF-8 bytes of a text, each lone surrogate as U+FFFD.
QByteArray EncodeUtf8(QStringView text);

// The text with each lone surrogate replaced by U+FFFD.
QString WithoutLoneSurrogates(const QString& text);

// Whether the bytes are well-formed UTF-8: no stray or overlong sequences,
// no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Whether well-formed UTF-8 holds a control character: C0 (U+0000 to
// U+001F), DEL or C1 (U+0080 to U+009F). A terminal acts on each of them
// (U+009B starts an escape sequence), so none belongs in a file name.
bool HasControlCharacter(std::string_view utf8);

// The text as a message quotes it: whole up to 60 bytes, otherwise its start,
// cut where a character begins, followed by "...". An argument can be as
// long as the system allows, and a message echoing it whole would bury the
// reason.
std::string QuotedInPart(std::string_view text);
