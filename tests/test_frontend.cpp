// What every front end shares, without a window: playing a match through to its end.

#include "MatchSupport.h"

#include "match/Match.h"
#include "play/PlayThrough.h"
#include "text/Exceptions.h"
#include "text/LineStore.h"

#include <gtest/gtest.h>

namespace {

using play::PlayStep;

std::string sample(const std::string& name) {
    return std::string(CORVANE_SAMPLES) + "/" + name;
}

// A match to penalties: "Kick Off", the ticks of play to half time, "Continue", the ticks to
// the end of play, then the shoot-out's ticks, in that order.
TEST(PlayThrough, PressesPlayAtEveryStopAndTicksOnlyThePaceThatRuns) {
    match::Match m(match::Setup{std::nullopt, std::nullopt, {}, CORVANE_SAMPLES});
    m.openReport(sample("02-cup-tie-penalties.txt"));
    std::vector<PlayStep> steps;
    const auto result = play::playThrough(m, [&](const PlayStep& step, const auto& run) {
        if (step.operation == PlayStep::Tick) {
            ASSERT_EQ(m.runningTicker(), step.ticker);
        } else {
            ASSERT_EQ(m.runningTicker(), std::nullopt);
        }
        run();
        steps.push_back(step);
    });
    ASSERT_EQ(result, std::nullopt);
    EXPECT_EQ(m.phase(), match::Phase::Over);
    EXPECT_TRUE(m.shootoutOver());
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().operation, PlayStep::PressPlay);
    // The paces in the order they ran, each run of ticks as one letter.
    std::string order;
    for (const PlayStep& s : steps) {
        const char c = s.operation == PlayStep::PressPlay           ? 'K'
                       : s.ticker == match::Ticker::Play            ? 'p'
                       : s.ticker == match::Ticker::PlayToPenalties ? 'q'
                                                                    : 's';
        if (order.empty() || order.back() != c)
            order += c;
    }
    EXPECT_EQ(order, "KqKqs");
}

TEST(PlayThrough, TellsWhyItStoppedShort) {
    support::TempDir dir;
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    // At the slowest speed, 35000 lines take longer than a day: no matter, only a replay
    // that takes more steps than any report of its length needs is given up.
    support::TestReport endless;
    endless.commentary.assign(35000, support::plainLine("The ball is passed about."));
    const std::string endlessText = support::buildReport(endless);
    const std::string endlessReport = dir.write("endless.txt", endlessText);
    text::LineStore endlessLines;
    endlessLines.loadFromText(endlessText);
    support::TestReport ordinary;
    ordinary.commentary = {support::minuteLine(1, "HAW", "Kick off."),
                           support::plainLine("A quiet game.")};
    const std::string ordinaryReport = dir.write("ordinary.txt", support::buildReport(ordinary));

    struct Case {
        const char* what;
        std::string report; // empty: none opened
        int speed;
        bool failingStep;
        std::optional<int64_t> stepLimit;
        std::string why;
    };
    const Case cases[] = {
        {"nothing opened",
         "",
         match::NormalSpeed,
         false,
         {},
         "the replay stopped before the end of play"},
        {"longer than a day", endlessReport, 0, false, {}, ""},
        {"more steps than the limit", endlessReport, 0, false, 30000,
         text::exceptionDisplayText(
             "The replay did not end after 30000 steps",
             "The report " + endlessReport + " has " + std::to_string(endlessLines.count()) +
                 " lines, and no report of that length "
                 "needs so many steps to be replayed: the end of play or of the shoot-out is never "
                 "found. Its wording may not match the phrase dictionary; choose a report as the "
                 "simulator wrote it.")},
        {"a step that fails",
         ordinaryReport,
         match::NormalSpeed,
         true,
         {},
         text::exceptionDisplayText("List index out of bounds (3)")},
        {"a whole replay", ordinaryReport, match::NormalSpeed, false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        match::Match m(match::Setup{dictionary, std::nullopt, {}, {}});
        if (!c.report.empty())
            m.openReport(c.report);
        m.setSpeed(c.speed);
        int ticks = 0;
        const auto why = play::playThrough(
            m,
            [&](const PlayStep& step, const auto& run) {
                if (c.failingStep && step.operation == PlayStep::Tick && ++ticks == 2)
                    throw text::EListError(3);
                run();
            },
            c.stepLimit);
        EXPECT_EQ(why.value_or(""), c.why);
    }
}

} // namespace
