#include "grabber/WebUrl.h"

#include <QString>
#include <QUrl>
#include <array>
#include <cstdint>

namespace grabber {
namespace {

// What at() returns outside the input; every state treats it as the end of input.
constexpr char32_t kEof = 0xFFFFFFFF;

bool IsAlpha(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char32_t c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Changes ASCII capital letters only; other code points pass unchanged.
char32_t Lower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}
// Expects a hex digit: 'B' and 'b' both give 11.
int HexValue(char32_t c) {
    return IsDigit(c) ? int(c - '0') : int(Lower(c) - 'a' + 10);
}

// The percent-encode sets, from the smallest to the largest.
enum class EncodeSet { C0, Fragment, Query, SpecialQuery, Path, Userinfo };

// Bytes below 0x20 or above 0x7E are escaped in every set, so each UTF-8 byte of a non-ASCII
// character is always escaped, and C0 escapes nothing else. Each later set adds printable
// characters; Userinfo adds the separators that would end a user or password.
bool InSet(unsigned char b, EncodeSet set) {
    if (b < 0x20 || b > 0x7E) return true;
    auto any = [b](const char* chars) {
        for (const char* p = chars; *p; ++p)
            if (b == static_cast<unsigned char>(*p)) return true;
        return false;
    };
    switch (set) {
    case EncodeSet::C0:
        return false;
    case EncodeSet::Fragment:
        return any(" \"<>`");
    case EncodeSet::Query:
        return any(" \"#<>");
    case EncodeSet::SpecialQuery:
        return any(" \"#<>'");
    case EncodeSet::Path:
        return any(" \"#<>?`{}|^");
    case EncodeSet::Userinfo:
        return any(" \"#<>?`{}|^/:;=@[\\]");
    }
    return false;
}

// Escapes with uppercase hex: a space in the Path set becomes "%20".
void AppendByte(std::string& out, unsigned char b, EncodeSet set) {
    static const char* hex = "0123456789ABCDEF";
    if (InSet(b, set)) {
        out += '%';
        out += hex[b >> 4];
        out += hex[b & 15];
    } else {
        out += static_cast<char>(b);
    }
}

// Encodes one code point as UTF-8, then each byte by the set: U+00E9 gives bytes C3 A9 and so
// "%C3%A9".
void AppendEncoded(std::string& out, char32_t c, EncodeSet set) {
    for (const char b : EncodeUtf8(std::u32string_view(&c, 1)))
        AppendByte(out, static_cast<unsigned char>(b), set);
}

// Gives -1 for schemes without a default, which no parsed port equals; the Port state drops a port
// equal to this value.
int DefaultPort(const std::string& scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return -1;
}

// The schemes that treat a backslash like a slash, require a host and send it through domain
// processing.
bool IsSpecialScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
           scheme == "ftp" || scheme == "file";
}

// Narrows each code point to one char; the scheme buffer it is used on holds only ASCII letters,
// digits, "+", "-" and ".".
std::string Ascii(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        out += static_cast<char>(c);
    return out;
}

// Two characters, a letter then ":". When not normalized, "|" may stand for the colon, as in "c|".
bool IsWindowsDriveLetter(std::u32string_view s, bool normalized) {
    return s.size() == 2 && IsAlpha(s[0]) && (s[1] == ':' || (!normalized && s[1] == '|'));
}

// True when the two characters at p are a drive letter that ends the input or is followed by "/",
// "\", "?" or "#": "c:/x" qualifies, "c:x" does not.
bool StartsWithWindowsDriveLetter(const std::u32string& input, size_t p) {
    if (input.size() < p + 2) return false;
    if (!IsWindowsDriveLetter(std::u32string_view(input).substr(p, 2), false)) return false;
    if (input.size() == p + 2) return true;
    const char32_t c = input[p + 2];
    return c == '/' || c == '\\' || c == '?' || c == '#';
}

// Drops the last path segment. A file address whose only segment is a drive letter such as "c:"
// keeps it, so ".." cannot climb above the drive.
void ShortenPath(WebUrl& url) {
    if (url.scheme == "file" && url.path.size() == 1 && url.path[0].size() == 2 &&
        IsAlpha(static_cast<unsigned char>(url.path[0][0])) && url.path[0][1] == ':')
        return;
    if (!url.path.empty()) url.path.pop_back();
}

// Compares whole strings as ASCII, ignoring case; both must end at the same place.
bool EqualsIgnoreCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// The "." and ".." segments, including their percent-encoded spellings in either case, such as
// "%2E" or ".%2e".
bool IsSingleDot(const std::string& s) {
    return s == "." || EqualsIgnoreCase(s, "%2e");
}
bool IsDoubleDot(const std::string& s) {
    return s == ".." || EqualsIgnoreCase(s, ".%2e") || EqualsIgnoreCase(s, "%2e.") ||
           EqualsIgnoreCase(s, "%2e%2e");
}

// The bytes of text with every "%XX" decoded.
std::string PercentDecode(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A "%" not followed by two hex digits is copied as it is: "a%2Fb" gives "a/b", and "a%zz"
        // stays unchanged.
        if (bytes[i] == '%' && i + 2 < bytes.size() &&
            IsHex(static_cast<unsigned char>(bytes[i + 1])) &&
            IsHex(static_cast<unsigned char>(bytes[i + 2]))) {
            out += static_cast<char>(HexValue(static_cast<unsigned char>(bytes[i + 1])) * 16 +
                                     HexValue(static_cast<unsigned char>(bytes[i + 2])));
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

// The segment with each escape of a letter, digit, "-", ".", "_" or "~" written as that
// character, as browsers write paths of web addresses.
std::string DecodeUnreserved(const std::string& segment) {
    if (segment.find('%') == std::string::npos) return segment;
    std::string out;
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '%' && i + 2 < segment.size() &&
            IsHex(static_cast<unsigned char>(segment[i + 1])) &&
            IsHex(static_cast<unsigned char>(segment[i + 2]))) {
            const char32_t c = char32_t(HexValue(static_cast<unsigned char>(segment[i + 1])) * 16 +
                                        HexValue(static_cast<unsigned char>(segment[i + 2])));
            // Only unreserved characters are unescaped: "%7Euser%2F" becomes "~user%2F", since
            // unescaping "/" would change the path.
            if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
                i += 2;
                continue;
            }
        }
        out += segment[i];
    }
    return out;
}

