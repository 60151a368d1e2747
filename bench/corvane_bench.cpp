// Corvane's figures, each against a reference measured in the same run.
#include "measure.h"

#include "app/desktop/Program.h"
#include "frontend/Clock.h"
#include "frontend/ReportList.h"
#include "frontend/Round.h"
#include "match/MatchProbe.h"
#include "platform/Timer.h"
#include "ui/RoundWindow.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <sys/resource.h>

namespace {

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = workDir().path().toStdString() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string sample(const char* name) {
    return std::string(CORVANE_SAMPLES) + "/" + name;
}

/// The bundled derby with its commentary repeated until the report has `lines` lines.
std::string reportOfLength(size_t lines) {
    std::ifstream in(sample("01-derby-decided-in-play.txt"));
    std::vector<std::string> all;
    for (std::string l; std::getline(in, l);)
        all.push_back(l);
    const std::vector<std::string> commentary(all.begin() + 28, all.begin() + 60);
    std::vector<std::string> out(all.begin(), all.begin() + 28);
    for (size_t i = 0; out.size() + (all.size() - 66) < lines; ++i)
        out.push_back(commentary[i % commentary.size()]);
    out.insert(out.end(), all.begin() + 66, all.end());
    std::string text;
    for (const auto& l : out)
        text += l + "\n";
    return text;
}

void reportChild(benchmark::State& state, const char* prefix, const ChildRun& run) {
    state.counters[std::string(prefix) + "_ms"] = run.seconds * 1000;
    state.counters[std::string(prefix) + "_rss_mb"] = run.maxRssKb / 1024.0;
}

// 1. Start-up to the first painted frame, against a bare Qt window of the same size.
void StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const ChildRun corvane = medianRun({STARTUP_CORVANE}, 9);
        const ChildRun bare = medianRun({STARTUP_BARE}, 9);
        state.SetIterationTime(corvane.seconds);
        reportChild(state, "corvane", corvane);
        reportChild(state, "bare", bare);
        state.counters["time_ratio"] = corvane.seconds / bare.seconds;
        state.counters["rss_ratio"] = double(corvane.maxRssKb) / double(bare.maxRssKb);
    }
}
BENCHMARK(StartupToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

struct OpenedProgram {
    std::unique_ptr<Program> program;
    explicit OpenedProgram(const std::string& report) {
        ProgramOptions options = ProgramOptions::headless();
        options.dictionary = sample("userdict.stat");
        program = std::make_unique<Program>(std::move(options));
        program->showMainWindow();
        program->form1().openReport(report);
    }
};

// 2a. Opening a typical 250-line report, in the process.
void OpenTypicalReport(benchmark::State& state) {
    const std::string report = writeFile("typical.txt", reportOfLength(250));
    OpenedProgram opened(report);
    TForm1& f = opened.program->form1();
    for (auto _ : state)
        f.openReport(report);
    if (f.match().reportLines().count() != 250 || !f.SpeedButton2->isEnabled())
        state.SkipWithError("the report did not open");
}
BENCHMARK(OpenTypicalReport)->Unit(benchmark::kMicrosecond);

// 2b. Opening a 135 MB report in the program, against `wc -l` on the same file.
void OpenLargeReport(benchmark::State& state) {
    const std::string report = writeFile("large.txt", reportOfLength(135 * 1024 * 1024 / 60));
    const std::string script = writeFile("open-large.script", "open " + report + "\n");
    const std::string idle = writeFile("idle.script", "dump\n");
    for (auto _ : state) {
        const ChildRun corvane = medianRun(
            {CORVANE_EXE, "--script", script, "--dictionary", sample("userdict.stat")}, 3);
        const ChildRun base =
            medianRun({CORVANE_EXE, "--script", idle, "--dictionary", sample("userdict.stat")}, 3);
        const ChildRun wc = medianRun({"/usr/bin/wc", "-l", report}, 3);
        state.SetIterationTime(corvane.seconds);
        reportChild(state, "corvane", corvane);
        reportChild(state, "corvane_base", base);
        reportChild(state, "wc", wc);
        state.counters["file_mb"] =
            double(std::ifstream(report, std::ios::ate | std::ios::binary).tellg()) / (1024 * 1024);
        state.counters["time_ratio_vs_wc"] = (corvane.seconds - base.seconds) / wc.seconds;
        state.counters["rss_ratio_vs_file_plus_base"] =
            corvane.maxRssKb / (state.counters["file_mb"] * 1024 + base.maxRssKb);
    }
}
BENCHMARK(OpenLargeReport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// 3. One tick's work for one line, every phrase list full, nothing matching.
void TickWork(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0));
    std::string line = "Min. 10 :(NGR) ";
    while (line.size() < length)
        line += "the ball is played square across the back line ";
    line.resize(length);
    OpenedProgram opened(writeFile("tick.txt", reportOfLength(150)));
    match::Match& m = opened.program->match();
    text::LineStore& lines = match::MatchProbe::report(m);
    lines.clear();
    for (int i = 0; i < 40; ++i)
        lines.add(line);
    for (auto& list : match::MatchProbe::state(m).PhraseLists)
        for (int e = 0; e < PhrasesPerList; ++e)
            list[static_cast<size_t>(e)] = "NoSuchPhrase" + std::to_string(e);
    for (auto _ : state) {
        match::MatchProbe::state(m).LineCursor = 28;
        match::MatchProbe::classify(m);
        match::MatchProbe::extractToken(m);
        match::MatchProbe::present(m);
    }
}
BENCHMARK(TickWork)->Arg(120)->Arg(4000)->Unit(benchmark::kMicrosecond);

