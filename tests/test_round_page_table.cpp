// --html with a league table: where the round's page finds the table, what its data carries
// (the table as the round opened, then only where a frame changes it), a table file that
// cannot be read, and the page without a table as it was.

#include "PageSupport.h"
#include "TestSupport.h"

#include "frontend/CommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const char* const TableBefore =
    "Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n"
    "-----------------------------------------------------------------\n"
    "1    MBU                     3    2   0   1     5    3    2     6\n"
    "2    SGA                     3    1   2   0     4    3    1     5\n"
    "3    NGR                     3    1   1   1     3    3    0     4\n"
    "4    ASH                     3    1   1   1     2    2    0     4\n"
    "5    Oldfield                3    0   0   3     1    4   -3     0\n";

// A line of the table as its data has it: "place|move|team|P|GD|Pts|score", " live" after it
// for a team whose match is under way.
std::string lineOf(const QJsonValue& line) {
    const QJsonArray cells = line.toArray();
    QStringList texts;
    for (int i = 0; i < 7; ++i)
        texts << cells[i].toString();
    return texts.join('|').toStdString() + (cells[7].toBool() ? " live" : "");
}

std::vector<std::string> linesOf(const QJsonValue& lines) {
    std::vector<std::string> out;
    for (const QJsonValue& line : lines.toArray())
        out.push_back(lineOf(line));
    return out;
}

struct RoundPageTableTest : testing::Test {
    support::TempDir dir;
    bool folders = std::filesystem::create_directories(dir.path("round")) &&
                   std::filesystem::create_directories(dir.path("league"));
    std::string derby = dir.write(
        "round/01 derby.txt", support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt"));
    std::string cupTie = dir.write("round/02 cup tie.txt",
                                   support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt"));

    // --html over the round's folder as round/*.txt gives it (the table among the reports
    // where there is one), with `extra` arguments.
    support::ProgramRun write(const QStringList& extra = {}) {
        QStringList files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("round")))
            files << QString::fromStdString(entry.path().string());
        files.sort();
        QStringList args = QStringList{"--html"} + files;
        args << extra << "-o" << QString::fromStdString(dir.path("pages"));
        return support::runCorvane(args);
    }
    QJsonObject data() const {
        return support::roundPageData(support::readFile(dir.path("pages/play-the-round.html")));
    }
};

TEST_F(RoundPageTableTest, TheRoundsTableIsFoundOrGivenAndNeverAMatchOfTheRound) {
    const std::string newTable =
        std::string(TableBefore).replace(std::string(TableBefore).find("Oldfield"), 8, "Westward");
    const struct {
        const char* what;
        std::optional<std::string> folderTable; // round/table.txt
        std::optional<std::string> given;       // --table league/...
        int status;
        std::vector<std::string> lines; // the table as the round opens; none: no table
    } cases[] = {
        {"the folder's table.txt",
         TableBefore,
         std::nullopt,
         0,
         {"1||MBU|3|+2|6|", "2||SGA|3|+1|5|", "3||NGR|3|0|4|", "4||ASH|3|0|4|",
          "5||Oldfield|3|-3|0|"}},
        {"--table, over the folder's",
         TableBefore,
         newTable,
         0,
         {"1||MBU|3|+2|6|", "2||SGA|3|+1|5|", "3||NGR|3|0|4|", "4||ASH|3|0|4|",
          "5||Westward|3|-3|0|"}},
        // A league's first round: no table yet, its teams all new.
        {"--table that does not exist yet",
         std::nullopt,
         "",
         0,
         {"1|new|ASH|0|0|0|", "2|new|MBU|0|0|0|", "3|new|NGR|0|0|0|", "4|new|SGA|0|0|0|"}},
        {"none", std::nullopt, std::nullopt, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path("pages"));
        std::filesystem::remove(dir.path("round/table.txt"));
        std::filesystem::remove(dir.path("league/table.txt"));
        if (c.folderTable)
            dir.write("round/table.txt", *c.folderTable);
        QStringList extra;
        if (c.given) {
            if (!c.given->empty())
                dir.write("league/table.txt", *c.given);
            extra << "--table" << QString::fromStdString(dir.path("league/table.txt"));
        }
        const support::ProgramRun run = write(extra);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, "");
        const QJsonObject round = data();
        const QJsonArray rows = round["rows"].toArray();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].toObject()["file"].toString().toStdString(), "01 derby.txt");
        EXPECT_EQ(rows[1].toObject()["file"].toString().toStdString(), "02 cup tie.txt");
        const std::string index = support::readFile(dir.path("pages/index.html"));
        EXPECT_EQ(index.find("table.txt"), std::string::npos) << "the table listed as a match";
        EXPECT_FALSE(std::filesystem::exists(dir.path("pages/table.html")));
        if (c.lines.empty()) {
            // The page's data as it was before there were tables.
            EXPECT_FALSE(round.contains("table"));
            for (const QJsonValue& frame : round["frames"].toArray())
                EXPECT_FALSE(frame.toObject().contains("table"));
            continue;
        }
        EXPECT_EQ(linesOf(round["table"].toObject()["lines"]), c.lines);
    }
}

