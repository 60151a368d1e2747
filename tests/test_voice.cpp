// The voice of a played match on the play floor: what the announcer says of what it is given
// at each speed, and the replay waiting for it at Normal and slower, on a virtual clock with a
// stand-in speaker that is done only when the test says so.
#include "MatchSupport.h"
#include "frontend/Clock.h"
#include "frontend/Speaker.h"
#include "frontend/Timers.h"
#include "match/Match.h"
#include "play/Announcer.h"
#include "play/Play.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Samples = CORVANE_SAMPLES;

/// Says nothing aloud: notes each text, and is done when the test calls finish().
class StandInSpeaker final : public frontend::Speaker {
public:
    void say(const std::string& text) override {
        said.push_back(text);
        busy = true;
    }
    void stop() override {
        ++stops;
        busy = false;
    }
    void finish() {
        ASSERT_TRUE(busy) << "nothing is being said";
        busy = false;
        finished();
    }
    std::vector<std::string> said;
    int stops = 0;
    bool busy = false;
};

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts)
        all += (all.empty() ? "" : "|") + t;
    return all;
}

// ---- The announcer alone ----

struct AnnouncerCase {
    const char* name;
    // Each word: "L:text" a line, "H:text" a highlight, at the speed of the last "@N";
    // "done" the speaker finished, "hush", "silence".
    const char* steps;
    const char* said; // what the speaker was asked to say, in order
    int stops;        // times it was stopped
    bool speaking;    // afterwards
    int quiet;        // times it told it fell quiet
};

const AnnouncerCase AnnouncerCases[] = {
    {"AtNormalEverythingInTurn", "@2 L:a L:b H:c done done", "a|b|c", 0, true, 0},
    {"AtNormalAllSaidIsQuiet", "@2 L:a H:b done done", "a|b", 0, false, 1},
    {"VerySlowIsAsNormal", "@0 L:a L:b done", "a|b", 0, true, 0},
    {"AtFastALineIsNotSaid", "@3 L:a H:b L:c", "b", 0, true, 0},
    {"AtVeryFastOnlyHighlights", "@4 L:a L:b H:g1 L:c H:g2 done done", "g1|g2", 0, false, 1},
    {"AHighlightIsNeverCutAtFast", "@4 H:g1 H:g2 H:g3 done", "g1|g2", 0, true, 0},
    {"AHighlightAtFastDropsTheLinesWaiting", "@2 L:a L:b L:c @4 H:g done", "a|g", 0, true, 0},
    {"HushFinishesTheCurrentOnly", "@2 L:a L:b L:c hush done", "a", 0, false, 1},
    {"SilenceStopsAtOnce", "@2 L:a L:b silence", "a", 1, false, 1},
    {"SilenceWhenQuietStopsNothing", "@2 L:a done silence", "a", 0, false, 1},
    {"AfterSilenceANewLineIsSaid", "@2 L:a L:b silence L:c", "a|c", 1, true, 1},
    {"AnEmptyTextIsNotSaid", "@2 L: H: L:a", "a", 0, true, 0},
};

class AnnouncerRules : public testing::TestWithParam<AnnouncerCase> {};

