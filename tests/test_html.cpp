// --html: the texts on their way into a page.
#include "app/PlainText.h"
#include "app/html/WebText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using platform::TextEncoding;

TEST(WebText, DecodesAsTheSummarysTextForm) {
    // The summary's text form decodes with Qt; the page's writer without. They must agree.
    const std::pair<std::string, TextEncoding> cases[] = {
        {"Plain ASCII, 3-2", TextEncoding::Windows1252},
        {"Caf\xE9 \x80 \x85 \x9F \xFF", TextEncoding::Windows1252},
        {"undefined \x81 \x8D \x8F \x90 \x9D", TextEncoding::Windows1252},
        {"controls \x01\t\x1B[31m\x7F and a line end\n", TextEncoding::Windows1252},
        {"Zo\xC3\xAB, \xE2\x82\xAC, \xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"cut short \xC3 and \xE2\x82", TextEncoding::Utf8},
        {"C1 \xC2\x85 and \xE2\x80\xA8", TextEncoding::Utf8},
    };
    for (const auto& [bytes, encoding] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(html::webText(bytes, encoding), printable(bytes, encoding));
    }
    // A text of the program's own making is read by its own bytes.
    EXPECT_EQ(html::webText("Zo\xC3\xAB"), "Zo\xC3\xAB");
    EXPECT_EQ(html::webText("Zo\xEB"), "Zo\xC3\xAB");
}

TEST(WebText, NoTextEndsTheDataElementOrReadsAsMarkup) {
    const std::string cases[] = {
        "</script><script>alert(1)</script>",
        "<!-- <script>",
        "]]> & &amp; &lt;",
        "line\xE2\x80\xA8separator\xE2\x80\xA9paragraph",
        "quote \" backslash \\ tab \t nul",
        std::string("nul \0 byte", 10),
        "</SCRIPT >",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string json;
        html::appendScriptJsonString(json, text);
        for (const std::string forbidden : {"<", ">", "&", "\xE2\x80\xA8", "\xE2\x80\xA9"})
            EXPECT_EQ(json.find(forbidden), std::string::npos) << json;
        // And the text reads back as it was.
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString("[" + json + "]"));
        ASSERT_TRUE(doc.isArray()) << json;
        EXPECT_EQ(doc.array().at(0).toString().toStdString(), text);
    }
    EXPECT_EQ(html::htmlEscaped("<a href=\"x\" title='y'>&</a>"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;&lt;/a&gt;");
}

TEST(WebText, TemplatesAreFilledInOnePass) {
    const std::pair<std::string, std::string> cases[] = {
        {"<p>@A@</p>", "<p>@B@</p>"}, // a value that names a placeholder stays as it is
        {"@A@@B@", "@B@b"},           // side by side
        {"mail a@b.c and @A@", "mail a@b.c and @B@"}, // a lone "@" is no placeholder
        {"@UNKNOWN@ @A@", "@UNKNOWN@ @B@"},
        {"no placeholder", "no placeholder"},
    };
    for (const auto& [text, filled] : cases)
        EXPECT_EQ(html::fillTemplate(text, {{"A", "@B@"}, {"B", "b"}}), filled) << text;
}

} // namespace
