/*
 * Turns a fetched HTML response into an HtmlPage: its encoding, its links, its images with
 * declared pixel sizes, and the refresh a browser would follow. ParseHtmlPage decodes the body to
 * UTF-8 and refuses pages that NestingEstimate finds too deeply nested. It parses the rest with
 * gumbo, putting small pages in a ParseArena, then walks the tree once to gather anchors, images,
 * the first base and the refresh metas. Addresses are resolved through a Resolver only after the
 * walk. Image sizes come from width/height attributes, with InlineStyleValue as the fallback, read
 * under the document's quirks mode.
 */
#include "grabber/HtmlPage.h"

#include "grabber/Harvest.h"
#include "grabber/ParseArena.h"
#include "grabber/TextEncoding.h"

#include <QRegularExpression>
#include <cctype>
#include <cmath>
#include <gumbo.h>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace grabber {
namespace {

// Frees a tree parsed with the given options; a tree whose memory came from an arena is left
// to the arena.
struct GumboOutputDeleter {
    const GumboOptions* options;
    bool inArena;
    void operator()(GumboOutput* output) const {
        if (!inArena) gumbo_destroy_output(options, output);
    }
};

// Pages up to this size are parsed into an arena; larger ones, whose trees' discarded buffers
// would pile up there, use the heap.
constexpr size_t kArenaPageBytes = 2 * 1024 * 1024;

// These are the five HTML whitespace characters; QChar::isSpace would also take others, such as
// vertical tab or no-break space.
bool IsHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

QString StripHtmlSpaces(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && IsHtmlSpace(s[from]))
        ++from;
    while (to > from && IsHtmlSpace(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

const char* Attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* a = gumbo_get_attribute(&element.attributes, name);
    // Returns null when the attribute is absent, so callers can tell a missing attribute from an
    // empty one.
    return a ? a->value : nullptr;
}

// The document's URL resolver: its base, and the query encoding of its character set.
class Resolver {
public:
    Resolver(const QString& documentUrl, QueryEncoder encoder) : encoder_(std::move(encoder)) {
        // The document address is parsed with no base. When it fails to parse there is neither
        // fallback nor base, and relative values cannot resolve.
        fallback_ = ParseWebUrl(documentUrl.toStdString(), nullptr);
        base_ = fallback_;
    }

    // The first <base href> of the document sets the base, unless it is empty or names a data:
    // or javascript: address; one that does not parse leaves no base at all, as in the browser.
    void SetBase(const char* href) {
        const QString stripped = StripHtmlSpaces(QString::fromUtf8(href));
        if (stripped.isEmpty()) return;
        const auto url =
            ParseWebUrl(stripped.toStdU32String(), fallback_ ? &*fallback_ : nullptr, encoder_);
        if (url && (url->scheme == "data" || url->scheme == "javascript")) return;
        base_ = url;
    }

    // What an element's URL attribute reads as: the address resolved against the base, or,
    // when it does not resolve, the text itself with its spaces escaped as the browser does.
    QString Resolve(const char* value) const {
        QString stripped = StripHtmlSpaces(QString::fromUtf8(value));
        const auto url =
            ParseWebUrl(stripped.toStdU32String(), base_ ? &*base_ : nullptr, encoder_);
        // When ParseWebUrl gives nothing, only spaces are escaped, so "a b.jpg" becomes
        // "a%20b.jpg"; surrounding HTML spaces were already stripped.
        return url ? QString::fromStdString(url->Serialize())
                   : stripped.replace(u' ', QStringLiteral("%20"));
    }

    const QueryEncoder& Encoder() const { return encoder_; }
    QString BaseText() const {
        return base_ ? QString::fromStdString(base_->Serialize()) : QString();
    }

private:
    QueryEncoder encoder_;
    std::optional<WebUrl> fallback_;
    std::optional<WebUrl> base_;
};

// Gathers, in tree order, what the document collections hold. Template contents are not part
// of the document, so they are not entered.
template <typename Visit> void WalkElements(const GumboNode* root, Visit visit) {
    // Children are pushed last to first, so the first child is popped next, giving a pre-order
    // walk in document order. Node kinds other than element and document are passed over together
    // with everything beneath them.
    std::vector<const GumboNode*> stack{root};
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) continue;
        const GumboVector& children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children
                                                                        : node->v.element.children;
        if (node->type == GUMBO_NODE_ELEMENT) visit(node->v.element);
        for (unsigned i = children.length; i > 0; --i)
            stack.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
    }
}