TEST_P(AnnouncerRules, SaysWhatItsSpeedAllows) {
    const AnnouncerCase& c = GetParam();
    StandInSpeaker speaker;
    play::Announcer announcer(speaker);
    int quiet = 0;
    announcer.whenQuiet([&] { ++quiet; });
    std::istringstream steps(c.steps);
    int speed = match::NormalSpeed;
    for (std::string word; steps >> word;) {
        if (word[0] == '@')
            speed = std::stoi(word.substr(1));
        else if (word == "done")
            speaker.finish();
        else if (word == "hush")
            announcer.hush();
        else if (word == "silence")
            announcer.silence();
        else
            announcer.add(word.substr(2), word[0] == 'H', speed);
    }
    EXPECT_EQ(joined(speaker.said), c.said);
    EXPECT_EQ(speaker.stops, c.stops);
    EXPECT_EQ(announcer.speaking(), c.speaking);
    EXPECT_EQ(speaker.busy, c.speaking) << "the speaker speaks exactly while the announcer does";
    EXPECT_EQ(quiet, c.quiet);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnouncerRules, testing::ValuesIn(AnnouncerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The replay waits for the voice ----

/// Gives the announcer each line shown, and a goal that changed the score as a highlight.
struct SpeakingView final : play::View {
    explicit SpeakingView(const frontend::Clock& clock) : clock(clock) {}
    void onEvent(const match::Event& event) override {
        if (const auto* line = std::get_if<match::LineShown>(&event)) {
            lines.push_back(clock.now());
            if (announcer)
                announcer->add(line->text, false, speed());
        } else if (const auto* goal = std::get_if<match::Goal>(&event)) {
            if (!goal->scoreChanged)
                return;
            const std::string said = "Goal " + goal->home + "-" + goal->away;
            if (++goals == 1)
                firstGoal = said;
            if (announcer)
                announcer->add(said, true, speed());
        }
    }
    void showFlashStep(match::Colour) override {}
    int speed() const { return game->match().speed(); }

    const frontend::Clock& clock;
    play::Announcer* announcer = nullptr;
    play::Play* game = nullptr;
    std::vector<int64_t> lines; // when each line was shown
    int goals = 0;
    std::string firstGoal;
};

struct VoiceTest : testing::Test {
    VoiceTest() {
        view.announcer = &announcer;
        view.game = &game;
        game.setVoice(&announcer);
    }
    ~VoiceTest() override { game.setVoice(nullptr); }
    match::Setup setup() const {
        match::Setup s;
        s.dictionary = Samples + "/userdict.stat";
        return s;
    }
    void kickOff(int speed) {
        ASSERT_EQ(game.open(Samples + "/01-derby-decided-in-play.txt"), std::nullopt);
        game.match().setSpeed(speed);
        ASSERT_EQ(game.pressPlay(), std::nullopt);
    }
    /// Waits on the clock until a line has been shown, at most `ms`.
    bool untilLine(int64_t ms) {
        const size_t before = view.lines.size();
        for (int64_t t = 0; t < ms && view.lines.size() == before; t += 10)
            time.wait(10);
        return view.lines.size() > before;
    }
    frontend::VirtualClock clock;
    frontend::TimerHub hub{clock};
    frontend::VirtualTime time{clock, hub};
    SpeakingView view{clock};
    play::Play game{hub, view, setup()};
    StandInSpeaker speaker;
    play::Announcer announcer{speaker};
};

TEST_F(VoiceTest, AtNormalTheNextLineWaitsUntilTheVoiceIsDone) {
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(untilLine(5000));
    ASSERT_TRUE(speaker.busy);
    const size_t shown = view.lines.size();
    // However long the voice speaks, no line comes, and the pace stands.
    time.wait(60 * 1000);
    EXPECT_EQ(view.lines.size(), shown);
    EXPECT_EQ(game.held(), match::Ticker::Play);
    EXPECT_FALSE(game.timer(match::Ticker::Play).enabled());
    // Once it is done, the pace counts its interval afresh.
    const int64_t done = clock.now();
    speaker.finish();
    EXPECT_EQ(game.held(), std::nullopt);
    EXPECT_TRUE(game.timer(match::Ticker::Play).enabled());
    ASSERT_TRUE(untilLine(5000));
    EXPECT_EQ(view.lines.back() - done, match::TickIntervals[match::NormalSpeed]);
    EXPECT_EQ(speaker.said.size(), 2u);
}

TEST_F(VoiceTest, AtNormalEveryLineIsSaidAndThePlayEndsSaidOut) {
    kickOff(match::NormalSpeed);
    // Finish each utterance a second after it began, until play waits for Continue.
    int rounds = 0;
    while (game.match().phase() == match::Phase::Running && rounds < 10000) {
        time.wait(1000);
        if (speaker.busy)
            speaker.finish();
        ++rounds;
    }
    ASSERT_EQ(game.match().phase(), match::Phase::HalfTime);
    size_t lineCount = 0;
    for (const std::string& s : speaker.said)
        lineCount += s.rfind("Goal ", 0) != 0;
    EXPECT_EQ(lineCount, view.lines.size()) << "every line shown was said";
}

TEST_F(VoiceTest, AtVeryFastTheReplayDoesNotWaitAndOnlyHighlightsAreSaid) {
    kickOff(match::SpeedCount - 1);
    // The voice never finishes: the match plays to its end at its pace all the same.
    for (int i = 0; i < 5000 && !game.over(); ++i) {
        if (game.match().phase() == match::Phase::HalfTime) {
            ASSERT_EQ(game.pressPlay(), std::nullopt);
        }
        time.wait(match::TickIntervals[match::SpeedCount - 1]);
        EXPECT_EQ(game.held(), std::nullopt);
    }
    ASSERT_TRUE(game.over());
    EXPECT_GE(view.lines.size(), 30u);
    // The first goal is being said; every other waits its turn, and no line was said.
    ASSERT_GE(view.goals, 2);
    EXPECT_EQ(speaker.said, std::vector<std::string>{view.firstGoal});
    EXPECT_EQ(announcer.waiting(), static_cast<size_t>(view.goals - 1));
}

TEST_F(VoiceTest, PauseLetsTheCurrentUtteranceEndAndSaysNoMore) {
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(untilLine(5000));
    announcer.add("still to say", false, match::NormalSpeed);
    ASSERT_EQ(announcer.waiting(), 1u);
    time.wait(5000); // held
    ASSERT_EQ(game.pressPlay(), std::nullopt);
    ASSERT_EQ(game.match().phase(), match::Phase::Paused);
    EXPECT_EQ(announcer.waiting(), 0u);
    EXPECT_TRUE(speaker.busy) << "what is being said is not cut";
    EXPECT_EQ(speaker.stops, 0);
    speaker.finish();
    time.wait(10000);
    EXPECT_EQ(speaker.said.size(), 1u);
    // Continue: the pace goes on, and the voice with it.
    const size_t shown = view.lines.size();
    ASSERT_EQ(game.pressPlay(), std::nullopt);
    ASSERT_TRUE(untilLine(5000));
    EXPECT_EQ(view.lines.size(), shown + 1);
    EXPECT_EQ(speaker.said.size(), 2u);
}

TEST_F(VoiceTest, StartingAfreshSilencesTheVoiceAndNothingIsHeld) {
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(untilLine(5000));
    time.wait(5000);
    ASSERT_EQ(game.held(), match::Ticker::Play);
    game.restart(); // as Start Afresh and the next report of the folder do
    EXPECT_EQ(speaker.stops, 1);
    EXPECT_FALSE(announcer.speaking());
    EXPECT_EQ(game.held(), std::nullopt);
    for (int i = 0; i < match::TickerCount; ++i)
        EXPECT_FALSE(game.timer(static_cast<match::Ticker>(i)).enabled());
}

TEST_F(VoiceTest, ASkipSaysNoneOfTheLinesItPassesOver) {
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(untilLine(5000));
    announcer.add("still to say", false, match::NormalSpeed);
    const size_t shown = view.lines.size();
    ASSERT_EQ(game.skipToNextGoal(), std::nullopt);
    ASSERT_GT(view.lines.size(), shown + 1) << "the skip shows lines at once";
    EXPECT_EQ(announcer.waiting(), 0u) << "none of them, nor what waited, is said";
    EXPECT_EQ(speaker.said.size(), 1u);
    // After the skip, lines are said again.
    speaker.finish();
    ASSERT_TRUE(untilLine(5000));
    EXPECT_EQ(speaker.said.size(), 2u);
}

TEST_F(VoiceTest, TheShootoutWaitsForTheVoiceTooAndItsPauseHushesIt) {
    ASSERT_EQ(game.open(Samples + "/02-cup-tie-penalties.txt"), std::nullopt);
    // Into the shoot-out, straight on a copy of the match, which the play then takes.
    auto copy = std::make_unique<match::Match>(game.match());
    for (int steps = 0; !copy->shootoutStarted() && steps < 100000; ++steps) {
        if (const auto ticker = copy->runningTicker())
            copy->tick(*ticker);
        else
            copy->pressPlay();
    }
    ASSERT_EQ(copy->runningTicker(), match::Ticker::Shootout);
    game.take(std::move(copy));
    announcer.add("a kick", true, match::NormalSpeed);
    announcer.add("the next", true, match::NormalSpeed);
    const int32_t cursor = game.match().state().ShootoutCursor;
    time.wait(20 * game.timer(match::Ticker::Shootout).interval());
    EXPECT_EQ(game.held(), match::Ticker::Shootout);
    EXPECT_EQ(game.match().state().ShootoutCursor, cursor) << "no kick while the voice speaks";
    // Space in the shoot-out pauses it: what is being said ends, what waits is not said.
    game.pauseShootout();
    ASSERT_EQ(game.match().phase(), match::Phase::Paused);
    EXPECT_EQ(announcer.waiting(), 0u);
    speaker.finish();
    EXPECT_EQ(speaker.said, std::vector<std::string>{"a kick"});
    game.pauseShootout(); // on again
    ASSERT_EQ(game.match().phase(), match::Phase::Shootout);
    time.wait(2 * game.timer(match::Ticker::Shootout).interval());
    EXPECT_GT(game.match().state().ShootoutCursor, cursor);
}

TEST_F(VoiceTest, WithoutAVoiceTheReplayNeverWaits) {
    game.setVoice(nullptr);
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(untilLine(5000));
    ASSERT_TRUE(speaker.busy); // the view still gives it lines
    const size_t shown = view.lines.size();
    time.wait(10 * match::TickIntervals[match::NormalSpeed]);
    EXPECT_GT(view.lines.size(), shown + 5);
    EXPECT_EQ(game.held(), std::nullopt);
}

} // namespace