// Parses the text between brackets into eight 16-bit pieces. compress records the piece where "::"
// stood; after the loop, the pieces read after it move to the end and the gap stays zero. Tracing
// "1::2": piece 0 gets 1, the second colon sets compress to 2 and piece 2 gets 2; one swap moves
// it to piece 7, giving 1,0,0,0,0,0,0,2.
std::optional<std::array<uint16_t, 8>> ParseIpv6(const std::u32string& in) {
    std::array<uint16_t, 8> address{};
    int piece = 0;
    int compress = -1;
    size_t p = 0;
    auto at = [&](size_t i) { return i < in.size() ? in[i] : kEof; };
    // A leading colon must be the start of "::".
    if (at(p) == ':') {
        if (at(p + 1) != ':') return std::nullopt;
        p += 2;
        compress = ++piece;
    }
    while (at(p) != kEof) {
        // A ninth piece fails.
        if (piece == 8) return std::nullopt;
        if (at(p) == ':') {
            if (compress >= 0) return std::nullopt;
            ++p;
            compress = ++piece;
            continue;
        }
        int value = 0;
        int length = 0;
        // Reads at most four hex digits per piece; a fifth is left as a character that fails
        // below.
        while (length < 4 && IsHex(at(p))) {
            value = value * 16 + HexValue(at(p));
            ++p;
            ++length;
        }
        if (at(p) == '.') {
            if (length == 0) return std::nullopt;
            p -= length;
            if (piece > 6) return std::nullopt;
            int numbersSeen = 0;
            while (at(p) != kEof) {
                int ipv4Piece = -1;
                if (numbersSeen > 0) {
                    if (at(p) == '.' && numbersSeen < 4)
                        ++p;
                    else
                        return std::nullopt;
                }
                if (!IsDigit(at(p))) return std::nullopt;
                while (IsDigit(at(p))) {
                    const int number = int(at(p) - '0');
                    if (ipv4Piece == -1)
                        ipv4Piece = number;
                    else if (ipv4Piece == 0)
                        return std::nullopt;
                    else
                        ipv4Piece = ipv4Piece * 10 + number;
                    if (ipv4Piece > 255) return std::nullopt;
                    ++p;
                }
                address[piece] = uint16_t(address[piece] * 0x100 + ipv4Piece);
                ++numbersSeen;
                if (numbersSeen == 2 || numbersSeen == 4) ++piece;
            }
            if (numbersSeen != 4) return std::nullopt;
            break;
        }
        if (at(p) == ':') {
            ++p;
            // A single trailing colon, as in "1:", fails.
            if (at(p) == kEof) return std::nullopt;
        } else if (at(p) != kEof) {
            return std::nullopt;
        }
        address[piece++] = uint16_t(value);
    }
    if (compress >= 0) {
        int swaps = piece - compress;
        piece = 7;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        return std::nullopt;
    }
    return address;
}

