// The main window and the terminal play a match on one floor (play::Play): on a virtual
// clock, the same report pressed through the same way tells both the same events at the same
// moments, with their timers standing the same after each.
#include "TestSupport.h"
#include "app/cli/tty/LiveReplay.h"
#include "frontend/Clock.h"
#include "frontend/Timers.h"
#include "match/Match.h"
#include "play/Play.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string Dictionary = std::string(CORVANE_SAMPLES) + "/userdict.stat";

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

std::string colour(const match::Colour& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// An event in words, with what it carries.
std::string described(const match::Event& event) {
    return std::visit(
        Overloaded{
            [](const match::ReportOpened&) { return std::string("opened"); },
            [](const match::LineShown& e) { return "line " + e.minute + " " + e.text; },
            [](const match::MinuteShown& e) { return "minute " + e.minute; },
            [](const match::HalfTime& e) { return "half time " + e.minute + " " + e.caption; },
            [](const match::Flash& e) {
                std::string steps = "flash " + std::to_string(e.kind);
                for (const match::Flash::Step& s : e.steps)
                    steps += " " + colour(s.colour) + "/" + std::to_string(s.ms);
                return steps + " rest " + colour(e.rest);
            },
            [](const match::Card& e) { return "card " + colour(e.colour); },
            [](const match::Goal& e) { return "goal " + e.home + "-" + e.away; },
            [](const match::EntryAdded& e) {
                return "entry " + std::to_string(e.kind) + " " +
                       std::to_string(static_cast<int>(e.side)) + " " + e.entry;
            },
            [](const match::PlayEnded& e) {
                return "play ended " + e.home + "-" + e.away + (e.toPenalties ? " pens" : "");
            },
            [](const match::ShootoutKick& e) {
                return "kick " + e.taker + (e.scored ? " scored " : " missed ") + e.home + "-" +
                       e.away;
            },
            [](const match::ShootoutEnded& e) {
                return "shoot-out ended " + e.home + "-" + e.away;
            },
            [](const match::TimerChanged& e) {
                return "timer " + std::to_string(static_cast<int>(e.ticker)) +
                       (e.enabled ? " on " : " off ") + std::to_string(e.interval);
            },
            [](const match::ErrorRaised& e) { return "error " + e.message; },
        },
        event);
}

// Hears a match after its play has: each event with the clock's reading and the three timers
// as they stand once the view's play has acted on it.
class Recording final : public match::Subscriber {
public:
    using TimerOf = std::function<const frontend::Timer&(match::Ticker)>;
    Recording(const frontend::Clock& clock, TimerOf timerOf)
        : clock_(clock), timerOf_(std::move(timerOf)) {}

    void onEvent(const match::Event& event) override {
        std::string line = std::to_string(clock_.now()) + " " + described(event) + " |";
        for (int i = 0; i < match::TickerCount; ++i) {
            const frontend::Timer& t = timerOf_(static_cast<match::Ticker>(i));
            line +=
                " " + t.name() + (t.enabled() ? " on " : " off ") + std::to_string(t.interval());
        }
        lines.push_back(line);
        if (std::holds_alternative<match::Flash>(event))
            ++flashes;
        if (const auto* t = std::get_if<match::TimerChanged>(&event))
            if (t->enabled)
                tickersRun.insert(static_cast<int>(t->ticker));
    }

    std::vector<std::string> lines;
    int flashes = 0;
    std::set<int> tickersRun;

private:
    const frontend::Clock& clock_;
    TimerOf timerOf_;
};

// Stands for a terminal that is none: the replay writes its log here.
class NoTerminal final : public ReplayOutput {
public:
    bool outputIsTerminal() const override { return false; }
    int columns() const override { return 80; }
    int rows() const override { return 24; }
    bool write(const std::string& text) override {
        written += text;
        return true;
    }
    std::string written;
};

// Presses play wherever it is enabled and lets the clock run until nothing more happens.
template <typename Press, typename Run>
void playToTheEnd(const match::Match& m, Press press, Run runUntilIdle) {
    for (int presses = 0; m.phase() != match::Phase::Over && presses < 20; ++presses) {
        ASSERT_TRUE(m.controls().playEnabled) << "stuck in phase " << static_cast<int>(m.phase());
        press();
        ASSERT_TRUE(runUntilIdle());
    }
    EXPECT_EQ(m.phase(), match::Phase::Over);
}

// The main window plays `report` to its end; what it told, as `Recording` keeps it.
std::vector<std::string> onTheDesktop(const std::string& report) {
    support::TestProgram prog(Dictionary);
    TForm1& f1 = prog.f1();
    Recording rec(prog.application().clock(),
                  [&f1](match::Ticker t) -> const frontend::Timer& { return f1.timerOf(t); });
    prog.match().subscribe(&rec);
    prog.open(report);
    playToTheEnd(
        prog.match(), [&] { f1.SpeedButton2->press(); }, [&] { return prog.run(); });
    prog.match().unsubscribe(&rec);
    EXPECT_TRUE(prog.boxes().empty());
    return rec.lines;
}

TEST(PlayFloor, TheDesktopAndTheTerminalTellTheSameEventsAndTimersOnOneVirtualClock) {
    const struct {
        const char* sample;
        std::set<int> paces; // the tickers whose timers ran
    } cases[] = {{"01-derby-decided-in-play.txt", {0}}, {"02-cup-tie-penalties.txt", {1, 2}}};
    for (const auto& [sample, paces] : cases) {
        SCOPED_TRACE(sample);
        const std::string report = std::string(CORVANE_SAMPLES) + "/" + sample;

        // The terminal, its log written nowhere.
        NoTerminal output;
        frontend::VirtualClock clock;
        match::Setup setup;
        setup.dictionary = Dictionary;
        LiveReplay live(output, clock, setup);
        frontend::VirtualTime time(clock, live.hub());
        play::Play& play = live.play();
        Recording tty(clock,
                      [&play](match::Ticker t) -> const frontend::Timer& { return play.timer(t); });
        play.match().subscribe(&tty);
        live.open(report);
        playToTheEnd(
            play.match(), [&] { play.pressPlay(); },
            [&] { return time.runUntilIdle(24LL * 3600 * 1000); });
        play.match().unsubscribe(&tty);
        EXPECT_FALSE(live.errorShown());

        // The main window, the same way.
        const std::vector<std::string> desktop = onTheDesktop(report);

        ASSERT_GT(tty.lines.size(), 50u);
        EXPECT_GT(tty.flashes, 0);
        EXPECT_EQ(tty.tickersRun, paces);
        EXPECT_GT(clock.now(), 0);
        EXPECT_EQ(desktop, tty.lines);
    }
}

} // namespace
