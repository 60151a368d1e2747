// A round of hostile reports on one clock, without a window: several reports played side by
// side by frontend::Round, as the round window and the terminal's round drive it, with
// random keys (Kick Off/Pause/Continue, the speed slider, next goal), random waits and a
// match taken over at a random moment (catchUp, as a double-click on a row does).
// Checks: the round ends, and ends Over, with no row left to play; its minute (but at the
// second half's start) and its goals never go back; the speed stays on the slider; a match
// taken over from a row that plays can be, and stands on the line its row reached; and the
// round played with keys ends on the scores the same round played straight through ends on.
//
// Input: up to 64 key bytes, "\n%%%%\n", then the reports, one from the next by "\n%%%%\n"
// (at most eight). Without a separator among the first 64 bytes there are no keys, and the
// whole input is the reports. The bundled dictionary and the shipped formats read them.
#include "MatchHarness.h"
#include "frontend/Round.h"
#include "match/Match.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string_view Separator = "\n%%%%\n";
constexpr size_t MaxKeys = 64;
constexpr size_t MaxReports = 8;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz_round: %s\n", what);
    std::abort();
}

match::Setup setup() {
    return match::Setup{std::nullopt, std::nullopt, fuzz::shippedFormats(), CORVANE_SAMPLES};
}

/// What a row ends on, to compare two plays of one round.
std::string outcome(const frontend::RoundRow& row) {
    std::string s = row.status() + "|" + row.score().first + "-" + row.score().second;
    if (const auto pens = row.shootoutScore())
        s += "|" + pens->first + "-" + pens->second;
    return s + "|" + (row.error ? "error" : "");
}

/// The round moves on by itself, as the window's timer and the terminal's poll do: the time
/// to the next change passes; nullopt once nothing will change without a key.
bool waitForNext(frontend::Round& round) {
    const auto next = round.msToNext();
    if (!next)
        return false;
    round.elapse(*next);
    return true;
}

class Checks {
public:
    explicit Checks(const frontend::Round& round) : round_(round) {}
    void after() {
        // The second half starts from 45' however long the first ran on.
        const bool secondHalf = phase_ == frontend::RoundPhase::HalfTime && round_.minute() == 45;
        if (round_.minute() < minute_ && !secondHalf)
            fault("the round's minute went back");
        if (round_.goals().size() < goals_)
            fault("a goal of the round was lost");
        if (round_.version() < version_)
            fault("the round's version went back");
        if (round_.speed() < 0 || round_.speed() >= match::SpeedCount)
            fault("the speed left the slider");
        for (size_t i = 0; i < round_.goals().size(); ++i)
            if (round_.goals()[i].row >= round_.size())
                fault("a goal names no row");
        if (round_.phase() == frontend::RoundPhase::Over)
            for (size_t i = 0; i < round_.size(); ++i)
                if (!round_.row(i).over())
                    fault("the round is over with a row still to play");
        minute_ = round_.minute();
        phase_ = round_.phase();
        goals_ = round_.goals().size();
        version_ = round_.version();
    }

private:
    const frontend::Round& round_;
    int minute_ = 0;
    frontend::RoundPhase phase_ = frontend::RoundPhase::Ready;
    size_t goals_ = 0;
    uint64_t version_ = 0;
};

/// A match taken over from a row that plays stands where the row's match stands.
void takeOver(const frontend::RoundRow& row) {
    if (row.error)
        return;
    const std::unique_ptr<match::Match> taken = frontend::catchUp(*row.match);
    if (!taken)
        fault("a match that plays in its row cannot be taken over");
    const match::Match& fresh = *taken;
    if (fresh.phase() != match::Phase::Ready && fresh.phase() != match::Phase::NoReport &&
        (fresh.state().LineCursor != row.match->state().LineCursor ||
         fresh.state().ShootoutCursor != row.match->state().ShootoutCursor))
        fault("a match taken over does not stand on its row's line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view keys, rest = input;
    if (const size_t at = input.find(Separator); at != std::string_view::npos && at <= MaxKeys) {
        keys = input.substr(0, at);
        rest = input.substr(at + Separator.size());
    }
    std::vector<std::string> reports;
    for (;;) {
        const size_t at =
            reports.size() + 1 < MaxReports ? rest.find(Separator) : std::string_view::npos;
        const std::string name = "round " + std::to_string(reports.size() + 1) + ".txt";
        reports.push_back(fuzz::writeMatchFile(name, rest.substr(0, at)));
        if (at == std::string_view::npos)
            break;
        rest = rest.substr(at + Separator.size());
    }

    frontend::Round round(reports, setup());
    Checks checks(round);
    for (const char c : keys) {
        const auto key = static_cast<unsigned char>(c);
        const int arg = key >> 3;
        switch (key % 8) {
        case 0:
            round.pressPlay();
            break;
        case 1:
            round.setSpeed(arg % (match::SpeedCount + 2) - 1); // one past either end too
            break;
        case 2:
            round.skipToNextGoal();
            break;
        case 3:
            round.elapse(arg * 97);
            break;
        case 4:
            round.step();
            break;
        case 5:
            round.clearFlashes();
            break;
        case 6:
            takeOver(round.row(static_cast<size_t>(arg) % round.size()));
            break;
        default:
            waitForNext(round);
            break;
        }
        checks.after();
    }
    // Then the round goes on by itself, Continue pressed whenever it waits for it. Each step
    // presents a line, moves the clock on (bounded by the latest minute) or a kick on.
    long long bound = 40 * static_cast<long long>(size) + 4000;
    for (;;) {
        if (--bound < 0)
            fault("the round did not end");
        // Kick Off and Continue, never Pause: the shoot-outs run as play does.
        const frontend::RoundPhase phase = round.phase();
        if (round.canPlay() && phase != frontend::RoundPhase::Running &&
            phase != frontend::RoundPhase::Shootouts)
            round.pressPlay();
        else if (!waitForNext(round))
            break;
        checks.after();
    }
    if (round.phase() != frontend::RoundPhase::Over)
        fault("the round stands still before its end");

    frontend::Round straight(reports, setup());
    straight.playToTheEnd();
    for (size_t i = 0; i < round.size(); ++i)
        if (outcome(round.row(i)) != outcome(straight.row(i)))
            fault("the round ends otherwise when played straight through");
    return 0;
}
