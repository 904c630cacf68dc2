#pragma once
#include "grabber/WebBrowser.h"
#include "grabber/WebUrl.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace grabber {

// A refresh a page asks for (a <meta http-equiv="refresh"> or a Refresh header): after this
// many seconds the browser goes to url.
struct PageRefresh {
    double seconds = 0;
    QString url;
};

// What the crawl reads from an HTML page fetched without the browser: the same links and images
// collections the browser's document gives for it with scripts off, and the refresh the browser
// would follow.
struct HtmlPage {
    // False when the page nests its elements deeper than the browser builds them (it then
    // flattens the tree its own way): only the browser reads such a page right.
    bool parsed = true;
    DocumentSnapshot document;
    std::string encoding; // the character set the page was read in
    std::optional<PageRefresh> refresh;
};

// The most links and images one page gives, and the longest address kept: as the browser's
// document read.
inline constexpr int kMaxPageElements = 100000;
inline constexpr int kMaxPageAddressLength = 8192;
// The deepest nesting of elements the browser builds as written.
inline constexpr int kMaxPageNesting = 512;

// An upper bound of how deeply the page's elements nest, from a quick scan of its tags (end
// tags that may be left out and empty elements do not count).
int NestingEstimate(std::string_view html);

// Parses an HTML page as a browser does with scripts off (HTML5 tree building, <noscript>
// content as markup, template contents left out), in the character set the browser would pick
// from contentType and the page, and resolves every address against the page's base (the first
// <base href>, else documentUrl). refreshHeader is the response's Refresh header, if any.
HtmlPage ParseHtmlPage(std::string_view body, const QString& documentUrl,
                       std::string_view contentType, std::string_view refreshHeader = {});

// The declaration of a Refresh header or <meta http-equiv="refresh"> content, resolved against
// base: nullopt when it is malformed or names no usable address.
std::optional<PageRefresh> ParseRefresh(const QString& content, const QString& base,
                                        const QueryEncoder& encoder = {});

// What an inline style gives as the value of property ("width", "height") in the form the
// browser's style object returns it ("120px", "50%", empty when the style sets none). quirks:
// the page is in quirks mode, where unitless lengths count as pixels.
QString InlineStyleValue(const QString& style, const QString& property, bool quirks);

} // namespace grabber
