#pragma once
#include "grabber/WebUrl.h"

#include <string>
#include <string_view>

namespace grabber {

// The character set a web browser reads a page in, by its canonical name ("utf-8",
// "windows-1252", "shift_jis", ...): a byte-order mark first, then the charset of the
// Content-Type header, then a <meta> charset declaration near the start of the page, and
// windows-1252 when nothing names one.
std::string SniffEncoding(std::string_view body, std::string_view contentType);

// The canonical name for a label as pages write it ("latin1", "UTF8", "x-sjis"); empty for an
// unknown label.
std::string EncodingForLabel(std::string_view label);

// The charset parameter of a Content-Type value, empty when it has none.
std::string CharsetOfContentType(std::string_view contentType);

// The page's bytes as code points in the given encoding (a leading byte-order mark dropped),
// U+FFFD for each byte sequence the encoding does not define.
std::u32string DecodeText(std::string_view bytes, const std::string& encoding);

// How the query of an address on such a page is encoded: null for UTF-8 (and the encodings a
// browser replaces by UTF-8 for addresses).
QueryEncoder QueryEncoderFor(const std::string& encoding);

} // namespace grabber