bool IsHtml(const GumboElement& e, GumboTag tag) {
    // The namespace test keeps SVG or MathML elements with the same tag, such as an SVG <a>, out
    // of the collections.
    return e.tag == tag && e.tag_namespace == GUMBO_NAMESPACE_HTML;
}

using uchar = unsigned char;

char LowerAscii(char c) {
    // Only A-Z change, so the bytes of multi-byte UTF-8 characters pass through untouched.
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = LowerAscii(c);
    return s;
}

// A CSS number followed by a unit: the number and the unit, lower-cased.
struct CssLength {
    double value = 0;
    QString unit;
};

std::optional<CssLength> ParseCssLength(const QString& text) {
    // Examples: "120PX" gives 120 with unit "px", "1e3px" gives 1000 px and ".5em" gives 0.5 em.
    // Neither "px" alone nor "12 px" matches.
    static const QRegularExpression number(
        QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)([a-zA-Z%]*)$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString digits = m.captured(1);
    // "5." is no CSS number.
    if (digits.endsWith(u'.')) return std::nullopt;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return CssLength{value, m.captured(2).toLower()};
}

// A number as the browser's style object writes it: at most six significant digits.
QString CssNumber(double value) {
    // Default notation with precision 6: 120 gives "120", 0.5 gives "0.5" and 1234567 gives
    // "1.23457e+06".
    std::ostringstream out;
    out.precision(6);
    out << value;
    return QString::fromStdString(out.str());
}

// The value a width or height declaration gives, or nullopt when the declaration is invalid.
std::optional<QString> SizeDeclaration(const QString& value, bool quirks) {
    const QString v = value.trimmed().toLower();
    static const QStringList keywords = {"auto",
                                         "min-content",
                                         "max-content",
                                         "fit-content",
                                         "-webkit-fill-available",
                                         "-webkit-min-content",
                                         "-webkit-max-content",
                                         "-webkit-fit-content",
                                         "initial",
                                         "inherit",
                                         "unset",
                                         "revert"};
    // Keywords are returned as written; they never declare a pixel count.
    if (keywords.contains(v)) return v;
    if (v.startsWith(QStringLiteral("calc(")) || v.startsWith(QStringLiteral("-webkit-calc(")))
        return v; // never a plain pixel count
    // Examples: "120" gives "120px" only in quirks mode, "0" gives "0px" in any mode, "50%" stays
    // "50%" and "2EM" gives "2em". Both "-5px" and "12furlong" are invalid.
    const auto length = ParseCssLength(v);
    if (!length || length->value < 0) return std::nullopt;
    static const QStringList units = {"em",   "ex",  "ch",  "rem", "vw",  "vh", "vmin",
                                      "vmax", "cm",  "mm",  "q",   "in",  "pt", "pc",
                                      "%",    "cqw", "cqh", "cqi", "cqb", "vi", "vb"};
    if (length->unit == QStringLiteral("px")) return CssNumber(length->value) + "px";
    if (length->unit.isEmpty()) {
        if (length->value == 0 || quirks) return CssNumber(length->value) + "px";
        return std::nullopt;
    }
    if (units.contains(length->unit)) return CssNumber(length->value) + length->unit;
    return std::nullopt;
}

std::vector<std::pair<QString, QString>> Declarations(QString style) {
    static const QRegularExpression comments(QStringLiteral("/\\*.*?(\\*/|$)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // An unclosed comment is removed up to the end of the text.
    style.remove(comments);
    std::vector<std::pair<QString, QString>> out;
    QString current;
    QChar quote;
    // Semicolons inside quotes or parentheses, as in url(a;b), do not end a declaration.
    int depth = 0;
    auto finish = [&] {
        const qsizetype colon = current.indexOf(u':');
        // Text with no colon, or with nothing before it, is dropped. The name is trimmed; the
        // value is kept as written for the !important test.
        if (colon > 0) out.emplace_back(current.left(colon).trimmed(), current.mid(colon + 1));
        current.clear();
    };
    for (const QChar c : style) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth > 0) {
            --depth;
        } else if (c == u';' && depth == 0) {
            finish();
            continue;
        }
        current += c;
    }
    finish();
    return out;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The position of the ">" that ends the tag whose attributes start at p, quotes respected.
size_t TagEnd(std::string_view s, size_t p) {
    // Example: in alt=it's>, the apostrophe follows no "=", so the ">" still ends the tag. Returns
    // npos when no unquoted ">" follows.
    char quote = 0;
    for (; p < s.size(); ++p) {
        const char c = s[p];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // Only a quote that starts an attribute value opens a quoted run.
            if (p > 0 && s[p - 1] == '=') quote = c;
        } else if (c == '>') {
            return p;
        }
    }
    return std::string_view::npos;
}