// The table comes again only in a frame that changes it: at kick-off, at each goal, at the
// end of each match; never as it already stands.
TEST_F(RoundPageTableTest, AFrameCarriesTheTableOnlyWhereItChanges) {
    dir.write("round/table.txt", TableBefore);
    ASSERT_EQ(write().status, 0);
    const QJsonObject round = data();
    std::vector<std::string> shown = linesOf(round["table"].toObject()["lines"]);
    struct Change {
        std::string clock;
        std::vector<std::string> lines;
    };
    std::vector<Change> changes;
    for (const QJsonValue& value : round["frames"].toArray()) {
        const QJsonObject frame = value.toObject();
        if (!frame.contains("table"))
            continue;
        const std::vector<std::string> lines = linesOf(frame["table"]);
        EXPECT_NE(lines, shown) << "the table again as it stood, at "
                                << frame["clock"].toString().toStdString();
        shown = lines;
        changes.push_back({frame["clock"].toString().toStdString(), lines});
    }
    // Kick-off, the derby's five goals, the cup tie's two, and the end of play, which both
    // matches reach at the same step, the shoot-out to come.
    ASSERT_EQ(changes.size(), 1u + 5 + 2 + 1);
    EXPECT_EQ(changes.front().clock, "0'");
    EXPECT_EQ(changes.back().clock, "pens");
    EXPECT_EQ(changes.front().lines,
              (std::vector<std::string>{"1||MBU|4|+2|7|0\u20130 live",
                                        "2||SGA|4|+1|6|0\u20130 live", "3||NGR|4|0|5|0\u20130 live",
                                        "4||ASH|4|0|5|0\u20130 live", "5||Oldfield|3|-3|0|"}));
    // Over: the derby won 3-2, the cup tie drawn in play (its shoot-out counts not).
    EXPECT_EQ(changes.back().lines,
              (std::vector<std::string>{"1||MBU|4|+2|7|1\u20131", "2|\u25B2|NGR|4|+1|7|3\u20132",
                                        "3|\u25BC|SGA|4|0|5|2\u20133", "4||ASH|4|0|5|1\u20131",
                                        "5||Oldfield|3|-3|0|"}));
}

// A table file that cannot be read: the pages are written, the round's page tells why (the
// file by its name alone, as the index names a report), the error goes to standard error and
// the status is 1.
TEST_F(RoundPageTableTest, ATableThatCannotBeReadIsToldAndThePagesAreWritten) {
    dir.write("round/table.txt", std::string(TableBefore) + "6    <b>Westfield</b>  3  0  x\n");
    const support::ProgramRun run = write();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("corvane: " + dir.path("round/table.txt") + ", line 8: "),
              std::string::npos)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    const QJsonObject round = data();
    ASSERT_EQ(round["rows"].toArray().size(), 2);
    const QJsonObject table = round["table"].toObject();
    EXPECT_FALSE(table.contains("lines"));
    EXPECT_EQ(table["error"].toString().toStdString().rfind("table.txt, line 8: ", 0), 0u)
        << table["error"].toString().toStdString();
    for (const QJsonValue& frame : round["frames"].toArray())
        EXPECT_FALSE(frame.toObject().contains("table"));
    const std::string page = support::readFile(dir.path("pages/play-the-round.html"));
    EXPECT_EQ(page.find("<b>"), std::string::npos) << "markup of the table's file on the page";
    EXPECT_EQ(page.find(dir.path("round")), std::string::npos) << "the page names a folder";
}

// The table is one of the files the run reads: never written over, under any name.
TEST_F(RoundPageTableTest, TheTableIsNeverWrittenOver) {
    const std::string table = dir.write("league/table.txt", TableBefore);
    std::filesystem::create_symlink(table, dir.path("league/link.txt"));
    for (const std::string& output : {table, dir.path("league/link.txt")}) {
        SCOPED_TRACE(output);
        const support::ProgramRun run = support::runCorvane(
            {"--html", QString::fromStdString(derby), QString::fromStdString(cupTie), "--table",
             QString::fromStdString(table), "-o", QString::fromStdString(output)});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("is the input " + table), std::string::npos) << run.err;
        EXPECT_EQ(support::readFile(table), TableBefore);
    }
}

// --table FILE goes with --round (the window, or the terminal) and with --html; alone with
// reports it writes the table.
TEST(RoundTableCommandLine, TableGoesWithTheRoundAndThePages) {
    const struct {
        std::vector<std::string> args;
        std::string error; // empty: accepted
    } cases[] = {
        {{"--round", "d", "--table", "t"}, ""},
        {{"--tty", "--round", "d", "--table", "t"}, ""},
        {{"--html", "a.txt", "b.txt", "-o", "p", "--table", "t"}, ""},
        {{"--table", "t", "a.txt"}, ""},
        {{"--summary", "a.txt", "--table", "t"}, "--table with reports goes alone"},
        {{"--round", "d", "--table", "t", "--table", "u"}, "--table given twice"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.args);
        const auto* error = std::get_if<std::string>(&parsed);
        if (c.error.empty()) {
            ASSERT_FALSE(error) << *error;
            EXPECT_EQ(std::get<CommandLine>(parsed).table, "t");
        } else {
            ASSERT_TRUE(error) << c.args.front();
            EXPECT_EQ(error->rfind(c.error, 0), 0u) << *error;
        }
    }
}

} // namespace
