// Opening a report in the main window: the labels and buttons that show the match's board
// and controls, the error box of a failed opening, and the "Open File" dialog cancelled.
// The rules of an opening are the match's, tested without a window in test_report.cpp and
// test_dictionary.cpp.

#include "MatchSupport.h"
#include "TestSupport.h"
#include "TextHelpers.h"

#include "match/Match.h"
#include "ui/Unit1.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using support::differences;
using support::Fields;

std::string yesNo(bool b) {
    return b ? "yes" : "no";
}

// What the window's labels and buttons show, by name.
Fields shownBy(const TForm1& f) {
    Fields s;
    const platform::Label* labels[] = {f.Label1,  f.Label2,  f.Label3,  f.Label4, f.Label5,
                                       f.Label6,  f.Label7,  f.Label8,  f.Label9, f.Label10,
                                       f.Label11, f.Label12, f.Label13, f.Label14};
    for (int i = 0; i < 14; ++i)
        s["Label" + std::to_string(i + 1)] = labels[i]->caption();
    const platform::SpeedButton* buttons[] = {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3,
                                              f.SpeedButton4};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "SpeedButton" + std::to_string(i + 1);
        s[name + ".caption"] = buttons[i]->caption();
        s[name + ".enabled"] = yesNo(buttons[i]->isEnabled());
    }
    return s;
}

// What the window must show of a match: each field of the board in its label, the controls in
// their buttons.
Fields shownFor(const match::Match& m) {
    const match::Board& b = m.board();
    const match::Controls& c = m.controls();
    return {
        {"Label1", b.homeName},
        {"Label2", b.awayName},
        {"Label3", b.footer},
        {"Label4", b.commentary},
        {"Label5", b.homeEntries},
        {"Label6", b.awayEntries},
        {"Label7", b.homeGoals},
        {"Label8", b.awayGoals},
        {"Label9", b.minute},
        {"Label12", b.headerHome},
        {"Label13", b.headerAway},
        {"SpeedButton1.enabled", yesNo(c.openEnabled)},
        {"SpeedButton2.caption", c.playCaption},
        {"SpeedButton2.enabled", yesNo(c.playEnabled)},
        {"SpeedButton3.enabled", yesNo(c.statsEnabled)},
    };
}

// The controls that show no part of the match: as a fresh window has them.
Fields fixedControls(const TForm1& f) {
    const Fields all = shownBy(f);
    Fields fixed;
    for (const char* name :
         {"Label10", "Label11", "Label14", "SpeedButton1.caption", "SpeedButton3.caption",
          "SpeedButton4.caption", "SpeedButton4.enabled"})
        fixed[name] = all.at(name);
    return fixed;
}

// The window's controls and the match behind them.
Fields windowFields(support::TestProgram& prog) {
    Fields s = support::fieldsOf(prog.match());
    s.merge(shownBy(prog.f1()));
    return s;
}

// The errors a match tells while it is heard.
struct ErrorsTold : match::Subscriber {
    explicit ErrorsTold(match::Match& m) : m(m) { m.subscribe(this); }
    ~ErrorsTold() override { m.unsubscribe(this); }
    void onEvent(const match::Event& event) override {
        if (const auto* e = std::get_if<match::ErrorRaised>(&event))
            errors.push_back(*e);
    }
    match::Match& m;
    std::vector<match::ErrorRaised> errors;
};

class OpeningWindow : public testing::Test {
protected:
    support::TempDir dir;
    std::string dictPath = dir.write("userdict.stat", support::TestDictionary);
    std::string reportPath = dir.write("match.txt", support::buildReport({}));

    static void expectNoBox(const support::TestProgram& prog) {
        for (const support::Box& b : prog.boxes())
            ADD_FAILURE() << "unexpected message box: " << b.text;
    }
};

