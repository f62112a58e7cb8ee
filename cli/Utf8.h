#pragma once

#include <string>
#include <string_view>

// Whether the bytes are well-formed UTF-8: no stray or overlong sequences,
// no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// The text as a message quotes it: whole up to 60 bytes, otherwise its start,
// cut where a character begins, followed by "...". An argument can be as
// long as the system allows, and a message echoing it whole would bury the
// reason.
std::string QuotedInPart(std::string_view text);
