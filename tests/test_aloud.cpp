// "Commentary Aloud" in the windows (offscreen, on the virtual clock), with a stand-in voice
// that notes what it is asked to say and is done only when the test says so.

#include "TestSupport.h"

#include "frontend/Radio.h"
#include "frontend/Speaker.h"
#include "platform/Speech.h"
#include "play/RadioScript.h"
#include "ui/Aloud.h"
#include "ui/RoundWindow.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// What the stand-in voice was asked, shared with the test (the program owns the speaker).
struct Heard {
    std::vector<std::string> said;
    // True from say() until finish() or stop(), so a test can tell a voice still speaking from one
    // that has ended.
    bool busy = false;
    int stops = 0;
    // Handed out by problem() at each call, so a test sets it before it turns the voice on; left
    // empty, it stands for a voice that works.
    std::optional<std::string> problem;
    // Set by the speaker's constructor and cleared by its destructor, so null means that no
    // speaker exists at that moment.
    frontend::Speaker* speaker = nullptr;
};

class StandInSpeaker final : public frontend::Speaker {
public:
    explicit StandInSpeaker(Heard& heard) : heard_(heard) { heard_.speaker = this; }
    ~StandInSpeaker() override { heard_.speaker = nullptr; }
    void say(const std::string& text) override {
        heard_.said.push_back(text);
        heard_.busy = true;
    }
    void stop() override {
        heard_.busy = false;
        ++heard_.stops;
    }
    std::optional<std::string> problem() const override { return heard_.problem; }
    // Clears busy before finished(), because that call can lead straight to the next say(), which
    // sets busy again; in the other order the new utterance would look ended.
    void finish() {
        heard_.busy = false;
        finished();
    }

private:
    // A reference, also written to in the destructor, so the Heard has to outlive the speaker.
    Heard& heard_;
};