// 4. Real-clock pacing: the lateness of each tick against its grid time.
void RealClockPacing(benchmark::State& state) {
    const int interval = static_cast<int>(state.range(0));
    for (auto _ : state) {
        frontend::RealClock clock;
        platform::TimerHub hub(clock);
        platform::Timer timer(hub, "Timer1", 1);
        std::vector<int64_t> lateness;
        timer.setInterval(interval);
        const int64_t start = clock.now();
        timer.setHandler("Timer1", [&] {
            const int64_t k = static_cast<int64_t>(lateness.size()) + 1;
            lateness.push_back(clock.now() - (start + k * interval));
            if (lateness.size() == 200)
                QCoreApplication::quit();
        });
        timer.setEnabled(true);
        QCoreApplication::exec();
        std::sort(lateness.begin(), lateness.end());
        state.counters["p50_late_ms"] = static_cast<double>(lateness[100]);
        state.counters["p99_late_ms"] = static_cast<double>(lateness[197]);
        state.counters["max_late_ms"] = static_cast<double>(lateness.back());
        state.SetIterationTime(static_cast<double>(clock.now() - start) / 1000.0);
    }
}
BENCHMARK(RealClockPacing)
    ->Arg(100)
    ->Arg(500)
    ->Arg(900)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// 5. A whole match of a bundled sample replayed headless, against its real time at "Normal".
