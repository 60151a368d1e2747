#include "page/IndexRow.h"

#include "frontend/Json.h"
#include "page/PageData.h"
#include "page/WebText.h"

#include <filesystem>
#include <initializer_list>

namespace html {

namespace {

/// A score as the index shows it, in its one form.
std::string score(const std::optional<frontend::Score>& s, text::TextEncoding encoding) {
    return frontend::scoreText(
        s, [encoding](std::string_view bytes) { return webText(bytes, encoding); });
}

} // namespace

IndexEntry indexEntry(const Recording& r, std::optional<std::string> page) {
    IndexEntry e;
    static_cast<frontend::Outcome&>(e) = r;
    e.page = std::move(page);
    return e;
}

namespace {

using Attributes = std::initializer_list<std::pair<const char*, std::string_view>>;

/// Where a row is drawn: its elements opened and closed in order, its texts between them.
class Drawing {
public:
    virtual ~Drawing() = default;
    virtual void open(const char* tag, Attributes attributes) = 0;
    virtual void text(std::string_view utf8) = 0;
    virtual void close(const char* tag) = 0;
    /// An element that holds a text alone.
    void element(const char* tag, Attributes attributes, std::string_view utf8) {
        open(tag, attributes);
        text(utf8);
        close(tag);
    }
};

/// HTML, its texts and attribute values escaped.
class HtmlDrawing final : public Drawing {
public:
    void open(const char* tag, Attributes attributes) override {
        out += "<" + std::string(tag);
        for (const auto& [name, value] : attributes)
            out += " " + std::string(name) + "=\"" + htmlEscaped(value) + "\"";
        out += ">";
    }
    void text(std::string_view utf8) override { out += htmlEscaped(utf8); }
    void close(const char* tag) override {
        if (std::string_view(tag) != "br") // an element without an end tag
            out += "</" + std::string(tag) + ">";
    }
    std::string out;
};

/// A tree in JSON: a text is a string, an element [tag, {attribute: value, ...}, child, ...].
class JsonDrawing final : public Drawing {
public:
    void open(const char* tag, Attributes attributes) override {
        json.beginArray().utf8(tag).beginObject();
        for (const auto& [name, value] : attributes)
            json.key(name).utf8(value);
        json.endObject();
    }
    void text(std::string_view utf8) override { json.utf8(utf8); }
    void close(const char*) override { json.endArray(); }
    JsonWriter json{JsonWriter::Style::ForScript};
};

/// The row: its match a link to its page, or a button (`links` false).
void drawRow(const IndexEntry& e, bool links, Drawing& d) {
    // The report's name alone, in its error too: a page that is posted tells nothing of the
    // folders it came from.
    const std::string name = std::filesystem::path(e.file).filename().string();
    const auto file = [&d, &name] {
        d.open("td", {});
        d.element("bdi", {{"class", "file"}}, webText(name));
        d.close("td");
    };
    if (!e.page || e.error) {
        d.open("tr", {{"class", "failed"}});
        file();
        d.open("td", {{"colspan", "3"}});
        d.element("pre", {{"class", "error"}}, webText(withFileName(e.error.value_or(""), e.file)));
        d.close("td");
        d.close("tr");
        return;
    }
    d.open("tr", {});
    d.open("td", {});
    if (links)
        d.open("a", {{"href", *e.page}});
    else
        d.open("button", {{"type", "button"}, {"class", "link"}});
    d.element("bdi", {}, webText(e.home.name, e.encoding));
    d.text(" v ");
    d.element("bdi", {}, webText(e.away.name, e.encoding));
    d.close(links ? "a" : "button");
    // How it ended and its scores stand hidden until the reader asks for the results (or has
    // watched the match): the list tells nothing ahead of the replay.
    const std::string finalLine = finalLineOf(e);
    if (!finalLine.empty()) {
        d.open("span", {{"class", "result"}, {"hidden", ""}});
        d.open("br", {});
        d.close("br");
        d.element("span", {{"class", "final"}}, finalLine);
        d.close("span");
    }
    d.close("td");
    for (const std::string& shown :
         {score(e.scoreOfPlay(), e.encoding), score(e.shootout(), e.encoding)}) {
        d.open("td", {{"class", "score"}});
        if (!shown.empty())
            d.element("span", {{"class", "result"}, {"hidden", ""}}, shown);
        d.close("td");
    }
    file();
    d.close("tr");
}

} // namespace

std::string indexRowHtml(const IndexEntry& entry) {
    HtmlDrawing html;
    drawRow(entry, true, html);
    return html.out;
}

std::string indexRowJson(const IndexEntry& entry) {
    JsonDrawing json;
    drawRow(entry, false, json);
    return json.json.text();
}

} // namespace html