// Writes the pieces in lowercase hex without leading zeros and replaces the first longest run of
// two or more zero pieces with "::". For 1,0,0,0,0,0,0,2 the run is pieces 1 to 6, so "1:" is
// written, then ":", then "2", giving "1::2".
std::string SerializeIpv6(const std::array<uint16_t, 8>& a) {
    int best = -1, bestLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && a[j] == 0)
            ++j;
        if (j - i > bestLength) best = i, bestLength = j - i;
        i = j == i ? i + 1 : j;
    }
    std::string out;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        if (i == best) {
            // A run at the start has no colon before it, so two colons are written.
            out += i == 0 ? "::" : ":";
            i += bestLength - 1;
            continue;
        }
        std::string piece;
        uint16_t v = a[i];
        do {
            piece.insert(piece.begin(), hex[v & 15]);
            v >>= 4;
        } while (v);
        out += piece;
        if (i != 7) out += ':';
    }
    return out;
}

// One part of a dotted IPv4 address: decimal, 0x-hexadecimal or 0-octal. Nullopt when invalid.
std::optional<uint64_t> ParseIpv4Number(std::string s) {
    if (s.empty()) return std::nullopt;
    int radix = 10;
    // "0x7f" is 127 and "010" is 8. A lone "0" stays decimal, and "0x" with no digits gives 0.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s = s.substr(2);
        radix = 16;
    } else if (s.size() >= 2 && s[0] == '0') {
        s = s.substr(1);
        radix = 8;
    }
    uint64_t value = 0;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        int digit;
        if (radix == 16 && IsHex(c))
            digit = HexValue(c);
        else if (radix == 10 && IsDigit(c))
            digit = c - '0';
        else if (radix == 8 && c >= '0' && c <= '7')
            digit = c - '0';
        else
            return std::nullopt;
        value = value * radix + digit;
        // The cap stops the multiplication from overflowing; any capped value is far above the
        // 2^32 that ParseIpv4 allows, so it still fails there.
        if (value > (uint64_t(1) << 40)) value = uint64_t(1) << 40; // plainly out of range
    }
    return value;
}

// Always returns at least one part: "a..b" gives a, an empty part and b, and a trailing dot gives
// an empty last part.
std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> parts{std::string()};
    for (const char c : s) {
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Decides whether a host must parse as IPv4. One trailing dot is ignored; then the last label must
// be all decimal digits or a valid 0x number. "a.b.0x10" and "1.2.3.4." qualify, "example.com"
// does not.
bool EndsInNumber(const std::string& host) {
    std::vector<std::string> parts = SplitDots(host);
    if (parts.back().empty()) {
        if (parts.size() == 1) return false;
        parts.pop_back();
    }
    const std::string& last = parts.back();
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string::npos) return true;
    return ParseIpv4Number(last).has_value() && last.size() >= 2 && last[0] == '0' &&
           (last[1] == 'x' || last[1] == 'X');
}

