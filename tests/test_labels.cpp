#include "TestSupport.h"

#include "platform/Controls.h"
#include "text/LineStore.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <gtest/gtest.h>

using platform::DrawnText;
using platform::Label;

namespace {

struct Labels : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
};

// Every line lies within the label, and no line's text is wider than the label.
void expectInsideTheBox(const Label& label, const DrawnText& drawn) {
    const QFontMetrics metrics(drawn.font);
    for (const auto& line : drawn.lines) {
        EXPECT_TRUE(label.rect().contains(line.box))
            << label.objectName().toStdString() << ": " << line.text.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(line.text), label.width()) << line.text.toStdString();
    }
}

QString joined(const DrawnText& drawn) {
    QStringList parts;
    for (const auto& line : drawn.lines)
        parts << line.text;
    return parts.join(' ');
}

TEST_F(Labels, NamesAndHeaderFieldsThatDoNotFitEndInAnEllipsis) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    TForm2& f2 = prog.f2();
    for (Label* label : {f.Label1, f.Label2, f.Label12, f.Label13, f2.label(1), f2.label(2)}) {
        SCOPED_TRACE(label->window()->objectName().toStdString() + "." +
                     label->objectName().toStdString());
        const std::string longName = "WOLVERHAMPTON WANDERERS F";
        label->setCaption(longName);
        DrawnText drawn = label->drawnText();
        ASSERT_EQ(drawn.lines.size(), 1u);
        const QString shown = drawn.lines[0].text;
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(QString::fromStdString(longName).startsWith(shown.chopped(1)));
        expectInsideTheBox(*label, drawn);
        EXPECT_EQ(label->caption(), longName); // the caption itself stays as it was
        EXPECT_TRUE(label->toolTip().contains("WOLVERHAMPTON WANDERERS F"));

        label->setCaption("HAW");
        drawn = label->drawnText();
        ASSERT_EQ(drawn.lines.size(), 1u);
        EXPECT_EQ(drawn.lines[0].text, "HAW");
        EXPECT_TRUE(label->toolTip().isEmpty());
    }
}

// The statistics window's team names take a smaller size of their font before an ellipsis.
TEST_F(Labels, StatisticsNamesShrinkBeforeTheyEndInAnEllipsis) {
    support::TestProgram prog(dictionary);
    for (int n : {1, 2}) {
        Label* label = prog.f2().label(n);
        SCOPED_TRACE(label->objectName().toStdString());
        const int full = label->font().pixelSize();
        // A name a little too wide for the full size; one that fits; one too long for any.
        label->setCaption("Aldwicke Rovers");
        ASSERT_GT(QFontMetrics(label->font()).horizontalAdvance("Aldwicke Rovers"), label->width());
        DrawnText drawn = label->drawnText();
        ASSERT_EQ(drawn.lines.size(), 1u);
        EXPECT_EQ(drawn.lines[0].text, "Aldwicke Rovers");
        EXPECT_LT(drawn.font.pixelSize(), full);
        EXPECT_GE(drawn.font.pixelSize(), full * 4 / 5);
        EXPECT_EQ(drawn.font.family(), label->font().family());
        expectInsideTheBox(*label, drawn);
        EXPECT_TRUE(label->toolTip().isEmpty());

        label->setCaption("HAW");
        EXPECT_EQ(label->drawnText().font.pixelSize(), full);

        label->setCaption("WOLVERHAMPTON WANDERERS FOOTBALL CLUB");
        drawn = label->drawnText();
        EXPECT_TRUE(drawn.lines[0].text.endsWith(QChar(0x2026)));
        EXPECT_EQ(drawn.font.pixelSize(), (full * 4 + 2) / 5);
        expectInsideTheBox(*label, drawn);
        EXPECT_TRUE(label->toolTip().contains("WOLVERHAMPTON WANDERERS FOOTBALL CLUB"));
    }
}

