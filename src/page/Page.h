#pragma once

#include "page/IndexRow.h"
#include "page/Recorder.h"

#include <optional>
#include <string>
#include <vector>

namespace html {

/// Where a page's artwork is: inside it, or in the artwork file its folder shares.
enum class Art { Inside, Shared };

/// The artwork file the pages of a folder share with --shared-art.
inline constexpr const char* ArtFileName = "corvane-art.svg";
/// Its text: both windows' pictures, each a view of its own (#main, #stats).
std::string sharedArtFile();

/// The Content-Security-Policy of a match's page: nothing from outside, the page's own script
/// and style sheet by their hashes, pictures from data: URLs only, or also from the page's
/// own folder when it shares its artwork.
std::string matchPagePolicy(Art art = Art::Inside);
/// The same for a round's index: its own script, which shows the results when asked.
std::string indexPagePolicy();

/// The web app's engine as emscripten builds it: its script and its WebAssembly.
struct WebEngine {
    std::string script;
    std::string wasm;
};

/// The web app's page: one self-contained HTML file that opens reports in the browser and
/// replays them with `engine`, the page's player and artwork inside. Its policy allows its
/// one script by its hash and, for the engine, WebAssembly ('wasm-unsafe-eval') and a worker
/// from a data: URL, which the page's script makes of the engine's script the page holds as
/// text; nothing from outside. None when the engine's script could end its script element.
std::optional<std::string> webAppPage(const WebEngine& engine);
/// Its Content-Security-Policy, for a script of this text.
std::string webAppPolicy(std::string_view script);

/// A match's page: one self-contained HTML file that replays the recording in a browser.
/// `round`: the page lies beside an index.html of its round, which it links to.
std::string matchPage(const Recording& recording, bool round, Art art = Art::Inside);

/// The index of a round: every match with its teams and scores, linked to its page, and
/// every report that failed with its error; `roundPage`: a link to the page that plays the
/// round at once, beside it.
std::string indexPage(const std::vector<IndexEntry>& entries, bool roundPage = false);

} // namespace html
