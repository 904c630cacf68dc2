/*
 * Works out which character set a fetched page is in and converts between its bytes and code
 * points. SniffEncoding tries a byte-order mark, then the Content-Type charset, then a MetaPrescan
 * of the page's opening tags, with each label mapped to a canonical name through the Labels table
 * by EncodingForLabel. DecodeText turns bytes into code points with built-in decoders for UTF-8,
 * UTF-16 and windows-1252 and with iconv for the rest. QueryEncoderFor gives the matching encoder
 * for address queries, where a character the encoding lacks becomes a percent-escaped numeric
 * reference. The label and iconv-name tables are built once on first use and only read afterwards.
 */
#include "grabber/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <mutex>

namespace grabber {
namespace {

// Folds only A to Z and leaves bytes 0x80 and up untouched, so the result does not depend on the C
// locale. A lowered string also keeps the length and byte positions of its source, which
// CharsetFromContent and CharsetOfContentType rely on when they cut the original with offsets
// found in the lowered copy.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

// The five ASCII whitespace bytes that label trimming and the tag scanner treat as space; vertical
// tab is not among them.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Labels to canonical names, as browsers read them.
const std::map<std::string, std::string>& Labels() {
    // Built on the first call as a function-local static, then only read. Each add maps the
    // canonical name to itself as well as every listed label, so a canonical name is itself a
    // valid label. All keys are lowercase, to match the trimmed, lowered key that EncodingForLabel
    // looks up.
    static const std::map<std::string, std::string> labels = [] {
        std::map<std::string, std::string> m;
        auto add = [&m](const char* name, std::initializer_list<const char*> list) {
            m[name] = name;
            for (const char* label : list)
                m[label] = name;
        };
        add("utf-8",
            {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf8", "x-unicode20utf8"});
        add("windows-1252", {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819",
                             "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1",
                             "iso_8859-1:1987", "l1", "latin1", "us-ascii", "x-cp1252"});
        add("iso-8859-2", {"csisolatin2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2",
                           "iso_8859-2:1987", "l2", "latin2"});
        add("iso-8859-3", {"csisolatin3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3",
                           "iso_8859-3:1988", "l3", "latin3"});
        add("iso-8859-4", {"csisolatin4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4",
                           "iso_8859-4:1988", "l4", "latin4"});
        add("iso-8859-5", {"csisolatincyrillic", "cyrillic", "iso-ir-144", "iso8859-5", "iso88595",
                           "iso_8859-5", "iso_8859-5:1988"});
        add("iso-8859-6", {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic",
                           "ecma-114", "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6",
                           "iso88596", "iso_8859-6", "iso_8859-6:1987"});
        add("iso-8859-7",
            {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-ir-126",
             "iso8859-7", "iso88597", "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek"});
        add("iso-8859-8",
            {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8-e", "iso-ir-138", "iso8859-8",
             "iso88598", "iso_8859-8", "iso_8859-8:1988", "visual"});
        add("iso-8859-8-i", {"csiso88598i", "logical"});
        add("iso-8859-10",
            {"csisolatin6", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"});
        add("iso-8859-13", {"iso8859-13", "iso885913"});
        add("iso-8859-14", {"iso8859-14", "iso885914"});
        add("iso-8859-15", {"csisolatin9", "iso8859-15", "iso885915", "iso_8859-15", "l9"});
        add("iso-8859-16", {});
        add("koi8-r", {"cskoi8r", "koi", "koi8", "koi8_r"});
        add("koi8-u", {"koi8-ru"});
        add("macintosh", {"csmacintosh", "mac", "x-mac-roman"});
        add("windows-874", {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620"});
        add("windows-1250", {"cp1250", "x-cp1250"});
        add("windows-1251", {"cp1251", "x-cp1251"});
        add("windows-1253", {"cp1253", "x-cp1253"});
        add("windows-1254",
            {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599",
             "iso_8859-9", "iso_8859-9:1989", "l5", "latin5", "x-cp1254"});
        add("windows-1255", {"cp1255", "x-cp1255"});
        add("windows-1256", {"cp1256", "x-cp1256"});
        add("windows-1257", {"cp1257", "x-cp1257"});
        add("windows-1258", {"cp1258", "x-cp1258"});
        add("x-mac-cyrillic", {"x-mac-ukrainian"});
        add("ibm866", {"866", "cp866", "csibm866"});
        add("gbk", {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80",
                    "iso-ir-58", "x-gbk"});
        add("gb18030", {});
        add("big5", {"big5-hkscs", "cn-big5", "csbig5", "x-x-big5"});
        add("euc-jp", {"cseucpkdfmtjapanese", "x-euc-jp"});
        add("iso-2022-jp", {"csiso2022jp"});
        add("shift_jis",
            {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "sjis", "windows-31j", "x-sjis"});
        add("euc-kr", {"cseuckr", "csksc56011987", "iso-ir-149", "korean", "ks_c_5601-1987",
                       "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949"});
        add("utf-16be", {"unicodefffe"});
        add("utf-16le",
            {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16"});
        add("x-user-defined", {});
        return m;
    }();
    return labels;
}

// The iconv name of an encoding the decoder does not handle itself.
const char* IconvName(const std::string& encoding) {
    // Lists only canonical names whose iconv name does not follow IconvNameOf's general rules,
    // such as gbk read as GB18030 and shift_jis as CP932.
    static const std::map<std::string, const char*> names = {{"iso-8859-8-i", "ISO-8859-8"},
                                                             {"windows-874", "CP874"},
                                                             {"shift_jis", "CP932"},
                                                             {"gbk", "GB18030"},
                                                             {"gb18030", "GB18030"},
                                                             {"big5", "BIG5-HKSCS"},
                                                             {"euc-kr", "CP949"},
                                                             {"ibm866", "CP866"},
                                                             {"macintosh", "MACINTOSH"},
                                                             {"x-mac-cyrillic", "MAC-CYRILLIC"}};
    const auto it = names.find(encoding);
    if (it != names.end()) return it->second;
    return nullptr;
}

// Uses the table entry first. Otherwise windows-NNNN becomes CPNNNN and any other name is
// uppercased: windows-1251 gives CP1251 and koi8-r gives KOI8-R. Whether iconv knows the result
// only shows when iconv_open is called.
std::string IconvNameOf(const std::string& encoding) {
    if (const char* name = IconvName(encoding)) return name;
    // An rfind at position 0 is a prefix test; substr(8) drops the eight characters of "windows-".
    if (encoding.rfind("windows-", 0) == 0) return "CP" + encoding.substr(8);
    std::string upper = encoding;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    return upper;
}

// windows-1252's bytes 0x80 to 0x9F; the other bytes are their own code points.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Produces one code point per byte, so the output is reserved at the input's size. Bytes 0x80 to
// 0x9F are looked up in kCp1252High at index b - 0x80, and every other byte becomes the code point
// of the same value.
std::u32string DecodeCp1252(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += b >= 0x80 && b < 0xA0 ? char32_t(kCp1252High[b - 0x80]) : char32_t(b);
    }
    return out;
}

// Reads two bytes per code unit in the given byte order and joins a high surrogate with a
// following low one. For example, big-endian D8 3D DE 00 gives 0x10000 + (0x3D << 10) + 0x200 =
// U+1F600. A surrogate without its partner becomes U+FFFD, and so does one odd trailing byte.
std::u32string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u32string out;
    auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return char32_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // The i + 3 < size test makes sure a whole second unit follows before it is read.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                out += 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
                continue;
            }
        }
        out += c >= 0xD800 && c < 0xE000 ? char32_t(0xFFFD) : c;
    }
    if (bytes.size() % 2) out += char32_t(0xFFFD);
    return out;
}

// Converts through iconv to UTF-32LE in 4096-byte chunks and reads each produced group of four
// bytes as one code point. When iconv cannot open the encoding, the bytes are decoded as
// windows-1252 instead.
std::u32string DecodeWithIconv(std::string_view bytes, const std::string& encoding) {
    iconv_t cd = iconv_open("UTF-32LE", IconvNameOf(encoding).c_str());
    if (cd == iconv_t(-1)) return DecodeCp1252(bytes);
    std::u32string out;
    std::string chunk(4096, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    // Appends each complete four-byte group that the last iconv call wrote into chunk.
    auto flush = [&](size_t produced) {
        for (size_t i = 0; i + 3 < produced; i += 4) {
            char32_t c;
            std::memcpy(&c, chunk.data() + i, 4);
            out += c;
        }
    };
    while (inLeft > 0) {
        char* o = chunk.data();
        size_t outLeft = chunk.size();
        const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        flush(chunk.size() - outLeft);
        // A normal return means all input was converted. E2BIG only means chunk filled up: its
        // content was already flushed, so the loop calls again from the same input position.
        if (r != size_t(-1)) break;
        if (errno == E2BIG) continue;
        out += char32_t(0xFFFD); // EILSEQ: one byte the encoding does not define; EINVAL: the end
        if (errno == EINVAL) break;
        // Skipping exactly one byte lets decoding resume at the next byte, so a bad run of n bytes
        // yields at most n replacement characters.
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    return out;
}

// "&#N;" for a character the page's encoding cannot hold, escaped as a browser writes it in
// the query of an address.
std::string NumericReference(char32_t c) {
    // For example, U+4E2D (decimal 20013) becomes "%26%23" + "20013" + "%3B", the escaped form of
    // "&#20013;".
    return "%26%23" + std::to_string(uint32_t(c)) + "%3B";
}

// Code points below 0x80 and from 0xA0 to 0xFF become one byte of the same value. The rest are
// searched for in kCp1252High, where a match at index i is byte 0x80 + i, and any code point not
// found becomes a NumericReference.
std::string EncodeCp1252(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        const auto it = std::find(kCp1252High.begin(), kCp1252High.end(), char16_t(c));
        // The c <= 0xFFFF test is needed because char16_t(c) keeps only the low 16 bits. Without
        // it, a code point above U+FFFF whose low bits equal a table entry would be written as
        // that single byte.
        if (c <= 0xFFFF && it != kCp1252High.end())
            out += static_cast<char>(0x80 + (it - kCp1252High.begin()));
        else
            out += NumericReference(c);
    }
    return out;
}

// Converts one code point at a time, so a failure replaces only that character, by its
// NumericReference. When iconv cannot open the encoding, the text is encoded as UTF-8 instead.
std::string EncodeWithIconv(std::u32string_view text, const std::string& encoding) {
    iconv_t cd = iconv_open(IconvNameOf(encoding).c_str(), "UTF-32LE");
    if (cd == iconv_t(-1)) return EncodeUtf8(text);
    std::string out;
    for (const char32_t c : text) {
        char inBytes[4];
        std::memcpy(inBytes, &c, 4);
        char outBytes[16];
        char* in = inBytes;
        char* o = outBytes;
        size_t inLeft = 4, outLeft = sizeof outBytes;
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1)) {
            // Resets the descriptor's conversion state after a failure, before the next character
            // is tried.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            out += NumericReference(c);
        } else {
            out.append(outBytes, sizeof outBytes - outLeft);
        }
    }
    // A stateful encoding may need closing bytes after the last character; this step gives them up
    // to 16 bytes and appends them before the descriptor is closed.
    char tail[16];
    char* o = tail;
    size_t left = sizeof tail;
    iconv(cd, nullptr, nullptr, &o, &left); // back to the initial shift state
    out.append(tail, sizeof tail - left);
    iconv_close(cd);
    return out;
}

// The encoding a <meta content="text/html; charset=..."> value names, empty when none.
std::string CharsetFromContent(std::string_view content) {
    // Searches the lowered copy for each "charset" in turn; an occurrence not followed, after
    // spaces, by "=" is passed over, and the search goes on after it. The value is cut from
    // content, so its case is kept. For example, text/html; Charset = 'Shift_JIS' gives Shift_JIS.
    // An unclosed quote gives empty, and so does "=" at the end.
    const std::string lower = Lowered(content);
    size_t pos = 0;
    while (true) {
        pos = lower.find("charset", pos);
        if (pos == std::string::npos) return {};
        pos += 7;
        size_t p = pos;
        while (p < lower.size() && IsSpace(lower[p]))
            ++p;
        if (p < lower.size() && lower[p] == '=') {
            ++p;
            while (p < lower.size() && IsSpace(lower[p]))
                ++p;
            if (p >= lower.size()) return {};
            const char quote = lower[p];
            if (quote == '"' || quote == '\'') {
                const size_t end = lower.find(quote, p + 1);
                if (end == std::string::npos) return {};
                return std::string(content.substr(p + 1, end - p - 1));
            }
            size_t end = p;
            // An unquoted value ends at whitespace, at ";", or at the end of the content.
            while (end < lower.size() && !IsSpace(lower[end]) && lower[end] != ';')
                ++end;
            return std::string(content.substr(p, end - p));
        }
    }
}

// The browser's search for a <meta charset> or <meta http-equiv="content-type"
// content="...charset=..."> declaration: tag by tag from the start of the page, through the
// head, and at least over the first 1024 bytes.
class MetaPrescan {
public:
    // At most the first 1 MiB (kMostBytes) is scanned. s_ is a view, so the page's bytes must
    // outlive this object.
    explicit MetaPrescan(std::string_view bytes) : s_(bytes.substr(0, kMostBytes)) {}

    // Walks the bytes tag by tag and returns the first encoding a meta tag yields, or empty. Past
    // the first 1024 bytes the search goes on only while every tag seen so far keeps the scan in
    // the head. After </head> or <body> the scan stops at byte 1024, but a page whose opening tags
    // are all head tags is searched further.
    std::string Run() {
        bool inHead = true;
        while (p_ < s_.size()) {
            if (!inHead && p_ >= kBytesAlwaysSearched) return {};
            if (s_[p_] != '<') {
                ++p_;
            } else if (Starts("<!--")) {
                // Skips a comment whole. The search starts at p_ + 2, so "<!-->" counts as closed.
                // An unclosed comment ends the search.
                const size_t end = s_.find("-->", p_ + 2);
                if (end == std::string_view::npos) return {};
                p_ = end + 3;
            } else if (StartsIgnoreCase("<meta") && p_ + 5 < s_.size() &&
                       (IsSpace(s_[p_ + 5]) || s_[p_ + 5] == '/')) {
                // Moves past "<meta" and the space or "/" after it, then reads its attributes. A
                // meta tag that yields nothing lets the scan go on after it.
                p_ += 6;
                const std::string found = Meta();
                if (!found.empty()) return found;
            } else if (s_[p_] == '<' && p_ + 1 < s_.size() &&
                       (IsLetter(s_[p_ + 1]) ||
                        (s_[p_ + 1] == '/' && p_ + 2 < s_.size() && IsLetter(s_[p_ + 2])))) {
                // Handles any other start or end tag that begins with a letter. Its attributes are
                // read only to consume them, so that a ">" inside a quoted value does not end the
                // tag early.
                const bool closing = s_[p_ + 1] == '/';
                p_ += closing ? 2 : 1;
                std::string tag;
                while (p_ < s_.size() && !IsSpace(s_[p_]) && s_[p_] != '>' && s_[p_] != '/')
                    tag += LowerAscii(s_[p_++]);
                std::string name, value;
                while (Attribute(name, value)) {
                }
                if (p_ < s_.size()) ++p_; // the ">"
                if (!StaysInHead(tag, closing)) inHead = false;
                // The content of raw-text elements such as script or style is not markup. The scan
                // jumps to the matching end tag, which the next pass reads as a closing tag; a
                // missing end tag ends the search.
                if (!closing && IsRawText(tag)) {
                    const size_t end = FindEndTag(tag);
                    if (end == std::string_view::npos) return {};
                    p_ = end;
                }
            } else if (Starts("<!") || Starts("</") || Starts("<?")) {
                const size_t end = s_.find('>', p_);
                if (end == std::string_view::npos) return {};
                p_ = end + 1;
            } else {
                ++p_;
            }
        }
        return {};
    }

private:
    static constexpr size_t kBytesAlwaysSearched = 1024;
    static constexpr size_t kMostBytes = 1 << 20;

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    // Only these tags, plus opening html and head, keep the scan in the head. Any other tag ends
    // it, including </head> and </html>.
    static bool StaysInHead(const std::string& tag, bool closing) {
        static const char* const kHead[] = {"script", "noscript", "style", "link",
                                            "meta",   "object",   "title", "base"};
        for (const char* t : kHead)
            if (tag == t) return true;
        return !closing && (tag == "html" || tag == "head");
    }
    static bool IsRawText(const std::string& tag) {
        return tag == "script" || tag == "style" || tag == "title" || tag == "textarea" ||
               tag == "xmp" || tag == "iframe" || tag == "noembed" || tag == "noframes";
    }
    // Searches case-insensitively from the current position for "</" + tag and returns where it
    // starts, or npos.
    size_t FindEndTag(const std::string& tag) const {
        const std::string end = "</" + tag;
        for (size_t i = p_; i + end.size() <= s_.size(); ++i)
            if (Lowered(s_.substr(i, end.size())) == end) return i;
        return std::string_view::npos;
    }
    bool Starts(const char* text) const { return s_.substr(p_, std::strlen(text)) == text; }
    bool StartsIgnoreCase(const char* text) const {
        return Lowered(s_.substr(p_, std::strlen(text))) == text;
    }

    // Counts each attribute name only the first time it appears. A charset attribute always wins
    // over a content one. A charset taken from content counts only when the tag also has
    // http-equiv="content-type", which is why needPragma records where the charset came from. For
    // example, <meta content="text/html; charset=koi8"> alone yields nothing, but with
    // http-equiv="Content-Type" added it yields koi8-r. An unknown label yields nothing.
    std::string Meta() {
        std::vector<std::string> seen;
        bool gotPragma = false;
        int needPragma = 0; // 0 none, 1 needed, 2 not needed
        std::string charset;
        std::string name, value;
        while (Attribute(name, value)) {
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            seen.push_back(name);
            if (name == "http-equiv") {
                if (Lowered(value) == "content-type") gotPragma = true;
            } else if (name == "content") {
                const std::string found = CharsetFromContent(value);
                if (!found.empty() && charset.empty()) {
                    charset = EncodingForLabel(found);
                    needPragma = 1;
                }
            } else if (name == "charset") {
                charset = EncodingForLabel(value);
                needPragma = 2;
            }
        }
        if (needPragma == 0 || (needPragma == 1 && !gotPragma) || charset.empty()) return {};
        // A meta tag naming UTF-16 is answered with utf-8, and x-user-defined with windows-1252.
        if (charset == "utf-16be" || charset == "utf-16le") return "utf-8";
        if (charset == "x-user-defined") return "windows-1252";
        return charset;
    }

    // Reads one attribute; false at the end of the tag.
    bool Attribute(std::string& name, std::string& value) {
        // Skips leading spaces and slashes, and lowercases the name. "=" ends the name only once
        // the name has a character, so a leading "=x" is read into the name. A name followed by
        // spaces and no "=" is returned with an empty value.
        name.clear();
        value.clear();
        while (p_ < s_.size() && (IsSpace(s_[p_]) || s_[p_] == '/'))
            ++p_;
        if (p_ >= s_.size() || s_[p_] == '>') return false;
        while (p_ < s_.size()) {
            const char c = s_[p_];
            if (c == '=' && !name.empty()) {
                ++p_;
                return Value(value);
            }
            if (IsSpace(c)) break;
            if (c == '/' || c == '>') return true;
            name += LowerAscii(c);
            ++p_;
        }
        while (p_ < s_.size() && IsSpace(s_[p_]))
            ++p_;
        if (p_ >= s_.size() || s_[p_] != '=') return true;
        ++p_;
        return Value(value);
    }

    // Reads a quoted or unquoted value, lowercased. It returns false when the input runs out
    // before the value ends, which happens with an unclosed quote or with an unquoted value that
    // reaches the end; the caller then drops that attribute and stops. A ">" right after "=" gives
    // an empty value and is left for the caller.
    bool Value(std::string& value) {
        while (p_ < s_.size() && IsSpace(s_[p_]))
            ++p_;
        if (p_ >= s_.size()) return false;
        const char quote = s_[p_];
        if (quote == '"' || quote == '\'') {
            ++p_;
            while (p_ < s_.size() && s_[p_] != quote)
                value += LowerAscii(s_[p_++]);
            if (p_ >= s_.size()) return false;
            ++p_;
            return true;
        }
        if (quote == '>') return true;
        while (p_ < s_.size() && !IsSpace(s_[p_]) && s_[p_] != '>')
            value += LowerAscii(s_[p_++]);
        return p_ < s_.size();
    }

    // p_ is the scan position in s_. Attribute and Value advance it, and Run goes on from wherever
    // they leave it.
    std::string_view s_;
    size_t p_ = 0;
};

} // namespace

// Trims ASCII whitespace and lowers ASCII letters before the lookup. " UTF8 " gives utf-8,
// "Latin1" gives windows-1252, and an unlisted label gives empty.
std::string EncodingForLabel(std::string_view label) {
    const auto it = Labels().find(Lowered(Trimmed(label)));
    return it == Labels().end() ? std::string() : it->second;
}

// Checks each parameter after a ";" and takes the first whose name is "charset=", in any case and
// with no space before "=". The value is cut from the original text, so text/html;
// Charset="Shift_JIS" gives Shift_JIS. A quoted value runs to the next quote and an unquoted one
// to the next ";", and either is trimmed.
std::string CharsetOfContentType(std::string_view contentType) {
    const std::string lower = Lowered(contentType);
    size_t semicolon = lower.find(';');
    while (semicolon != std::string::npos) {
        size_t p = semicolon + 1;
        while (p < lower.size() && IsSpace(lower[p]))
            ++p;
        if (lower.compare(p, 8, "charset=") == 0) {
            p += 8;
            std::string_view v = std::string_view(contentType).substr(p);
            if (!v.empty() && v.front() == '"') {
                v.remove_prefix(1);
                v = v.substr(0, v.find('"'));
            } else {
                v = v.substr(0, v.find(';'));
            }
            return std::string(Trimmed(v));
        }
        semicolon = lower.find(';', p);
    }
    return {};
}

// Takes the first of these that applies: a byte-order mark, a header charset the label table
// knows, the meta prescan, then windows-1252. An unknown header label gives empty and so falls
// through to the prescan, and x-user-defined in the header becomes windows-1252.
std::string SniffEncoding(std::string_view body, std::string_view contentType) {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") return "utf-8";
    if (body.substr(0, 2) == "\xFE\xFF") return "utf-16be";
    if (body.substr(0, 2) == "\xFF\xFE") return "utf-16le";
    const std::string declared = EncodingForLabel(CharsetOfContentType(contentType));
    if (!declared.empty() && declared != "x-user-defined") return declared;
    if (declared == "x-user-defined") return "windows-1252";
    const std::string meta = MetaPrescan(body).Run();
    if (!meta.empty()) return meta;
    return "windows-1252";
}

// Drops a byte-order mark only when it matches the chosen encoding. For example, FF FE is removed
// for utf-16le but kept and decoded for utf-16be. windows-1252, x-user-defined and an empty name
// use the built-in table, and every other name goes to iconv.
std::u32string DecodeText(std::string_view bytes, const std::string& encoding) {
    if (encoding == "utf-8") {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return DecodeUtf8(bytes);
    }
    if (encoding == "utf-16be" || encoding == "utf-16le") {
        const bool big = encoding == "utf-16be";
        if (bytes.substr(0, 2) == (big ? "\xFE\xFF" : "\xFF\xFE")) bytes.remove_prefix(2);
        return DecodeUtf16(bytes, big);
    }
    if (encoding == "windows-1252" || encoding == "x-user-defined" || encoding.empty())
        return DecodeCp1252(bytes);
    return DecodeWithIconv(bytes, encoding);
}

// Returns a default, null encoder for the UTF family and for an empty name. Any other encoding
// gets EncodeCp1252 or a closure holding its own copy of the encoding name, so the encoder does
// not depend on the argument's lifetime. That closure opens a new iconv descriptor on each call.
QueryEncoder QueryEncoderFor(const std::string& encoding) {
    if (encoding == "utf-8" || encoding == "utf-16be" || encoding == "utf-16le" || encoding.empty())
        return {};
    if (encoding == "windows-1252" || encoding == "x-user-defined") return EncodeCp1252;
    return [encoding](std::u32string_view text) { return EncodeWithIconv(text, encoding); };
}

} // namespace grabber