std::optional<std::string> ParseIpv4(const std::string& host) {
    std::vector<std::string> parts = SplitDots(host);
    if (parts.back().empty() && parts.size() > 1) parts.pop_back();
    if (parts.size() > 4) return std::nullopt;
    std::vector<uint64_t> numbers;
    for (const std::string& part : parts) {
        const auto n = ParseIpv4Number(part);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    for (size_t i = 0; i + 1 < numbers.size(); ++i)
        if (numbers[i] > 255) return std::nullopt;
    // With k parts, the last must fit in 5-k bytes: below 2^32 when it stands alone, below 2^8
    // when there are four.
    if (numbers.back() >= (uint64_t(1) << (8 * (5 - numbers.size())))) return std::nullopt;
    uint64_t ipv4 = numbers.back();
    for (size_t i = 0; i + 1 < numbers.size(); ++i)
        ipv4 += numbers[i] << (8 * (3 - i));
    return std::to_string((ipv4 >> 24) & 255) + "." + std::to_string((ipv4 >> 16) & 255) + "." +
           std::to_string((ipv4 >> 8) & 255) + "." + std::to_string(ipv4 & 255);
}

bool IsForbiddenHost(char32_t c) {
    switch (c) {
    case 0:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
        return true;
    default:
        return false;
    }
}

// Domains also refuse control characters, "%" and DEL.
bool IsForbiddenDomain(char32_t c) {
    return IsForbiddenHost(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

// Plain ASCII labels are only lowercased. Text with non-ASCII characters, or with a label starting
// "xn--", goes through QUrl::toAce, and an empty result counts as failure.
std::optional<std::string> DomainToAscii(const std::u32string& domain) {
    bool ascii = true;
    for (const char32_t c : domain)
        ascii = ascii && c < 0x80;
    std::string lower;
    if (ascii) {
        for (const char32_t c : domain)
            lower += static_cast<char>(Lower(c));
        bool punycode = lower.rfind("xn--", 0) == 0 || lower.find(".xn--") != std::string::npos;
        if (!punycode) return lower;
    }
    const QString text = QString::fromStdU32String(domain);
    const QByteArray ace = QUrl::toAce(text);
    if (ace.isEmpty()) return std::nullopt;
    return ace.toLower().toStdString();
}

std::optional<std::string> ParseHost(const std::u32string& input, bool notSpecial) {
    if (!input.empty() && input[0] == '[') {
        if (input.back() != ']') return std::nullopt;
        const auto address = ParseIpv6(input.substr(1, input.size() - 2));
        if (!address) return std::nullopt;
        return "[" + SerializeIpv6(*address) + "]";
    }
    if (notSpecial) {
        std::string out;
        for (const char32_t c : input) {
            if (IsForbiddenHost(c)) return std::nullopt;
            AppendEncoded(out, c, EncodeSet::C0);
        }
        return out;
    }
    const std::u32string domain = DecodeUtf8(PercentDecode(EncodeUtf8(input)));
    const auto ascii = DomainToAscii(domain);
    if (!ascii || ascii->empty()) return std::nullopt;
    for (const char c : *ascii)
        if (IsForbiddenDomain(static_cast<unsigned char>(c))) return std::nullopt;
    if (EndsInNumber(*ascii)) return ParseIpv4(*ascii);
    return ascii;
}

// The parser's states. Each step reads one code point; a state that hands the same code point to
// the next state decrements p, and one that consumes an extra character increments it.
enum class State {
    SchemeStart,
    Scheme,
    NoScheme,
    SpecialRelativeOrAuthority,
    PathOrAuthority,
    Relative,
    RelativeSlash,
    SpecialAuthoritySlashes,
    SpecialAuthorityIgnoreSlashes,
    Authority,
    Host,
    Port,
    File,
    FileSlash,
    FileHost,
    PathStart,
    Path,
    OpaquePath,
    Query,
    Fragment,
};

} // namespace

bool WebUrl::IsSpecial() const {
    return IsSpecialScheme(scheme);
}

// Credentials are written only when either is non-empty, and the password only when it is
// non-empty. The port is written only when set, since parsing drops default ports.
std::string WebUrl::Serialize(bool withFragment) const {
    std::string out = scheme + ":";
    if (host) {
        out += "//";
        if (!username.empty() || !password.empty()) {
            out += username;
            if (!password.empty()) out += ":" + password;
            out += "@";
        }
        out += *host;
        if (port) out += ":" + std::to_string(*port);
    }
    if (opaquePath) {
        out += *opaquePath;
    } else {
        // Without a host, a path whose first segment is empty would start with "//" and read back
        // as a host. The "/." prefix keeps it a path, so segments empty and x give "scheme:/.//x".
        if (!host && path.size() > 1 && path[0].empty()) out += "/.";
        for (const std::string& segment : path)
            out += "/" + segment;
    }
    if (query) out += "?" + *query;
    if (withFragment && fragment) out += "#" + *fragment;
    return out;
}

// Each malformed sequence becomes one U+FFFD, so the result holds only valid code points.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Takes the length from the lead byte: 0 to 3 continuation bytes, or -1 for a byte that
        // cannot start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // The sequence must fit in the remaining bytes; a lone lead byte at the end fails.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next >> 6) == 2;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest value for each length: C0 80 decodes to 0, which is below 0x80, and is
        // rejected as overlong. Surrogates and values above 0x10FFFF fail too.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out += char32_t(0xFFFD);
            ++i;
            // Skip the continuation bytes of the broken sequence, as a decoder does.
            while (i < s.size() && (static_cast<unsigned char>(s[i]) >> 6) == 2 && extra-- > 0)
                ++i;
            continue;
        }
        out += c;
        i += size_t(extra) + 1;
    }
    return out;
}