struct AloudTest : testing::Test {
    // The order of the members matters: dir comes before the reports written into it, and heard
    // before prog, so that heard is still there when the program and its speaker are destroyed.
    support::TempDir dir;
    std::string derby = dir.write(
        "1 derby.txt", support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt"));
    std::string cupTie =
        dir.write("2 cup tie.txt", support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt"));
    Heard heard;
    support::TestProgram prog{CORVANE_SAMPLES "/userdict.stat", true, [this](ProgramOptions& o) {
                                  // Runs when the program calls it, not while the options are
                                  // filled in; the first test relies on this when it expects no
                                  // speaker before the voice is turned on.
                                  o.speaker = [this] {
                                      return std::make_unique<StandInSpeaker>(heard);
                                  };
                              }};

    // Matches the whole text and gives null when no action has it, so callers assert on the result
    // before using it.
    static QAction* actionOf(QWidget& window, const QString& text) {
        for (QAction* a : window.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    void finish() {
        // A failed assertion here leaves only this helper, not the calling test. The cast below it
        // holds because the factory makes no other kind of speaker.
        ASSERT_TRUE(heard.speaker && heard.busy) << "nothing is being said";
        static_cast<StandInSpeaker*>(heard.speaker)->finish();
    }
    // Moves the virtual clock in steps of 10 ms, at most 60000 of them at the default limit. The
    // condition is tested before each step, so one that already holds costs no time, and once more
    // at the end, so it should have no side effects.
    bool waitFor(const std::function<bool()>& done, int64_t limitMs = 600000) {
        for (int64_t t = 0; t < limitMs && !done(); t += 10)
            prog.wait(10);
        return done();
    }
    // The speed is an index into match::TickIntervals, set before the button is pressed so that
    // play starts at that pace.
    void kickOff(int speed) {
        prog.open(derby);
        prog.f1().TrackBar1->setPosition(speed);
        prog.f1().SpeedButton2->press();
    }
};

TEST_F(AloudTest, TheMenuEntryAndItsKeyAreOffAtStartAndTurnTheVoiceOn) {
    QAction* aloud = actionOf(prog.f1(), "Commentary Aloud");
    ASSERT_TRUE(aloud);
    EXPECT_TRUE(aloud->isCheckable());
    EXPECT_FALSE(aloud->isChecked());
    EXPECT_EQ(aloud->shortcut().toString(), "A");
    EXPECT_FALSE(prog.program().aloud().on());
    // Off, nothing is said and nothing waits.
    kickOff(match::NormalSpeed);
    prog.wait(5000);
    EXPECT_TRUE(heard.said.empty());
    EXPECT_EQ(heard.speaker, nullptr) << "no voice is made until it is wanted";
    // The key turns it on, and the next line is said.
    prog.f1().activateWindow();
    // The key is a shortcut of the window's action, and Qt delivers such a shortcut only while its
    // window is active.
    QApplication::setActiveWindow(&prog.f1());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prog.f1()));
    QTest::keyClick(&prog.f1(), Qt::Key_A);
    EXPECT_TRUE(aloud->isChecked());
    EXPECT_TRUE(prog.program().aloud().on());
    ASSERT_TRUE(waitFor([&] { return !heard.said.empty(); }, 5000));
    EXPECT_EQ(heard.said.front(), frontend::spokenLine(prog.f1().Label4->caption()));
    // Off again: silent at once.
    QTest::keyClick(&prog.f1(), Qt::Key_A);
    EXPECT_FALSE(aloud->isChecked());
    EXPECT_EQ(heard.stops, 1);
}

TEST_F(AloudTest, AtNormalTheReplayWaitsForTheVoiceBeforeTheNextLine) {
    prog.program().aloud().setOn(true);
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(waitFor([&] { return heard.said.size() == 1; }, 5000));
    const std::string line = prog.f1().Label4->caption();
    // Taken while the first line is being said, as the baseline for the ticks that run during the
    // long wait.
    const size_t ticks = prog.runsOf("Form1.Timer1Timer").size();
    prog.wait(60000);
    EXPECT_EQ(prog.f1().Label4->caption(), line) << "no line comes while the voice speaks";
    EXPECT_EQ(prog.runsOf("Form1.Timer1Timer").size(), ticks + 1)
        << "one tick fell due and was held; its timer then stood";
    EXPECT_EQ(heard.said.size(), 1u);
    finish();
    // One millisecond short of the interval and then the last one: this pins the next line to a
    // full interval counted from finish(), not from the tick that was held.
    prog.wait(match::TickIntervals[match::NormalSpeed] - 1);
    EXPECT_EQ(prog.f1().Label4->caption(), line);
    prog.wait(1);
    EXPECT_NE(prog.f1().Label4->caption(), line) << "a tick after the voice is done";
    EXPECT_EQ(heard.said.size(), 2u);
    EXPECT_EQ(heard.said.back(), frontend::spokenLine(prog.f1().Label4->caption()));
}

TEST_F(AloudTest, AtVeryFastTheReplayGoesOnAndOnlyHighlightsAreSaid) {
    prog.program().aloud().setOn(true);
    kickOff(match::SpeedCount - 1);
    // The button reads "Continue" once the replay has stopped by itself. The test never calls
    // finish(), so a replay that waited for the voice would not get here.
    ASSERT_TRUE(waitFor([&] { return prog.f1().SpeedButton2->caption() == "Continue"; }));
    EXPECT_GT(prog.runsOf("Form1.Timer1Timer").size(), 10u) << "the replay did not wait";
    // The voice was never done: the first highlight is being said, and nothing else.
    match::Setup setup;
    setup.dictionary = CORVANE_SAMPLES "/userdict.stat";
    // Works out the expected text from the same report and dictionary that the program uses, so no
    // commentary line is written into the test.
    const play::RadioScript script = play::radioScript(derby, setup);
    std::string firstHighlight;
    for (const frontend::Utterance& u : script.said)
        if (u.highlight && firstHighlight.empty())
            firstHighlight = u.text;
    ASSERT_FALSE(firstHighlight.empty());
    EXPECT_EQ(heard.said, std::vector<std::string>{firstHighlight});
}

TEST_F(AloudTest, PauseLetsTheVoiceFinishAndSayNoMore) {
    prog.program().aloud().setOn(true);
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(waitFor([&] { return heard.said.size() == 1; }, 5000));
    prog.f1().SpeedButton2->press(); // Pause
    ASSERT_EQ(prog.match().phase(), match::Phase::Paused);
    EXPECT_TRUE(heard.busy);
    EXPECT_EQ(heard.stops, 0);
    finish();
    // Time passes after the voice is done, so a replay that merely waited for it, and was not
    // paused, would say its next line here.
    prog.wait(10000);
    EXPECT_EQ(heard.said.size(), 1u);
}

TEST_F(AloudTest, StartingAfreshSilencesTheVoice) {
    prog.program().aloud().setOn(true);
    kickOff(match::NormalSpeed);
    ASSERT_TRUE(waitFor([&] { return heard.said.size() == 1; }, 5000));
    prog.program().startAfresh();
    EXPECT_EQ(heard.stops, 1);
    EXPECT_FALSE(heard.busy);
    EXPECT_TRUE(prog.program().aloud().on()) << "the setting stays for the run";
}

TEST_F(AloudTest, WithoutASpeechEngineOneBoxSaysSoAndTheReplayRuns) {
    heard.problem = "Commentary cannot be spoken: no speech engine is installed.";
    QAction* aloud = actionOf(prog.f1(), "Commentary Aloud");
    ASSERT_TRUE(aloud);
    // Triggering a checkable action checks it first, so finding it unchecked afterwards shows that
    // the program took the setting back.
    aloud->trigger();
    ASSERT_EQ(prog.boxes().size(), 1u);
    EXPECT_EQ(prog.boxes()[0].text, *heard.problem);
    EXPECT_FALSE(aloud->isChecked());
    EXPECT_FALSE(prog.program().aloud().on());
    kickOff(match::SpeedCount - 1);
    ASSERT_TRUE(waitFor([&] { return prog.f1().SpeedButton2->caption() == "Continue"; }));
    // Resumes from the stop, so that the box count below covers the match to its end.
    prog.f1().SpeedButton2->press();
    ASSERT_TRUE(waitFor([&] { return prog.match().phase() == match::Phase::Over; }));
    EXPECT_TRUE(heard.said.empty());
    EXPECT_EQ(prog.boxes().size(), 1u) << "one box, not one a line";
}

TEST_F(AloudTest, TheRoundWindowSaysEachGoalAndSharesTheSetting) {
    prog.open(derby);
    // The empty name gives the folder itself, with both reports in it.
    prog.program().openRound(dir.path(""));
    RoundWindow* w = prog.program().roundWindow();
    ASSERT_TRUE(w);
    QAction* inRound = actionOf(*w, "Commentary Aloud");
    ASSERT_TRUE(inRound);
    EXPECT_EQ(inRound->shortcut().toString(), "A");
    EXPECT_FALSE(inRound->isChecked());
    inRound->trigger();
    EXPECT_TRUE(prog.program().aloud().on());
    EXPECT_TRUE(actionOf(prog.f1(), "Commentary Aloud")->isChecked()) << "one setting";
    w->setSpeed(match::SpeedCount - 1);
    w->pressPlay();
    ASSERT_TRUE(waitFor([&] { return !w->round().goals().empty(); }));
    ASSERT_EQ(heard.said.size(), 1u);
    const frontend::RoundGoal& goal = w->round().goals()[0];
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(heard.said[0].rfind("Goal at ", 0), 0u) << heard.said[0];
    EXPECT_NE(heard.said[0].find(w->round().row(goal.row).match->board().homeName),
              std::string::npos)
        << heard.said[0];
    // The goals that follow wait their turn, each said once the one before is done.
    ASSERT_TRUE(waitFor([&] { return w->round().goals().size() >= 3; }));
    // With three goals or more, one is being said and at least two wait. The first finish() brings
    // the count to 2 and still leaves one waiting, without which the pause check further down
    // would prove nothing.
    EXPECT_EQ(heard.said.size(), 1u);
    finish();
    ASSERT_EQ(heard.said.size(), 2u);
    EXPECT_EQ(heard.said[1].rfind("Goal at ", 0), 0u) << heard.said[1];
    // A pause lets the goal being said end, and the goals that wait go unsaid.
    ASSERT_EQ(w->round().phase(), frontend::RoundPhase::Running);
    // The same call starts and pauses the round, hence the checks of the phase on both sides of
    // it.
    w->pressPlay();
    ASSERT_EQ(w->round().phase(), frontend::RoundPhase::Paused);
    EXPECT_TRUE(heard.busy);
    finish();
    EXPECT_EQ(heard.said.size(), 2u);
    EXPECT_EQ(heard.stops, 0);
}

TEST_F(AloudTest, AMatchTakenFromTheRoundIsSpokenFromWhereItStands) {
    prog.open(derby);
    prog.program().openRound(dir.path(""));
    RoundWindow* w = prog.program().roundWindow();
    ASSERT_TRUE(w);
    w->setSpeed(match::SpeedCount - 1);
    w->pressPlay();
    // Stops as soon as the first side's count reads "1", so the match is handed over with a goal
    // already scored.
    ASSERT_TRUE(waitFor([&] { return w->round().row(0).counted.first == "1"; }));
    prog.program().takeMatch(*w->round().row(0).match);
    TForm1& f = prog.f1();
    ASSERT_EQ(f.Label7->caption(), "1");
    // Turned on only after the match was taken over, so the goal already counted is not among the
    // things said.
    prog.program().aloud().setOn(true);
    f.TrackBar1->setPosition(match::SpeedCount - 1);
    f.SpeedButton2->press(); // Continue
    // The next goal is said with the score as it then stands, the one before counted (each
    // card before it heard out at once).
    std::string score;
    for (int t = 0; t < 600000 && score.empty(); t += 10) {
        prog.wait(10);
        // Once an utterance has ended, back() still holds its text; skipping until the voice is
        // busy keeps it from being judged twice, and finish() needs a busy voice.
        if (heard.said.empty() || !heard.busy)
            continue;
        // The score is read off the form while the goal is still being said. Anything else is
        // finished at once, as an utterance left open would hold up the goal behind it.
        if (heard.said.back().rfind("Goal!", 0) == 0)
            score = "NGR " + f.Label7->caption() + ", SGA " + f.Label8->caption();
        else
            finish();
    }
    ASSERT_FALSE(score.empty()) << "no goal said";
    EXPECT_NE(heard.said.back().find(score), std::string::npos) << heard.said.back();
    // Label7 already read 1 at the takeover, so this goal is the other side's first: 1 and 0
    // become 1 and 1.
    EXPECT_EQ(score, "NGR 1, SGA 1") << "the derby's second goal";
}

// The system's voice itself is checked by hand (this machine's flite engine has no audio
// device to speak on); without the engine asked for, it says why and keeps no one waiting.
TEST(SystemsVoice, WithoutItsEngineItSaysWhyAndSayingEndsAtOnce) {
    platform::Speech speech("no such engine");
    ASSERT_TRUE(speech.problem().has_value());
    EXPECT_EQ(*speech.problem(), "Commentary cannot be spoken: no speech engine is installed.");
    int done = 0;
    // Counts the calls, so that both a missing and a doubled notice would show.
    speech.whenDone([&] { ++done; });
    speech.say("Goal at Fordham!");
    EXPECT_EQ(done, 0) << "done comes later than say, from the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1);
    speech.stop(); // nothing to stop
    // Gives a notice queued by stop() the chance to arrive; the count has to stay at 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1);
}

} // namespace
