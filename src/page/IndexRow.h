#pragma once
// A report's row in a round's index, drawn once: the index page writes it as HTML, the web
// app's engine hands it to the page's script as JSON to build.

#include "page/Recorder.h"

#include <optional>
#include <string>

namespace html {

/// A match as a round's index lists it: its outcome, and its page.
struct IndexEntry : frontend::Outcome {
    std::optional<std::string> page; // the page's file name beside the index; none when it failed
};
IndexEntry indexEntry(const Recording& recording, std::optional<std::string> page);

/// A report's row in a round's index: its teams (leading to its match), how it ended, the
/// score of play, the shoot-out's score and its file name; or its file name and its error.
/// How it ended and the scores are elements of the class "result" with the attribute
/// `hidden`, which the page's script takes away once the reader asks for the results.
/// As HTML for the index page, its match a link to its page.
std::string indexRowHtml(const IndexEntry& entry);
/// The same row for the web app's list, its match a button that the app's script plays the
/// match at: JSON for the script to build, a text a string and an element
/// [tag, {attribute: value, ...}, child, ...]; fit for a <script> element.
std::string indexRowJson(const IndexEntry& entry);

} // namespace html