TEST_F(Labels, TheCommentaryNeverPaintsOutsideItsBox) {
    support::TestProgram prog(dictionary);
    Label& commentary = *prog.f1().Label4;
    const int fullSize = commentary.font().pixelSize();
    const QString fourLines = "Min. 63 :(HAW) A long ball from the back finds the striker on the "
                              "edge of the area, he turns his marker, shoots low across the "
                              "keeper and it creeps in off the far post after a deflection "
                              "from the defender on the line, what a goal that is!";
    // Drawn as the label once drew it, that text ran to a fourth line below the box.
    ASSERT_GT(QFontMetrics(commentary.font())
                  .boundingRect(QRect(0, 0, commentary.width(), 1000), Qt::TextWordWrap, fourLines)
                  .height(),
              commentary.height());

    struct Case {
        const char* name;
        QString text;
        bool smaller;
        bool ellipsis;
    };
    const Case cases[] = {
        {"one line", "Min. 12 :(HAW) Kick off.", false, false},
        {"three lines", fourLines.left(150), false, false},
        {"four lines at full size", fourLines, true, false},
        {"far too long", fourLines + " " + fourLines + " " + fourLines, true, true},
        {"one word wider than the box", QString(120, 'W'), true, false},
        {"one word longer than the box", QString(300, 'W'), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commentary.setCaption(c.text.toStdString());
        const DrawnText drawn = commentary.drawnText();
        ASSERT_FALSE(drawn.lines.empty());
        expectInsideTheBox(commentary, drawn);
        EXPECT_EQ(drawn.font.pixelSize() < fullSize, c.smaller) << drawn.font.pixelSize();
        EXPECT_EQ(drawn.lines.back().text.endsWith(QChar(0x2026)), c.ellipsis);
        if (!c.ellipsis) { // every word is shown
            EXPECT_EQ(joined(drawn).simplified().remove(' '), c.text.simplified().remove(' '));
        }
        // Centred, each line on its own.
        for (const auto& line : drawn.lines)
            EXPECT_TRUE(line.flags & Qt::AlignHCenter);
    }
}

QStringList entriesOf(const DrawnText& drawn) {
    QStringList shown;
    for (const auto& line : drawn.lines)
        shown << line.text;
    return shown;
}

void wheel(Label& label, int notches) {
    const QPointF at(10, 10);
    QWheelEvent event(at, label.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&label, &event);
}

QImage rendered(Label& label) {
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The bounds of what is drawn within an area of the label.
QRect inkWithin(Label& label, const QRect& area) {
    const QImage image = rendered(label);
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Opaque pixels in the label's top-right corner, where the marker for earlier entries goes.
int cornerPixels(Label& label) {
    const QImage image = rendered(label);
    int count = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = label.width() - 14; x < label.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

TEST_F(Labels, EventListsShowTheNewestEntriesAndLoseNone) {
    support::TestProgram prog(dictionary);
    for (Label* list : {prog.f1().Label5, prog.f1().Label6}) {
        SCOPED_TRACE(list->objectName().toStdString());
        std::string caption;
        QStringList all;
        for (int i = 1; i <= 20; ++i) {
            const std::string entry =
                "B_Away" + std::to_string(10 + i) + " (" + std::to_string(3 * i) + ")";
            caption += entry + "\n";
            all << QString::fromStdString(entry);
        }
        list->setCaption(caption);
        EXPECT_EQ(list->caption(), caption);

        DrawnText drawn = list->drawnText();
        const auto shown = static_cast<qsizetype>(drawn.lines.size());
        const int top = drawn.lines.at(0).box.top();
        ASSERT_GT(shown, 3);
        ASSERT_LT(shown, 20);
        EXPECT_EQ(entriesOf(drawn), all.mid(20 - shown)); // the newest, in order
        EXPECT_TRUE(drawn.earlierAbove);
        EXPECT_FALSE(drawn.laterBelow);
        expectInsideTheBox(*list, drawn);
        EXPECT_GT(cornerPixels(*list), 4);
        for (const QString& entry : all)
            EXPECT_TRUE(list->toolTip().contains(entry)) << entry.toStdString();

        wheel(*list, 2); // up: two entries further back
        drawn = list->drawnText();
        EXPECT_EQ(entriesOf(drawn), all.mid(18 - shown, shown));
        EXPECT_TRUE(drawn.earlierAbove);
        EXPECT_TRUE(drawn.laterBelow);
        wheel(*list, 50); // as far as the first entry, no further
        drawn = list->drawnText();
        EXPECT_EQ(entriesOf(drawn), all.mid(0, shown));
        EXPECT_FALSE(drawn.earlierAbove);
        wheel(*list, -1);
        EXPECT_EQ(entriesOf(list->drawnText()), all.mid(1, shown));

        // A new entry brings the list back to its end.
        list->setCaption(caption + "A_Home05 (88)\n");
        drawn = list->drawnText();
        EXPECT_EQ(drawn.lines.back().text, "A_Home05 (88)");
        EXPECT_FALSE(drawn.laterBelow);

        list->setCaption("A_Home05 (12)\nA_Home07 (40)\n");
        drawn = list->drawnText();
        EXPECT_EQ(entriesOf(drawn), QStringList({"A_Home05 (12)", "A_Home07 (40)"}));
        EXPECT_EQ(drawn.lines[0].box.top(), top); // a short list starts at the top
        EXPECT_FALSE(drawn.earlierAbove);
        EXPECT_EQ(cornerPixels(*list), 0);
        wheel(*list, 1); // nothing to scroll
        EXPECT_EQ(entriesOf(list->drawnText()), QStringList({"A_Home05 (12)", "A_Home07 (40)"}));

        list->setCaption("");
        EXPECT_TRUE(list->drawnText().lines.empty());
        EXPECT_TRUE(list->toolTip().isEmpty());
    }
}

// The names of an entry as drawn, each either whole or a beginning of the entry's own name
// ending in "…", with the minute whole; false where a name is neither.
bool shortenedFrom(const QString& shown, const QString& entry) {
    const qsizetype cut = entry.lastIndexOf(" (");
    const QString minute = entry.mid(cut);
    if (!shown.endsWith(minute))
        return false;
    const QStringList names = entry.left(cut).split("->");
    const QStringList drawn = shown.left(shown.size() - minute.size()).split("->");
    if (names.size() != drawn.size())
        return false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& d = drawn[i];
        if (d != names[i] && !(d.endsWith(QChar(0x2026)) && d.size() > 2 &&
                               names[i].startsWith(d.left(d.size() - 1))))
            return false;
    }
    return true;
}

// An entry too wide for its list shrinks first, down to the floor; only then are its names
// shortened, never its minute; the tooltip holds it whole.
TEST_F(Labels, AnEntryTooWideShrinksThenShortensItsNamesAndKeepsItsMinute) {
    support::TestProgram prog(dictionary);
    Label& list = *prog.f1().Label5;
    const QFont full = list.font();
    const int room = list.width() - 4; // the entries' inset
    auto widthAt = [](const QString& text, const QFont& font, int pixels) {
        QFont f = font;
        f.setPixelSize(pixels);
        return QFontMetrics(f).horizontalAdvance(text);
    };
    // The simulator's longest names, twelve characters after the initial.
    QStringList entries = {"T_Eze (27)", "O_Abcdefghijkl->C_Klmnopqrstuv (53)",
                           "O_Abcdefghijkl (90)", "W_Mmmmmmmmmmmm->W_Mmmmmmmmmmmm (45+2)",
                           "C_Whelan->W_Ibe (53)"};
    // And one that fits only at a smaller size, found by lengthening a name.
    for (QString name = "K_Lindq"; name.size() < 30; name += "v") {
        const QString entry = name + "->B_Hollis (72)";
        if (widthAt(entry, full, full.pixelSize()) > room) {
            ASSERT_LE(widthAt(entry, full, platform::ListFloorPixels), room)
                << "no entry fits smaller";
            entries << entry;
            break;
        }
    }
    ASSERT_EQ(entries.size(), 6);
    for (const QString& entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        list.setCaption(entry.toStdString() + "\n");
        const DrawnText drawn = list.drawnText();
        ASSERT_EQ(drawn.lines.size(), 1u);
        const platform::DrawnLine& line = drawn.lines[0];
        const QFont& font = drawn.fontOf(line);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line.text), room) << line.text.toStdString();
        EXPECT_GE(font.pixelSize(), platform::ListFloorPixels);
        EXPECT_TRUE(list.rect().contains(line.box));
        EXPECT_TRUE(shortenedFrom(line.text, entry)) << line.text.toStdString();
        if (widthAt(entry, full, full.pixelSize()) <= room) {
            EXPECT_EQ(line.text, entry);
            EXPECT_EQ(font.pixelSize(), full.pixelSize()) << "an entry that fits keeps its size";
        } else if (widthAt(entry, full, platform::ListFloorPixels) <= room) {
            EXPECT_EQ(line.text, entry) << "shortened where a smaller size would do";
            EXPECT_LT(font.pixelSize(), full.pixelSize());
        } else {
            EXPECT_NE(line.text, entry);
            EXPECT_EQ(font.pixelSize(), platform::ListFloorPixels) << "shortened before shrunk";
        }
        const QString tip = QTextDocumentFragment::fromHtml(list.toolTip()).toPlainText();
        EXPECT_TRUE(tip.contains(entry)) << tip.toStdString();
    }
    // Among entries that fit, an entry too wide stands in its own size; the line pitch stays.
    list.setCaption("T_Eze (27)\nO_Abcdefghijkl->C_Klmnopqrstuv (53)\nC_Whelan (61)\n");
    const DrawnText drawn = list.drawnText();
    ASSERT_EQ(drawn.lines.size(), 3u);
    EXPECT_EQ(drawn.fontOf(drawn.lines[0]).pixelSize(), full.pixelSize());
    EXPECT_EQ(drawn.fontOf(drawn.lines[1]).pixelSize(), platform::ListFloorPixels);
    EXPECT_EQ(drawn.fontOf(drawn.lines[2]).pixelSize(), full.pixelSize());
    EXPECT_EQ(drawn.lines[2].box.top() - drawn.lines[1].box.top(),
              drawn.lines[1].box.top() - drawn.lines[0].box.top());
    EXPECT_TRUE(drawn.lines[1].text.endsWith(" (53)"));
}

TEST_F(Labels, OnlyListsTakeTheWheel) {
    support::TestProgram prog(dictionary);
    Label& commentary = *prog.f1().Label4;
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setAccepted(true);
    QApplication::sendEvent(&commentary, &event);
    EXPECT_FALSE(event.isAccepted()); // it goes on to the window below
}

struct EncodingCase {
    const char* name;
    std::string team;   // the home team's bytes in the report
    std::string footer; // the footer line's bytes
    const char* shown;  // UTF-8 of what the window shows
};

TEST_F(Labels, AReportIsShownAsUtf8OrWindows1252AsAWholeWhileItsBytesStay) {
    const EncodingCase cases[] = {
        {"UTF-8", "Atl\xC3\xA9tico", "Venue: Estadio", "Atlético"},
        {"Windows-1252", "Atl\xE9tico", "Venue: Estadio", "Atlético"},
        {"UTF-8 but for one byte elsewhere", "Atl\xC3\xA9tico", "Venue: Caf\xE9", "AtlÃ©tico"},
        {"ASCII", "Hawks", "Venue: Estadio", "Hawks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TestProgram prog(dictionary);
        support::TestReport layout;
        layout.homeTeam = c.team;
        layout.footer = c.footer;
        prog.open(dir.write("report.txt", support::buildReport(layout)));
        const Label& name = *prog.f1().Label1;
        EXPECT_EQ(name.caption(), c.team); // matching and columns see the bytes
        EXPECT_EQ(name.displayText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(name.accessibleDescription(), QString::fromUtf8(c.shown));
        EXPECT_EQ(name.drawnText().lines.at(0).text, QString::fromUtf8(c.shown));
        prog.f2().FormActivate(); // the statistics window shows the name the same way
        EXPECT_EQ(prog.f2().label(1)->caption(), c.team);
        EXPECT_EQ(prog.f2().label(1)->displayText(), QString::fromUtf8(c.shown));
    }
}

TEST_F(Labels, ACaptionWithoutAFileIsWindows1252) {
    support::TestProgram prog(dictionary);
    EXPECT_EQ(prog.f1().Label10->displayText(), QString::fromStdString(CreditLine));
    text::LineStore store;
    store.loadFromText("Atl\xC3\xA9tico\r\n");
    Label label(nullptr, "Probe", QRect(0, 0, 200, 20), true);
    label.setCaption("M\xC3\xBC");
    EXPECT_EQ(label.displayText(), QString::fromUtf8("MÃ¼"));
    label.setTextSource(&store);
    EXPECT_EQ(label.displayText(), QString::fromUtf8("Mü"));
}

// Each header field and each team name of the statistics window reaches as far as its
// neighbour on the right, and elides only what does not fit there.
TEST_F(Labels, HeaderFieldsAndTeamNamesTakeTheRoomUpToTheirNeighbour) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    TForm2& f2 = prog.f2();
    constexpr int AwayBarEnd = 279; // where the away team's bar ends in the statistics skin
    const struct {
        Label* label;
        int neighbour; // the left edge of what stands to its right
        std::vector<const char*> whole;
    } cases[] = {
        {f.Label12, f.Label13->x(), {"21 Sep 2024", "4-3-3 Attacking", "4-4-2 Normal"}},
        {f.Label13, f.Label11->x(), {"21 Sep 2024", "4-3-3 Attacking", "4-4-2 Normal"}},
        {f2.label(1), f2.label(3)->x(), {}},
        {f2.label(2), AwayBarEnd, {}},
    };
    for (const auto& c : cases) {
        Label& label = *c.label;
        SCOPED_TRACE(label.window()->objectName().toStdString() + "." +
                     label.objectName().toStdString());
        EXPECT_LT(label.geometry().right(), c.neighbour);
        EXPECT_LE(c.neighbour - label.geometry().right() - 1, 6) << "room left unused";
        // The longest beginning of a long name that the room up to the neighbour holds.
        const QFontMetrics metrics(label.font());
        const QString name = "Quarrington Athletic and Harbourside United Football Club";
        QString fits;
        for (qsizetype n = 1; n <= name.size(); ++n)
            if (metrics.horizontalAdvance(name.left(n).trimmed()) <= label.width())
                fits = name.left(n).trimmed();
        std::vector<std::string> whole(c.whole.begin(), c.whole.end());
        whole.push_back(fits.toStdString());
        for (const std::string& caption : whole) {
            label.setCaption(caption);
            const DrawnText drawn = label.drawnText();
            ASSERT_EQ(drawn.lines.size(), 1u);
            EXPECT_EQ(drawn.lines[0].text.toStdString(), caption);
            EXPECT_TRUE(label.toolTip().isEmpty()) << caption;
        }
        label.setCaption(name.toStdString());
        const QString shown = label.drawnText().lines.at(0).text;
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_GT(shown.size(), fits.size() / 2) << shown.toStdString();
    }

    // The first screen of the bundled derby shows both header fields whole.
    prog.open(std::string(CORVANE_SAMPLES) + "/01-derby-decided-in-play.txt");
    for (Label* field : {f.Label12, f.Label13}) {
        ASSERT_FALSE(field->caption().empty());
        EXPECT_EQ(field->drawnText().lines.at(0).text, field->displayText());
    }
}

TEST_F(Labels, ListsKeepClearOfTheirBoxsBorderAndShowMarkersLargeEnoughToSee) {
    support::TestProgram prog(dictionary);
    for (Label* list : {prog.f1().Label5, prog.f1().Label6}) {
        SCOPED_TRACE(list->objectName().toStdString());
        std::string caption;
        for (int i = 1; i <= 30; ++i)
            caption += "B_Aw (" + std::to_string(i) + ")\n";
        list->setCaption(caption);
        DrawnText drawn = list->drawnText();
        ASSERT_GT(drawn.lines.size(), 3u);
        EXPECT_GE(drawn.lines.front().box.top(), 3);
        EXPECT_LE(drawn.lines.back().box.bottom(), list->height() - 1 - 3);
        for (const auto& line : drawn.lines)
            EXPECT_GE(line.box.left(), 3) << line.text.toStdString();
        // The text itself, as drawn, stands clear of the top and left border.
        const QRect text = inkWithin(*list, QRect(0, 0, list->width() / 2, list->height()));
        EXPECT_GE(text.top(), 4);
        EXPECT_GE(text.left(), 4);

        // Scrolled back half way: markers above and below, each at least 8 by 6 pixels.
        wheel(*list, 10);
        drawn = list->drawnText();
        ASSERT_TRUE(drawn.earlierAbove);
        ASSERT_TRUE(drawn.laterBelow);
        const int half = list->height() / 2;
        const QRect markers(list->width() - 16, 0, 16, list->height());
        for (const QRect& marker : {inkWithin(*list, markers & QRect(0, 0, 1000, half)),
                                    inkWithin(*list, markers & QRect(0, half, 1000, 1000))}) {
            EXPECT_GE(marker.width(), 8) << marker.x() << "," << marker.y();
            EXPECT_GE(marker.height(), 6) << marker.x() << "," << marker.y();
            EXPECT_GE(marker.top(), 2);
            EXPECT_LE(marker.bottom(), list->height() - 1 - 2);
        }
    }
}

// A centred number is centred by its digits: the blank that pads a one-digit minute to two
// columns is kept in the caption and not drawn.
TEST_F(Labels, CentredNumbersAreCentredByWhatTheyShow) {
    support::TestProgram prog(dictionary);
    const struct {
        Label* label;
        const char* caption;
        const char* drawn;
    } cases[] = {
        {prog.f1().Label9, " 1", "1"},    {prog.f1().Label9, " 7", "7"},
        {prog.f1().Label9, "17", "17"},   {prog.f1().Label9, "90", "90"},
        {prog.f1().Label7, "3", "3"},     {prog.f2().label(5), " 6", "6"},
        {prog.f2().label(9), " 2 ", "2"},
    };
    for (const auto& c : cases) {
        Label& label = *c.label;
        SCOPED_TRACE(label.objectName().toStdString() + " \"" + c.caption + "\"");
        label.setCaption(c.caption);
        EXPECT_EQ(label.caption(), c.caption);
        const DrawnText drawn = label.drawnText();
        ASSERT_EQ(drawn.lines.size(), 1u);
        EXPECT_EQ(drawn.lines[0].text.toStdString(), c.drawn);
        EXPECT_TRUE(drawn.lines[0].flags & Qt::AlignHCenter);
        // The digits' ink sits in the middle of the box, give or take a glyph's own margins.
        const QRect ink = inkWithin(label, label.rect());
        ASSERT_FALSE(ink.isEmpty());
        const double offset = (ink.left() + ink.right() + 1) / 2.0 - label.width() / 2.0;
        EXPECT_LE(std::abs(offset), 1.5) << "ink from " << ink.left() << " to " << ink.right();
    }
}

} // namespace