void ScriptModeWholeMatch(benchmark::State& state) {
    const std::string script =
        writeFile("match.script", "open " + sample("01-derby-decided-in-play.txt") +
                                      "\npress SpeedButton2\nrun\npress SpeedButton2\nrun\n"
                                      "press SpeedButton3\npress Form2.SpeedButton1\n");
    for (auto _ : state) {
        const ChildRun run = medianRun(
            {CORVANE_EXE, "--script", script, "--dictionary", sample("userdict.stat")}, 5);
        state.SetIterationTime(run.seconds);
        reportChild(state, "script", run);
    }
}
BENCHMARK(ScriptModeWholeMatch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// 6. A summary of a round of reports at once: the time per report, the cost of each report
// beyond the program's start (against a summary of one report), and peak memory that stays
// flat as the number of reports grows (each report is replayed in a match of its own, freed
// before the next).
void SummaryOfARound(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::ifstream in(sample("01-derby-decided-in-play.txt"), std::ios::binary);
    const std::string derby((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> argv = {CORVANE_EXE, "--summary", "--json", "--dictionary",
                                     sample("userdict.stat")};
    for (int i = 0; i < count; ++i)
        argv.push_back(writeFile("round-" + std::to_string(i) + ".txt", derby));
    const std::vector<std::string> one(argv.begin(), argv.begin() + 6);
    for (auto _ : state) {
        const ChildRun run = medianRun(argv, 3);
        const ChildRun single = medianRun(one, 5);
        if (run.status != 0 || single.status != 0)
            state.SkipWithError("the summary failed");
        state.SetIterationTime(run.seconds);
        reportChild(state, "summary", run);
        state.counters["per_report_ms"] = run.seconds * 1000 / count;
        state.counters["beyond_startup_ms"] = (run.seconds - single.seconds) * 1000 / (count - 1);
    }
}
BENCHMARK(SummaryOfARound)
    ->Arg(20)
    ->Arg(200)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 7. A round at once: twenty matches on one clock.
/// A folder of `count` copies of the derby; its path.
std::string roundFolder(int count) {
    const std::string folder =
        workDir().path().toStdString() + "/round-of-" + std::to_string(count);
    QDir().mkpath(QString::fromStdString(folder));
    std::ifstream in(sample("01-derby-decided-in-play.txt"), std::ios::binary);
    const std::string derby((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 0; i < count; ++i)
        std::ofstream(folder + "/match " + std::to_string(i) + ".txt", std::ios::binary) << derby;
    return folder;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

match::Setup roundSetup() {
    match::Setup setup;
    setup.dictionary = sample("userdict.stat");
    return setup;
}

// The round window of twenty matches at "Normal" on the real clock, offscreen, for 30 s of
// the first half: the share of one core the whole program takes (steps, flashes, painting).
void RoundWindowTwentyAtNormal(benchmark::State& state) {
    const std::string folder = roundFolder(20);
    for (auto _ : state) {
        ProgramOptions options;
        options.dictionary = sample("userdict.stat");
        Program program(std::move(options));
        program.openRound(folder);
        RoundWindow& window = *program.roundWindow();
        window.pressPlay();
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        QTimer::singleShot(30000, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        const double cpu = cpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        state.counters["cpu_percent_of_a_core"] = 100 * cpu / wall;
        state.counters["round_minute"] = window.round().minute();
    }
}
BENCHMARK(RoundWindowTwentyAtNormal)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The engine alone: twenty matches played to the end at once, against the time the same
// round takes on the clock at "Normal" (a minute every 900 ms).
void RoundEngineTwentyAtNormal(benchmark::State& state) {
    const std::string folder = roundFolder(20);
    const std::vector<std::string> reports = frontend::reportsIn(folder);
    for (auto _ : state) {
        const double cpuStart = cpuSeconds();
        frontend::Round round(reports, roundSetup());
        int steps = 0;
        round.pressPlay();
        while (round.phase() != frontend::RoundPhase::Over) {
            if (round.phase() == frontend::RoundPhase::HalfTime)
                round.pressPlay();
            else
                round.step();
            ++steps;
        }
        const double cpu = cpuSeconds() - cpuStart;
        const double onTheClock = steps * match::TickIntervals[match::NormalSpeed] / 1000.0;
        state.SetIterationTime(cpu);
        state.counters["cpu_percent_of_a_core"] = 100 * cpu / onTheClock;
        state.counters["steps"] = steps;
    }
}
BENCHMARK(RoundEngineTwentyAtNormal)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The memory a match of the round holds (its report, squads, phrase lists and board), from
// the heap in use with a round of 200 against a round of 20.
void RoundMemoryPerMatch(benchmark::State& state) {
    const std::vector<std::string> twenty = frontend::reportsIn(roundFolder(20));
    const std::vector<std::string> many = frontend::reportsIn(roundFolder(200));
    const auto heap = [] { return static_cast<double>(mallinfo2().uordblks); };
    // The heap a round holds at 60', its boards holding what a match shows by then.
    const auto held = [&heap](const std::vector<std::string>& reports) {
        const double before = heap();
        frontend::Round round(reports, roundSetup());
        round.pressPlay();
        while (round.minute() < 60)
            round.phase() == frontend::RoundPhase::HalfTime ? round.pressPlay() : round.step();
        return heap() - before;
    };
    for (auto _ : state) {
        const double small = held(twenty);
        const double large = held(many);
        state.counters["kb_per_match"] = (large - small) / 180 / 1024;
        state.counters["kb_round_of_20"] = small / 1024;
    }
}
BENCHMARK(RoundMemoryPerMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

// The size of a match's page data against its report's: bytes of data per byte of report for
// each bundled sample and for the derby's commentary (its goals and substitutions too) said
// over and over, 2,000 and 20,000 lines long. The same figure at both lengths is data that
// grows in step with the report.
/// The bytes of the page data that `corvane --html` writes for `report`.
double pageDataBytes(const std::string& report) {
    const std::string page = writeFile("page.html", "");
    const ChildRun run = runChild({CORVANE_EXE, "--html", report, "-o", page});
    std::ifstream in(page, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string open = "<script type=\"application/json\" id=\"match-data\">";
    const size_t from = text.find(open);
    if (run.status != 0 || from == std::string::npos)
        return -1;
    return static_cast<double>(text.find("</script>", from) - from - open.size());
}
void PageDataPerReportByte(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> reports;
    for (const char* name : {"01-derby-decided-in-play.txt", "02-cup-tie-penalties.txt",
                             "03-league-thrashing.txt", "04-league-player-tables.txt",
                             "05-cup-sudden-death-player-tables.txt", "06-cup-double-figures.txt"})
        reports.emplace_back(std::string(name).substr(0, 2), sample(name));
    for (size_t lines : {2000, 20000})
        reports.emplace_back(
            "long_" + std::to_string(lines),
            writeFile("long-" + std::to_string(lines) + ".txt", reportOfLength(lines)));
    for (auto _ : state) {
        for (const auto& [name, report] : reports) {
            const double data = pageDataBytes(report);
            if (data < 0)
                state.SkipWithError("no page written");
            state.counters["per_byte_" + name] =
                data / static_cast<double>(std::filesystem::file_size(report));
        }
    }
}
BENCHMARK(PageDataPerReportByte)->Iterations(1)->Unit(benchmark::kMillisecond);

// 8. A match spoken into an audio file (--radio -o): the time it takes for the derby, whole
// and its highlights, as WAV and as Ogg Vorbis, with each file's size.
void RadioAudioOfAMatch(benchmark::State& state) {
    const bool highlights = state.range(0) != 0;
    const bool ogg = state.range(1) != 0;
    const std::string file = workDir().path().toStdString() + "/radio" + (ogg ? ".ogg" : ".wav");
    std::vector<std::string> argv = {CORVANE_EXE,
                                     "--radio",
                                     sample("01-derby-decided-in-play.txt"),
                                     "--dictionary",
                                     sample("userdict.stat"),
                                     "-o",
                                     file};
    if (highlights)
        argv.push_back("--highlights");
    for (auto _ : state) {
        const ChildRun run = medianRun(argv, 3);
        if (run.status != 0)
            state.SkipWithError("--radio -o failed (a build that cannot speak?)");
        state.SetIterationTime(run.seconds);
        reportChild(state, "radio", run);
        state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    }
    state.SetLabel(std::string(highlights ? "highlights" : "whole match") +
                   (ogg ? ", ogg" : ", wav"));
}
BENCHMARK(RadioAudioOfAMatch)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const auto app = startQt(argc, argv, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
