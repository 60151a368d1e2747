// A match played on the play floor (play::Play), on a virtual clock, with a view that notes
// what it is asked to do: each flash step drawn and waited out on the clock, an error told as
// its box's text, what an operation showed once it returns, the timers as the match's paces.
#include "MatchSupport.h"
#include "frontend/Clock.h"
#include "frontend/Timers.h"
#include "match/Match.h"
#include "play/Play.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Samples = CORVANE_SAMPLES;

struct NotingView final : play::View {
    explicit NotingView(const frontend::Clock& clock) : clock(clock) {}
    void showFlashStep(match::Colour colour) override {
        notes.push_back("step " + std::to_string(colour.r) + "," + std::to_string(colour.g) +
                        " at " + std::to_string(clock.now()));
    }
    void onEvent(const match::Event& event) override {
        if (std::holds_alternative<match::Flash>(event))
            notes.push_back("flash over at " + std::to_string(clock.now()));
    }
    void showError(const std::string& text) override { errors.push_back(text); }
    void shown() override { ++shownCount; }

    const frontend::Clock& clock;
    std::vector<std::string> notes;
    std::vector<std::string> errors;
    int shownCount = 0;
};

struct PlayTest : testing::Test {
    match::Setup setup() const {
        match::Setup s;
        s.dictionary = Samples + "/userdict.stat";
        return s;
    }
    frontend::VirtualClock clock;
    frontend::TimerHub hub{clock};
    frontend::VirtualTime time{clock, hub};
    NotingView view{clock};
    play::Play game{hub, view, setup()};
};

TEST_F(PlayTest, AFlashIsSteppedOnTheClockAndEachOperationShownOnceItReturns) {
    EXPECT_EQ(game.open(Samples + "/01-derby-decided-in-play.txt"), std::nullopt);
    EXPECT_EQ(view.shownCount, 1);
    EXPECT_EQ(game.pressPlay(), std::nullopt);
    EXPECT_EQ(view.shownCount, 2);
    const frontend::Timer& pace = game.timer(match::Ticker::Play);
    EXPECT_TRUE(pace.enabled());
    EXPECT_EQ(pace.name(), "Timer1");
    // Ticks until the first goal's flash has been shown.
    int ticks = 0;
    while (view.notes.empty() && ticks < 100) {
        ASSERT_TRUE(pace.enabled());
        time.wait(pace.interval());
        ++ticks;
    }
    ASSERT_FALSE(view.notes.empty());
    EXPECT_EQ(view.shownCount, 2 + ticks);
    // The goal's flash: red and yellow by turns, 50 ms each, then over; all on the clock.
    ASSERT_GE(view.notes.size(), 3u);
    const std::string first = view.notes[0];
    const int64_t from = std::stoll(first.substr(first.rfind(' ') + 1));
    EXPECT_EQ(first, "step 255,0 at " + std::to_string(from));
    EXPECT_EQ(view.notes[1], "step 255,255 at " + std::to_string(from + 50));
    EXPECT_EQ(view.notes.back().rfind("flash over at ", 0), 0u);
    const int steps = static_cast<int>(view.notes.size()) - 1;
    EXPECT_EQ(view.notes.back(), "flash over at " + std::to_string(from + 50 * steps));
    EXPECT_EQ(game.commentaryColour(), match::Silver);
    EXPECT_TRUE(view.errors.empty());
    EXPECT_FALSE(game.over());
}

TEST_F(PlayTest, AnErrorIsToldAsItsBoxsTextAndReturned) {
    const std::optional<std::string> box = game.open(Samples + "/no such report.txt");
    ASSERT_TRUE(box.has_value());
    EXPECT_NE(box->find("no such report.txt"), std::string::npos) << *box;
    EXPECT_EQ(view.errors, std::vector<std::string>{*box});
    EXPECT_EQ(view.shownCount, 1); // shown even so
}

TEST_F(PlayTest, ATakenMatchSetsTheTimersAsItsPacesStandAndRestartClearsThem) {
    ASSERT_EQ(game.open(Samples + "/02-cup-tie-penalties.txt"), std::nullopt);
    // Into the shoot-out, straight on the match.
    auto copy = std::make_unique<match::Match>(game.match());
    support::playIntoTheShootout(*copy);
    ASSERT_EQ(copy->runningTicker(), match::Ticker::Shootout);
    const int interval = copy->timer(match::Ticker::Shootout).interval;
    const std::unique_ptr<match::Match> left = game.take(std::move(copy));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->phase(), match::Phase::Ready);
    EXPECT_TRUE(game.timer(match::Ticker::Shootout).enabled());
    EXPECT_EQ(game.timer(match::Ticker::Shootout).interval(), interval);
    EXPECT_FALSE(game.timer(match::Ticker::Play).enabled());
    EXPECT_FALSE(game.timer(match::Ticker::PlayToPenalties).enabled());
    // The shoot-out plays on to the end on the play's timer.
    EXPECT_TRUE(time.runUntilIdle(24LL * 3600 * 1000));
    EXPECT_TRUE(game.over());
    game.restart();
    EXPECT_EQ(game.match().phase(), match::Phase::NoReport);
    for (int i = 0; i < match::TickerCount; ++i)
        EXPECT_FALSE(game.timer(static_cast<match::Ticker>(i)).enabled());
}

} // namespace