// Surrogates and values above 0x10FFFF are written as U+FFFD; every other value takes one to four
// bytes depending on its size.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Decodes the bytes first, so malformed UTF-8 reaches the parser as U+FFFD.
std::optional<WebUrl> ParseWebUrl(std::string_view utf8, const WebUrl* base,
                                  const QueryEncoder& encoder) {
    return ParseWebUrl(DecodeUtf8(utf8), base, encoder);
}

std::optional<WebUrl> ParseWebUrl(std::u32string_view raw, const WebUrl* base,
                                  const QueryEncoder& encoder) {
    size_t from = 0, to = raw.size();
    while (from < to && raw[from] <= 0x20)
        ++from;
    while (to > from && raw[to - 1] <= 0x20)
        --to;
    std::u32string input;
    input.reserve(to - from);
    for (size_t i = from; i < to; ++i)
        if (raw[i] != '\t' && raw[i] != '\n' && raw[i] != '\r') input += raw[i];

    WebUrl url;
    State state = State::SchemeStart;
    std::u32string buffer;
    std::string segment; // the path segment being read, already percent-encoded
    // atSeen means an "@" ended credentials; insideBrackets keeps IPv6 colons from starting a
    // port; passwordSeen means the first ":" of the credentials was read.
    bool atSeen = false, insideBrackets = false, passwordSeen = false;
    const long n = long(input.size());
    auto at = [&](long i) { return i >= 0 && i < n ? input[size_t(i)] : kEof; };
    auto special = [&] { return url.IsSpecial(); };
    // A backslash ends the authority only for special schemes.
    auto endsAuthority = [&](char32_t c) {
        return c == kEof || c == '/' || c == '?' || c == '#' || (special() && c == '\\');
    };

    // p runs one past the end: the step with p == n reads kEof, so each state can finish what it
    // buffered before the check below ends the loop.
    for (long p = 0;; ++p) {
        const char32_t c = at(p);
        switch (state) {
        case State::SchemeStart:
            if (IsAlpha(c)) {
                buffer += Lower(c);
                state = State::Scheme;
            } else {
                state = State::NoScheme;
                --p;
            }
            break;
        case State::Scheme:
            if (IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.') {
                buffer += Lower(c);
            } else if (c == ':') {
                // The scheme is fixed at the colon; the next state depends on it and on the base.
                url.scheme = Ascii(buffer);
                buffer.clear();
                if (url.scheme == "file") {
                    state = State::File;
                } else if (special() && base && base->scheme == url.scheme) {
                    state = State::SpecialRelativeOrAuthority;
                } else if (special()) {
                    state = State::SpecialAuthoritySlashes;
                } else if (at(p + 1) == '/') {
                    state = State::PathOrAuthority;
                    ++p;
                } else {
                    url.opaquePath = std::string();
                    state = State::OpaquePath;
                }
            } else {
                // Not a scheme after all: parsing restarts from the first character as scheme-less
                // text, with p becoming 0 after the loop's increment.
                buffer.clear();
                url.scheme.clear();
                state = State::NoScheme;
                p = -1;
            }
            break;
        case State::NoScheme:
            // Scheme-less text needs a base, and a base with an opaque path accepts only a
            // fragment, as in "#top".
            if (!base || (base->opaquePath && c != '#')) return std::nullopt;
            if (base->opaquePath && c == '#') {
                url.scheme = base->scheme;
                url.opaquePath = base->opaquePath;
                url.query = base->query;
                url.fragment = std::string();
                state = State::Fragment;
            } else {
                state = base->scheme != "file" ? State::Relative : State::File;
                --p;
            }
            break;
        case State::SpecialRelativeOrAuthority:
            if (c == '/' && at(p + 1) == '/') {
                state = State::SpecialAuthorityIgnoreSlashes;
                ++p;
            } else {
                state = State::Relative;
                --p;
            }
            break;
        case State::PathOrAuthority:
            if (c == '/') {
                state = State::Authority;
            } else {
                state = State::Path;
                --p;
            }
            break;
        case State::Relative:
            // Starts from the base. "?q" keeps the base path and replaces the query, and "#f"
            // keeps path and query. Other text drops the last base segment and is read as a path.
            // Empty input gives the base without its fragment.
            url.scheme = base->scheme;
            if (c == '/' || (special() && c == '\\')) {
                state = State::RelativeSlash;
            } else {
                url.username = base->username;
                url.password = base->password;
                url.host = base->host;
                url.port = base->port;
                url.path = base->path;
                url.query = base->query;
                if (c == '?') {
                    url.query = std::string();
                    state = State::Query;
                } else if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                } else if (c != kEof) {
                    url.query.reset();
                    ShortenPath(url);
                    state = State::Path;
                    --p;
                }
            }
            break;
        // "//host" replaces the base's authority. A single slash keeps the base's credentials,
        // host and port and starts the path from the root.
        case State::RelativeSlash:
            if (special() && (c == '/' || c == '\\')) {
                state = State::SpecialAuthorityIgnoreSlashes;
            } else if (c == '/') {
                state = State::Authority;
            } else {
                url.username = base->username;
                url.password = base->password;
                url.host = base->host;
                url.port = base->port;
                state = State::Path;
                --p;
            }
            break;
        case State::SpecialAuthoritySlashes:
            if (c == '/' && at(p + 1) == '/') {
                state = State::SpecialAuthorityIgnoreSlashes;
                ++p;
            } else {
                state = State::SpecialAuthorityIgnoreSlashes;
                --p;
            }
            break;
        case State::SpecialAuthorityIgnoreSlashes:
            if (c != '/' && c != '\\') {
                state = State::Authority;
                --p;
            }
            break;
        case State::Authority:
            if (c == '@') {
                if (atSeen) buffer = U"%40" + buffer;
                atSeen = true;
                for (const char32_t b : buffer) {
                    if (b == ':' && !passwordSeen) {
                        passwordSeen = true;
                        continue;
                    }
                    AppendEncoded(passwordSeen ? url.password : url.username, b,
                                  EncodeSet::Userinfo);
                }
                buffer.clear();
            } else if (endsAuthority(c)) {
                if (atSeen && buffer.empty()) return std::nullopt;
                p -= long(buffer.size()) + 1;
                buffer.clear();
                state = State::Host;
            } else {
                buffer += c;
            }
            break;
        case State::Host:
            // A colon inside brackets belongs to an IPv6 address, not a port.
            if (c == ':' && !insideBrackets) {
                if (buffer.empty()) return std::nullopt;
                auto host = ParseHost(buffer, !special());
                if (!host) return std::nullopt;
                url.host = *host;
                buffer.clear();
                state = State::Port;
            } else if (endsAuthority(c)) {
                --p;
                if (special() && buffer.empty()) return std::nullopt;
                auto host = ParseHost(buffer, !special());
                if (!host) return std::nullopt;
                url.host = *host;
                buffer.clear();
                state = State::PathStart;
            } else {
                if (c == '[') insideBrackets = true;
                if (c == ']') insideBrackets = false;
                buffer += c;
            }
            break;
        case State::Port:
            if (IsDigit(c)) {
                buffer += c;
                // More than seven digits fail before the value is computed; the value check below
                // rejects anything over 65535.
                if (buffer.size() > 7) return std::nullopt;
            } else if (endsAuthority(c)) {
                if (!buffer.empty()) {
                    long port = 0;
                    for (const char32_t d : buffer)
                        port = port * 10 + long(d - '0');
                    if (port > 65535) return std::nullopt;
                    if (port == DefaultPort(url.scheme))
                        url.port.reset();
                    else
                        url.port = int(port);
                    buffer.clear();
                }
                state = State::PathStart;
                --p;
            } else {
                return std::nullopt;
            }
            break;
        // A file address always has a host, empty when none is given. With no slash and a file
        // base, the base's host, path and query are taken. Text starting with its own drive letter
        // then replaces the base path instead of being joined to it.
        case State::File:
            url.scheme = "file";
            url.host = std::string();
            if (c == '/' || c == '\\') {
                state = State::FileSlash;
            } else if (base && base->scheme == "file") {
                url.host = base->host;
                url.path = base->path;
                url.query = base->query;
                if (c == '?') {
                    url.query = std::string();
                    state = State::Query;
                } else if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                } else if (c != kEof) {
                    url.query.reset();
                    if (!StartsWithWindowsDriveLetter(input, size_t(p)))
                        ShortenPath(url);
                    else
                        url.path.clear();
                    state = State::Path;
                    --p;
                }
            } else {
                state = State::Path;
                --p;
            }
            break;
        case State::FileSlash:
            if (c == '/' || c == '\\') {
                state = State::FileHost;
            } else {
                if (base && base->scheme == "file") {
                    url.host = base->host;
                    if (!StartsWithWindowsDriveLetter(input, size_t(p)) && !base->path.empty() &&
                        base->path[0].size() == 2 &&
                        IsAlpha(static_cast<unsigned char>(base->path[0][0])) &&
                        base->path[0][1] == ':')
                        url.path.push_back(base->path[0]);
                }
                state = State::Path;
                --p;
            }
            break;
        case State::FileHost:
            if (c == kEof || c == '/' || c == '\\' || c == '?' || c == '#') {
                --p;
                if (IsWindowsDriveLetter(buffer, false)) {
                    // The buffer is kept: it becomes the first path segment.
                    for (const char32_t b : buffer)
                        AppendEncoded(segment, b, EncodeSet::Path);
                    buffer.clear();
                    state = State::Path;
                } else if (buffer.empty()) {
                    url.host = std::string();
                    state = State::PathStart;
                } else {
                    auto host = ParseHost(buffer, false);
                    if (!host) return std::nullopt;
                    url.host = *host == "localhost" ? std::string() : *host;
                    buffer.clear();
                    state = State::PathStart;
                }
            } else {
                buffer += c;
            }
            break;
        case State::PathStart:
            // Special schemes skip one leading slash or backslash; other schemes may start a query
            // or fragment right after the host.
            if (special()) {
                state = State::Path;
                if (c != '/' && c != '\\') --p;
            } else if (c == '?') {
                url.query = std::string();
                state = State::Query;
            } else if (c == '#') {
                url.fragment = std::string();
                state = State::Fragment;
            } else if (c != kEof) {
                state = State::Path;
                if (c != '/') --p;
            }
            break;
        case State::Path:
            // A segment ends at "/", "?", "#" or the end, and also at "\" for special schemes.
            // ".." removes the last segment and "." adds none; when either ends the path, an empty
            // segment is added so the result ends in "/". "/a/b/../c" gives a, c; "/a/b/.." gives
            // a and an empty segment.
            if (c == kEof || c == '/' || (special() && c == '\\') || c == '?' || c == '#') {
                const bool slash = c == '/' || (special() && c == '\\');
                // Unreserved escapes are decoded first, so "%2e" counts as a dot.
                if (special()) segment = DecodeUnreserved(segment);
                if (IsDoubleDot(segment)) {
                    ShortenPath(url);
                    if (!slash) url.path.emplace_back();
                } else if (IsSingleDot(segment) && !slash) {
                    url.path.emplace_back();
                } else if (!IsSingleDot(segment)) {
                    // "c|" as the first file segment becomes "c:".
                    if (url.scheme == "file" && url.path.empty() && segment.size() == 2 &&
                        IsAlpha(static_cast<unsigned char>(segment[0])) && segment[1] == '|')
                        segment[1] = ':';
                    url.path.push_back(segment);
                }
                segment.clear();
                if (c == '?') {
                    url.query = std::string();
                    state = State::Query;
                }
                if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                }
            } else {
                AppendEncoded(segment, c, EncodeSet::Path);
            }
            break;
        case State::OpaquePath:
            // An opaque path escapes only control and non-ASCII bytes.
            if (c == '?') {
                url.query = std::string();
                state = State::Query;
            } else if (c == '#') {
                url.fragment = std::string();
                state = State::Fragment;
            } else if (c != kEof) {
                AppendEncoded(*url.opaquePath, c, EncodeSet::C0);
            }
            break;
        case State::Query:
            // The query is buffered to its end and then turned into bytes: UTF-8, unless a special
            // non-ws scheme has an encoder. Special schemes also escape "'".
            if (c == '#' || c == kEof) {
                const bool utf8 =
                    !special() || url.scheme == "ws" || url.scheme == "wss" || !encoder;
                const std::string bytes = utf8 ? EncodeUtf8(buffer) : encoder(buffer);
                const EncodeSet set = special() ? EncodeSet::SpecialQuery : EncodeSet::Query;
                for (const char b : bytes)
                    AppendByte(*url.query, static_cast<unsigned char>(b), set);
                buffer.clear();
                if (c == '#') {
                    url.fragment = std::string();
                    state = State::Fragment;
                }
            } else {
                buffer += c;
            }
            break;
        case State::Fragment:
            // Every character after the first "#", further "#" included, goes into the fragment.
            if (c != kEof) AppendEncoded(*url.fragment, c, EncodeSet::Fragment);
            break;
        }
        if (p >= n) break;
    }
    return url;
}

