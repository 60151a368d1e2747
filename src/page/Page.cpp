/*
 * Builds whole HTML pages as strings by filling templates: a match's page, a round's index and the
 * web app's page, along with the picture file that match pages can share. Each page carries a
 * Content-Security-Policy naming its inline script and style sheet by SHA-256, so the text hashed
 * and the text filled in must be the same bytes, or the browser refuses to run or apply them. The
 * match's page and the web app fill one template, PageHtml, leaving empty the parts that belong to
 * the other. Results go back to the caller as text; no file is written here.
 */
#include "page/Page.h"

#include "page/PageArt.h"
#include "page/PageData.h"
#include "page/PageTemplates.h"
#include "page/Sha256.h"
#include "page/WebText.h"

#include "Version.h"

#include <algorithm>
#include <cctype>

namespace html {

namespace {

/// The bytes of a SHA-256 written in hex.
std::string fromHex(std::string_view hex) {
    // Takes digits in lower case: 'a' gives 10 and 'f' gives 15. The pair "a7" becomes 10 * 16 + 7
    // = 167, one byte.
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string bytes;
    // The bound adds to i instead of subtracting from the unsigned size, which would wrap round
    // for an empty string. An odd last digit is left out.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return bytes;
}

/// The page's style sheet, its masks filled in.
const std::string& pageStyle() {
    // Filled on the first call and kept, so the policies and the pages work from the same text.
    static const std::string style = fillTemplate(
        templates::PageStyle, {{"MAIN_MASK", art::MainMask}, {"STATS_MASK", art::StatsMask}});
    return style;
}

/// A style-src that allows this style sheet alone.
std::string styleSource(std::string_view style) {
    // The policy wants base64 of the digest's raw bytes, and the browser hashes the element's text
    // exactly, white space included.
    return "style-src 'sha256-" + base64(sha256(style)) + "'";
}

} // namespace

std::string matchPagePolicy(Art artwork) {
    // The script's hash comes ready made in hex, so it is turned back into bytes before base64. It
    // has to belong to the PageScript that matchPage fills in. base-uri and form-action do not
    // fall back on default-src, so they are named on their own.
    return "default-src 'none'; script-src 'sha256-" +
           base64(fromHex(templates::PageScriptSha256)) + "'; " + styleSource(pageStyle()) +
           (artwork == Art::Shared ? "; img-src data: 'self'" : "; img-src data:") +
           "; base-uri 'none'; form-action 'none'";
}

std::string sharedArtFile() {
    const auto n = [](int value) { return std::to_string(value); };
    // Each window's picture with a view of its own, the main window's above the statistics'.
    const auto picture = [&n](const char* id, int top, int width, int height, const char* url) {
        return "<view id=\"" + std::string(id) + "\" viewBox=\"0 " + n(top) + " " + n(width) + " " +
               n(height) + "\" preserveAspectRatio=\"none\"/>\n<image x=\"0\" y=\"" + n(top) +
               "\" width=\"" + n(width) + "\" height=\"" + n(height) +
               "\" preserveAspectRatio=\"none\" href=\"" + url + "\"/>\n";
    };
    const std::string width = n(std::max(art::MainWidth, art::StatsWidth));
    // The pictures are stacked: with heights of 300 and 200, the statistics' view would start at y
    // 300 and the whole be 500 high. The width is the wider picture's, so neither is cut off.
    const std::string height = n(art::MainHeight + art::StatsHeight);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height + "\">\n" +
           picture("main", 0, art::MainWidth, art::MainHeight, art::MainPicture) +
           picture("stats", art::MainHeight, art::StatsWidth, art::StatsHeight, art::StatsPicture) +
           "</svg>\n";
}

std::string indexPagePolicy() {
    return "default-src 'none'; script-src 'sha256-" + base64(sha256(templates::IndexScript)) +
           "'; " + styleSource(templates::IndexStyle) +
           "; img-src data:; base-uri 'none'; form-action 'none'";
}

std::string webAppPolicy(std::string_view script) {
    // The style sheet is joined here just as webAppPage joins it; a change to one without the
    // other breaks the hash.
    return "default-src 'none'; script-src 'sha256-" + base64(sha256(script)) +
           "' 'wasm-unsafe-eval'; worker-src data:; " +
           styleSource(pageStyle() + std::string(templates::AppStyle)) +
           "; img-src data:; base-uri 'none'; form-action 'none'";
}

std::optional<std::string> webAppPage(const WebEngine& engine) {
    // The page's script: the player, the round's player, then what opens the reports and drives
    // them. The engine's worker runs the engine's script and what puts it to work, kept in the
    // page as text for the page's script to start the worker from.
    const std::string script = std::string(templates::PageScript) + "\n" +
                               std::string(templates::RoundPlayerScript) + "\n" +
                               std::string(templates::AppScript);
    // The newline keeps a line comment at the end of the engine's script from swallowing the start
    // of the next.
    const std::string workerScript = engine.script + "\n" + std::string(templates::AppEngineScript);
    // Lowered copies, as HTML matches tag names in any case: "</SCRIPT" ends the element too. The
    // texts written to the page keep their case.
    for (std::string lower : {script, workerScript}) {
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // "<!--" counts as well, since after it a "<script" can make the parser pass over the real
        // end tag. The WebAssembly needs no such check: base64 has no '<'.
        if (lower.find("</script") != std::string::npos || lower.find("<!--") != std::string::npos)
            return std::nullopt;
    }
    const std::string style = pageStyle() + std::string(templates::AppStyle);
    const std::string wasm = "<script type=\"application/wasm\" id=\"engine-wasm\">" +
                             base64(engine.wasm) + "</script>\n" +
                             "<script type=\"text/plain\" id=\"engine-script\">" + workerScript +
                             "</script>\n";
    // DATA stays empty because the reports are opened later, in the browser.
    return fillTemplate(templates::PageHtml, {{"CSP", webAppPolicy(script)},
                                              {"VERSION", CORVANE_VERSION},
                                              {"TITLE", "Corvane"},
                                              {"STYLE", style},
                                              {"BODY", " class=\"app\""},
                                              {"OPENER", templates::AppHtml},
                                              {"MAIN_PICTURE", art::MainPicture},
                                              {"STATS_PICTURE", art::StatsPicture},
                                              {"CREDIT", "Replayed by Corvane " CORVANE_VERSION},
                                              {"DATA", ""},
                                              {"ENGINE", wasm},
                                              {"SCRIPT", script}});
}

std::string matchPage(const Recording& r, bool round, Art artwork) {
    const std::string& style = pageStyle();
    // Each name between the Unicode isolates, so that one written right to left (or holding a
    // direction mark) keeps its direction to itself.
    const std::string title = htmlEscaped(isolated(webText(r.board.homeName, r.encoding)) + " v " +
                                          isolated(webText(r.board.awayName, r.encoding)));
    const std::string data = pageData(r, round);
    const std::string policy = matchPagePolicy(artwork);
    const bool shared = artwork == Art::Shared;
    // The fragment picks the view of that id in the shared file. Such an address needs the 'self'
    // that the policy adds for the same `artwork`.
    const std::string mainPicture = shared ? ArtFileName + std::string("#main") : art::MainPicture;
    const std::string statsPicture =
        shared ? ArtFileName + std::string("#stats") : art::StatsPicture;
    return fillTemplate(templates::PageHtml, {{"CSP", policy},
                                              {"VERSION", CORVANE_VERSION},
                                              {"TITLE", title},
                                              {"STYLE", style},
                                              {"MAIN_PICTURE", mainPicture},
                                              {"STATS_PICTURE", statsPicture},
                                              {"CREDIT", "Replayed by Corvane " CORVANE_VERSION},
                                              {"DATA", data},
                                              {"BODY", ""},
                                              {"OPENER", ""},
                                              {"ENGINE", ""},
                                              {"SCRIPT", templates::PageScript}});
}

std::string indexPage(const std::vector<IndexEntry>& entries, bool roundPage) {
    std::string rows;
    // Rows keep the order of `entries`, failed reports among them, and arrive already escaped.
    for (const IndexEntry& e : entries)
        rows += indexRowHtml(e) + "\n";
    const std::string policy = indexPagePolicy();
    const std::string round =
        roundPage ? "<p class=\"round\"><a href=\"play-the-round.html\">Play the round</a>: "
                    "every match at once, on one clock.</p>\n"
                  : "";
    return fillTemplate(templates::IndexHtml, {{"CSP", policy},
                                               {"VERSION", CORVANE_VERSION},
                                               {"STYLE", templates::IndexStyle},
                                               {"ROUND", round},
                                               {"ROWS", rows},
                                               {"SCRIPT", templates::IndexScript}});
}

} // namespace html
