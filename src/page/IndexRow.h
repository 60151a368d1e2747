#pragma once
// A report's row in a round's index, drawn once: the index page writes it as HTML, the web
// app's engine hands it to the page's script as JSON to build.

#include "page/Recorder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace html {

/// A match as a round's index lists it.
struct IndexEntry {
    std::string file;                // the report, as given
    std::optional<std::string> page; // the page's file name beside the index; none when it failed
    std::string home, away;          // the team names shown, as the report holds them
    std::optional<std::pair<std::string, std::string>> scoreOfPlay, shootout;
    std::optional<std::string> error;
    text::TextEncoding encoding = text::TextEncoding::Windows1252;
    std::string finalLine; // UTF-8, empty when the match did not end
};
IndexEntry indexEntry(const Recording& recording, std::optional<std::string> page);

/// A piece of a page: an element with its attributes and children, or, with no tag, a text
/// (UTF-8).
struct Node {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Node> children;
    std::string text;
};
/// The node as HTML, its texts and attribute values escaped ("br" has no end tag).
std::string nodeHtml(const Node& node);
/// The node as JSON for a page's script to build: a text is a string, an element
/// [tag, {attribute: value, ...}, child, ...]; fit for a <script> element.
std::string nodeJson(const Node& node);

/// How a row of an index leads to its match: a link to the match's page beside the index, or
/// a button that the web app's script plays the match at.
enum class RowLink { Page, Button };
/// A report's row in a round's index: its teams (leading to its match), how it ended, the
/// score of play, the shoot-out's score and its file name; or its file name and its error.
/// The index page and the web app's list both show it.
Node indexRow(const IndexEntry& entry, RowLink link = RowLink::Page);

} // namespace html
