#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grabber {

// A web address split as a web browser splits it (the URL Standard's record), so that the links
// and pictures of a page read without the browser resolve to exactly the addresses the browser
// gives: tabs and newlines dropped, "\" read as "/" in web addresses, dot segments removed,
// hosts lower-cased and IDNA-encoded, IPv4 numbers normalised, default ports dropped, and every
// character outside the allowed sets percent-encoded as UTF-8.
struct WebUrl {
    std::string scheme; // lower case, without ":"
    std::string username;
    std::string password;
    std::optional<std::string> host;       // serialised ("[::1]" for IPv6)
    std::optional<int> port;               // absent for the scheme's default port
    std::vector<std::string> path;         // segments of a hierarchical path
    std::optional<std::string> opaquePath; // "javascript:..." and other non-hierarchical ones
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    bool IsSpecial() const;
    // The address as text (ASCII only).
    std::string Serialize(bool withFragment = true) const;
};

// Encodes the code points of a query in the page's character set, bytes out. Characters the
// set cannot hold become "&#N;", escaped ("%26%23N%3B") as a browser writes them. Null: UTF-8.
using QueryEncoder = std::function<std::string(std::u32string_view)>;

// Parses input (UTF-32 code points) against base, which may be null for an absolute address.
// Returns nullopt when the text is no valid address.
std::optional<WebUrl> ParseWebUrl(std::u32string_view input, const WebUrl* base,
                                  const QueryEncoder& encoder = {});

// The same for UTF-8 text.
std::optional<WebUrl> ParseWebUrl(std::string_view utf8, const WebUrl* base,
                                  const QueryEncoder& encoder = {});

// Typed text as a browser's address bar takes it, surrounding white space removed: text that
// names no scheme gets "http://" in front ("127.0.0.1:8080/a.html", "localhost:8080",
// "www.site.com/x", "[::1]/x"); text with a scheme ("https://...", "mailto:x"), a local path
// ("/..." or "~...") and empty text are returned as they are.
std::string WithDefaultScheme(std::string_view text);

// UTF-8 to code points, a replacement character for each malformed sequence.
std::u32string DecodeUtf8(std::string_view utf8);
// Code points to UTF-8.
std::string EncodeUtf8(std::u32string_view text);

} // namespace grabber