TEST_F(OpeningWindow, ShowsTheBoardAndControlsInTheirLabelsAndButtons) {
    support::TestProgram prog(dictPath);
    const Fields fixed = fixedControls(prog.f1());
    prog.open(reportPath);
    support::showReplayInProgress(prog.match());
    prog.f1().showMatch();

    struct Moment {
        const char* name;
        std::function<void()> act;
        size_t boxes;   // shown so far
        Fields changed; // some of what the moment changed on the window, as a check of the check
    };
    const Moment moments[] = {
        {"an opening over a replay in progress",
         [&] { prog.open(reportPath); },
         0,
         {{"Label4", ""}, {"Label7", "0"}, {"SpeedButton2.caption", "Kick Off"}}},
        // The board keeps what it held, which the window has not shown yet.
        {"a failed opening that keeps the board",
         [&] {
             support::showReplayInProgress(prog.match());
             std::filesystem::remove(dictPath);
             prog.open(reportPath);
         },
         1,
         {{"Label4", "Min. 64 commentary"}, {"Label7", "2"}, {"SpeedButton2.caption", "Continue"}}},
        {"a failed opening that clears the board",
         [&] {
             dir.write("userdict.stat", support::TestDictionary);
             prog.open(dir.path("missing.txt"));
         },
         2,
         {{"Label1", ""}, {"Label12", "Cup Round 1"}, {"SpeedButton2.enabled", "no"}}},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.act();
        EXPECT_EQ(moment.boxes, prog.boxes().size());
        const Fields shown = shownBy(prog.f1());
        EXPECT_EQ("", differences(shownFor(prog.match()), shown));
        EXPECT_EQ("", differences(fixed, shown));
        EXPECT_EQ("", differences(moment.changed, shown));
    }
}

struct BoxCase {
    const char* name;
    // Makes the failure; gives the report chosen and the text the box shows.
    std::function<std::pair<std::string, std::string>(const support::TempDir&)> prepare;
};

class OpeningErrorBox : public OpeningWindow, public testing::WithParamInterface<BoxCase> {};

TEST_P(OpeningErrorBox, ShowsTheErrorOnceWithTheProgramsCaption) {
    const BoxCase& c = GetParam();
    support::TestProgram prog(dictPath);
    prog.open(reportPath);
    expectNoBox(prog);
    ErrorsTold told(prog.match());

    const auto [chosen, text] = c.prepare(dir);
    prog.open(chosen);

    const std::vector<support::Box> boxes = prog.boxes();
    ASSERT_EQ(1u, boxes.size());
    ASSERT_EQ(1u, told.errors.size());
    EXPECT_EQ(text, boxes[0].text);
    EXPECT_EQ("Corvane", boxes[0].caption);
    EXPECT_EQ(platform::BoxIcon::Error, boxes[0].icon);
    EXPECT_NE("", told.errors[0].explanation);
    EXPECT_EQ(told.errors[0].explanation, boxes[0].explanation);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OpeningErrorBox,
    testing::Values(
        // The message gets its full stop in the box.
        BoxCase{"ReportMissing",
                [](const support::TempDir& dir) {
                    return std::pair{dir.path("missing.txt"),
                                     "Cannot open file " + dir.path("missing.txt") + "."};
                }},
        BoxCase{"DictionaryMissing",
                [](const support::TempDir& dir) {
                    std::filesystem::remove(dir.path("userdict.stat"));
                    return std::pair{dir.path("match.txt"),
                                     "Cannot open file " + dir.path("userdict.stat") + "."};
                }},
        BoxCase{"ReportShorterThan40",
                [](const support::TempDir& dir) {
                    std::string text;
                    for (int i = 0; i < 39; ++i)
                        text += "Line " + std::to_string(i) + "\r\n";
                    return std::pair{dir.write("short.txt", text),
                                     std::string("List index out of bounds (-1)")};
                }}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(OpeningWindow, CancellingTheDialogChangesNothing) {
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "after an opening" : "in a fresh program");
        dir.write("userdict.stat", support::TestDictionary);
        support::TestProgram prog(dictPath);
        if (openedBefore) {
            prog.open(reportPath);
            support::showReplayInProgress(prog.match()); // "View Stats" enabled among the rest
            prog.f1().showMatch();
        }
        const Fields before = windowFields(prog);
        dir.write("userdict.stat", ""); // would fail if it were read

        prog.openCancel();

        EXPECT_EQ("", differences(before, windowFields(prog)));
        expectNoBox(prog);
    }
}

} // namespace