size_t FindIgnoreCase(std::string_view s, std::string_view what, size_t from) {
    // what must already be lower case, because only the text is folded.
    for (size_t i = from; i + what.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && LowerAscii(s[i + k]) == what[k])
            ++k;
        if (k == what.size()) return i;
    }
    return std::string_view::npos;
}

} // namespace

// Estimates the deepest element nesting from the raw text before any tree is built, so
// ParseHtmlPage can refuse pages whose parse would be costly. Comments and the contents of
// raw-text elements are skipped. Empty elements, optional-end elements and self-closed tags are
// not counted, and an end tag lowers the depth but never below 0. Example:
// "<div><div></div><p><span>" gives 2, since p is not counted. An unterminated comment, tag or
// raw-text element, or a <plaintext> start, ends the scan with the deepest depth reached so far.
int NestingEstimate(std::string_view s) {
    static const std::set<std::string> uncounted = {
        // empty elements
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
        "source", "track", "wbr", "keygen", "basefont", "bgsound", "frame", "image", "isindex",
        // elements whose end tag may be left out
        "html", "head", "body", "p", "li", "dt", "dd", "rt", "rp", "rb", "rtc", "optgroup",
        "option", "colgroup", "caption", "thead", "tbody", "tfoot", "tr", "td", "th"};
    static const std::set<std::string> rawText = {"script", "style",  "textarea", "title",
                                                  "xmp",    "iframe", "noembed",  "noframes"};
    int depth = 0, deepest = 0;
    size_t i = 0;
    while ((i = s.find('<', i)) != std::string_view::npos) {
        if (s.substr(i, 4) == "<!--") {
            const size_t end = s.find("-->", i + 4);
            if (end == std::string_view::npos) break;
            i = end + 3;
            continue;
        }
        const bool closing = i + 1 < s.size() && s[i + 1] == '/';
        size_t p = i + (closing ? 2 : 1);
        // A "<" not followed by a letter, as in "a < b" or "<!DOCTYPE", is passed over one
        // character at a time.
        if (p >= s.size() || !IsAsciiLetter(s[p])) {
            ++i;
            continue;
        }
        std::string name;
        while (p < s.size() && s[p] != '>' && s[p] != '/' && !std::isspace(uchar(s[p])))
            name += LowerAscii(s[p++]);
        const size_t end = TagEnd(s, p);
        if (end == std::string_view::npos) break;
        i = end + 1;
        if (name == "plaintext" && !closing) break;
        if (!closing && rawText.count(name)) {
            // Scanning resumes at the element's end tag, which then lowers the depth that the
            // start tag raised.
            const size_t close = FindIgnoreCase(s, "</" + name, i);
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        // s[end - 1] is the character before ">", so a self-closed "<div/>" is not counted.
        if (uncounted.count(name) || s[end - 1] == '/') continue;
        if (closing)
            depth = std::max(depth - 1, 0);
        else
            deepest = std::max(deepest, ++depth);
    }
    return deepest;
}

// Gives the value of a property's declarations in an inline style. The last valid one wins, unless
// an earlier one is !important; only a later !important replaces that. Example:
// "width:10px!important; width:20px" gives "10px", and "width:10px; width:abc" gives "10px"
// because invalid values are skipped. The result is empty when no declaration is valid, and
// property must be lower case.
QString InlineStyleValue(const QString& style, const QString& property, bool quirks) {
    static const QRegularExpression important(QStringLiteral("!\\s*important\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString result;
    bool resultImportant = false;
    for (auto [name, value] : Declarations(style)) {
        if (name.toLower() != property) continue;
        const QRegularExpressionMatch m = important.match(value);
        const bool isImportant = m.hasMatch();
        if (isImportant) value.truncate(m.capturedStart());
        const auto parsed = SizeDeclaration(value, quirks);
        if (!parsed) continue;
        if (resultImportant && !isImportant) continue;
        result = *parsed;
        resultImportant = isImportant;
    }
    return result;
}

std::optional<PageRefresh> ParseRefresh(const QString& content, const QString& base,
                                        const QueryEncoder& encoder) {
    const qsizetype len = content.size();
    qsizetype pos = 0;
    auto isSpace = [](QChar c) { return c.isSpace(); };
    auto skipSpace = [&](qsizetype& p) {
        while (p < len && isSpace(content[p]))
            ++p;
    };
    // The first token, which ends at a space, comma or semicolon, is the delay: "5;
    // url='next.html'" gives 5 seconds and the text next.html.
    skipSpace(pos);
    while (pos < len && content[pos] != u',' && content[pos] != u';' && !isSpace(content[pos]))
        ++pos;
    PageRefresh refresh;
    bool ok = false;
    QString urlText;
    if (pos == len) {
        // The whole content is the delay, so the page refreshes to the base itself.
        refresh.seconds = content.trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
    } else {
        refresh.seconds = content.left(pos).trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        skipSpace(pos);
        if (pos < len && (content[pos] == u',' || content[pos] == u';')) ++pos;
        skipSpace(pos);
        qsizetype start = pos;
        // "url" is taken as a prefix only when "=" follows it. Otherwise the text from pos is the
        // address, so "0; urlx.html" refreshes to "urlx.html".
        if (content.mid(start, 3).compare(QStringLiteral("url"), Qt::CaseInsensitive) == 0) {
            start += 3;
            skipSpace(start);
            if (start < len && content[start] == u'=') {
                ++start;
                skipSpace(start);
            } else {
                start = pos;
            }
        }
        qsizetype end = len;
        if (start < len && (content[start] == u'"' || content[start] == u'\'')) {
            const QChar quote = content[start++];
            // The address ends at the last matching quote. With no quote after the opening one it
            // runs to the end, so "'a.html" gives a.html.
            while (end > start) {
                --end;
                if (content[end] == quote) break;
            }
            if (end == start) end = len;
        }
        urlText = content.mid(start, end - start).trimmed();
    }
    if (refresh.seconds < 0 || !std::isfinite(refresh.seconds)) return std::nullopt;
    const auto baseUrl = ParseWebUrl(base.toStdString(), nullptr);
    if (urlText.isEmpty()) {
        // With no address and a base that does not parse, there is nothing to load.
        if (!baseUrl) return std::nullopt;
        refresh.url = QString::fromStdString(baseUrl->Serialize());
        return refresh;
    }
    const auto url = ParseWebUrl(urlText.toStdU32String(), baseUrl ? &*baseUrl : nullptr, encoder);
    // Only a web address is loaded: a refresh to any other (javascript:, file:, data:) is no
    // refresh, and the page shows as it is.
    if (!url || (url->scheme != "http" && url->scheme != "https")) return std::nullopt;
    refresh.url = QString::fromStdString(url->Serialize());
    return refresh;
}

HtmlPage ParseHtmlPage(std::string_view body, const QString& documentUrl,
                       std::string_view contentType, std::string_view refreshHeader) {
    HtmlPage page;
    page.encoding = SniffEncoding(body, contentType);
    std::string utf8;
    // Only a leading UTF-8 byte order mark is removed here. Other encodings go through DecodeText
    // and come back as UTF-8.
    if (page.encoding == "utf-8") {
        utf8 =
            body.substr(0, 3) == "\xEF\xBB\xBF" ? std::string(body.substr(3)) : std::string(body);
    } else {
        utf8 = EncodeUtf8(DecodeText(body, page.encoding));
    }
    if (NestingEstimate(utf8) > kMaxPageNesting) {
        // A refused page has its encoding set but no links, images or refresh.
        page.parsed = false;
        return page;
    }
    // Parse errors are not recorded: the record copies the open elements at each error, which
    // would cost time and memory with the square of the nesting.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    ParseArena arena;
    // arena is declared before output, so the tree's deleter runs while the arena still exists.
    // options likewise outlives gumbo_destroy_output in the heap case.
    const bool inArena = utf8.size() <= kArenaPageBytes;
    if (inArena) {
        options.allocator = &ParseArena::AllocateFor;
        options.deallocator = &ParseArena::FreeFor;
        options.userdata = &arena;
    }
    const std::unique_ptr<GumboOutput, GumboOutputDeleter> output(
        gumbo_parse_with_options(&options, utf8.data(), utf8.size()),
        GumboOutputDeleter{&options, inArena});
    // Quirks mode lets unitless style sizes count as pixels in SizeDeclaration.
    const bool quirks = output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;

    Resolver resolver(documentUrl, QueryEncoderFor(page.encoding));
    // The refresh the browser follows: the header's first, then each <meta> in turn; a later
    // one replaces an earlier one unless that one is sooner.
    auto offerRefresh = [&](const QString& content) {
        const auto refresh = ParseRefresh(content, resolver.BaseText(), resolver.Encoder());
        // Example: a header "10;url=a" followed by a meta "5;url=b" gives b after 5 s. A later
        // meta "5;url=c" would replace it, while one of "20" would not.
        if (refresh && (!page.refresh || refresh->seconds <= page.refresh->seconds))
            page.refresh = refresh;
    };
    // Elements are only collected during the walk and read after it, so the first <base> counts
    // for every link, image and refresh, even those placed before it.
    std::vector<const GumboElement*> links, images, metas;
    bool baseSet = false;
    WalkElements(output->document, [&](const GumboElement& e) {
        if (IsHtml(e, GUMBO_TAG_A) || IsHtml(e, GUMBO_TAG_AREA)) {
            // An anchor or area counts as a link whenever it has an href, even an empty one.
            if (Attribute(e, "href")) links.push_back(&e);
        } else if (IsHtml(e, GUMBO_TAG_IMG)) {
            images.push_back(&e);
        } else if (IsHtml(e, GUMBO_TAG_BASE)) {
            if (const char* href = Attribute(e, "href"); href && !baseSet) {
                baseSet = true;
                resolver.SetBase(href);
            }
        } else if (IsHtml(e, GUMBO_TAG_META)) {
            const char* equiv = Attribute(e, "http-equiv");
            // http-equiv matches "refresh" in any letter case. A meta without content is not
            // offered.
            if (equiv && Lower(equiv) == "refresh" && Attribute(e, "content")) metas.push_back(&e);
        }
    });
    if (!refreshHeader.empty()) offerRefresh(QString::fromUtf8(refreshHeader));
    for (const GumboElement* meta : metas)
        offerRefresh(QString::fromUtf8(Attribute(*meta, "content")));

    // The cap applies before overlong addresses are dropped, so fewer than kMaxPageElements links
    // may remain.
    const size_t linkCount = std::min<size_t>(links.size(), kMaxPageElements);
    for (size_t i = 0; i < linkCount; ++i) {
        const QString href = resolver.Resolve(Attribute(*links[i], "href"));
        if (href.size() <= kMaxPageAddressLength) page.document.links.append(href);
    }
    const size_t imageCount = std::min<size_t>(images.size(), kMaxPageElements);
    for (size_t i = 0; i < imageCount; ++i) {
        const GumboElement& e = *images[i];
        const char* src = Attribute(e, "src");
        // An image without src is still listed, with an empty address and its declared sizes.
        const QString href = src ? resolver.Resolve(src) : QString();
        if (href.size() > kMaxPageAddressLength) continue;
        const char* width = Attribute(e, "width");
        const char* height = Attribute(e, "height");
        // An absent attribute reads as empty, which DeclaredPixels and InlineStyleValue treat as
        // no declaration.
        const QString style = QString::fromUtf8(Attribute(e, "style"));
        page.document.images.append(
            {href,
             DeclaredPixels(QString::fromUtf8(width),
                            InlineStyleValue(style, QStringLiteral("width"), quirks)),
             DeclaredPixels(QString::fromUtf8(height),
                            InlineStyleValue(style, QStringLiteral("height"), quirks))});
    }
    return page;
}

} // namespace grabber
