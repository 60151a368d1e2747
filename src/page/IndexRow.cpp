#include "page/IndexRow.h"

#include "frontend/Json.h"
#include "page/PageData.h"
#include "page/WebText.h"

#include <filesystem>

namespace html {

namespace {

std::string score(const std::optional<std::pair<std::string, std::string>>& s,
                  text::TextEncoding encoding) {
    if (!s)
        return "";
    return webText(s->first, encoding) + "\u2013" + webText(s->second, encoding);
}

} // namespace

IndexEntry indexEntry(const Recording& r, std::optional<std::string> page) {
    IndexEntry e;
    e.file = r.file;
    e.page = std::move(page);
    if (r.opened) {
        e.home = r.board.homeName;
        e.away = r.board.awayName;
    }
    e.scoreOfPlay = r.scoreOfPlay;
    e.shootout = r.shootout;
    e.error = r.error;
    e.encoding = r.encoding;
    e.finalLine = finalLineOf(r);
    return e;
}

std::string nodeHtml(const Node& node) {
    if (node.tag.empty())
        return htmlEscaped(node.text);
    std::string out = "<" + node.tag;
    for (const auto& [name, value] : node.attributes)
        out += " " + name + "=\"" + htmlEscaped(value) + "\"";
    out += ">";
    if (node.tag == "br")
        return out;
    for (const Node& child : node.children)
        out += nodeHtml(child);
    return out + "</" + node.tag + ">";
}

namespace {

void writeNode(JsonWriter& json, const Node& node) {
    if (node.tag.empty()) {
        json.utf8(node.text);
        return;
    }
    json.beginArray().utf8(node.tag).beginObject();
    for (const auto& [name, value] : node.attributes)
        json.key(name).utf8(value);
    json.endObject();
    for (const Node& child : node.children)
        writeNode(json, child);
    json.endArray();
}

Node textNode(std::string text) {
    return Node{{}, {}, {}, std::move(text)};
}

Node element(std::string tag, std::vector<std::pair<std::string, std::string>> attributes,
             std::vector<Node> children = {}) {
    return Node{std::move(tag), std::move(attributes), std::move(children), {}};
}

} // namespace

std::string nodeJson(const Node& node) {
    JsonWriter json(JsonWriter::Style::ForScript);
    writeNode(json, node);
    return json.text();
}

Node indexRow(const IndexEntry& e, RowLink link) {
    // The report's name alone, in its error too: a page that is posted tells nothing of the
    // folders it came from.
    const std::string name = std::filesystem::path(e.file).filename().string();
    Node file = element("td", {}, {element("bdi", {{"class", "file"}}, {textNode(webText(name))})});
    if (!e.page || e.error) {
        const std::string error = withFileName(e.error.value_or(""), e.file);
        return element("tr", {{"class", "failed"}},
                       {std::move(file), element("td", {{"colspan", "3"}},
                                                 {element("pre", {{"class", "error"}},
                                                          {textNode(webText(error))})})});
    }
    std::vector<Node> teams = {element("bdi", {}, {textNode(webText(e.home, e.encoding))}),
                               textNode(" v "),
                               element("bdi", {}, {textNode(webText(e.away, e.encoding))})};
    Node match =
        element("td", {},
                {link == RowLink::Page ? element("a", {{"href", *e.page}}, std::move(teams))
                                       : element("button", {{"type", "button"}, {"class", "link"}},
                                                 std::move(teams))});
    if (!e.finalLine.empty()) {
        match.children.push_back(element("br", {}));
        match.children.push_back(element("span", {{"class", "final"}}, {textNode(e.finalLine)}));
    }
    const auto scoreCell = [&e](const auto& s) {
        return element("td", {{"class", "score"}}, {textNode(score(s, e.encoding))});
    };
    return element(
        "tr", {},
        {std::move(match), scoreCell(e.scoreOfPlay), scoreCell(e.shootout), std::move(file)});
}

} // namespace html