std::string WithDefaultScheme(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    const std::string typed(text);
    if (text.empty() || text.front() == '/' || text.front() == '~') return typed;
    const size_t colon = text.find_first_of(":/?#");
    // The first of ":", "/", "?" or "#" decides, since only a colon can end a scheme.
    if (colon == std::string_view::npos || text[colon] != ':') return "http://" + typed;
    // A scheme is a letter followed by letters, digits, "+", "-" or ".".
    const std::string_view scheme = text.substr(0, colon);
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    bool isScheme = alpha(scheme.front());
    for (char c : scheme)
        isScheme = isScheme && (alpha(c) || digit(c) || c == '+' || c == '-' || c == '.');
    if (!isScheme) return "http://" + typed; // "127.0.0.1:8080", "[::1]:80"
    // "localhost:8080/a.html": what follows the colon is a port, so the text before it is a host.
    size_t end = colon + 1;
    while (end < text.size() && digit(text[end]))
        ++end;
    // Digits after the colon count as a port only when they end the text or are followed by "/",
    // "?" or "#". "a:" has no digits, so it stays unchanged.
    const bool port = end > colon + 1 && (end == text.size() || text[end] == '/' ||
                                          text[end] == '?' || text[end] == '#');
    return port ? "http://" + typed : typed;
}

} // namespace grabber
