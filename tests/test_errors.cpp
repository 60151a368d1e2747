// Error boxes keep their message and explain it: which file, what is wrong with
// it in a user's words, and what to do.
#include "TestSupport.h"

#include "ui/Unit1.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::string linesOf(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

struct ErrorCase {
    const char* name;
    // This is a function and not a ready path because the folder exists only while the test runs.
    // For the same reason the expected explanation holds "<path>" until then.
    std::function<std::string(const support::TempDir&)> makeReport; // returns its path
    // This is true for a report long enough to open but too short to replay: its box is due only
    // once the button is pressed.
    bool kickOff;
    std::string message;
    std::string explanation; // "<path>" stands for the report's path
};

class ExplainedErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ExplainedErrors, TheBoxSaysWhichFileWhatIsWrongAndWhatToDo) {
    const ErrorCase& c = GetParam();
    support::TempDir dir;
    // A dictionary is supplied in each case of the table, so that the box is about the report. The
    // test at the end covers a missing or short dictionary.
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    const std::string report = c.makeReport(dir);
    support::TestProgram prog(dictionary);
    prog.open(report);
    if (c.kickOff)
        prog.f1().SpeedButton2->press();
    const std::vector<support::Box> boxes = prog.boxes();
    // This has to stop the test when no box was shown, since boxes[0] below would then read past
    // the end of the vector.
    ASSERT_EQ(boxes.size(), 1u);
    // An empty message stands for the one of a file that cannot be opened.
    const std::string message = c.message.empty() ? "Cannot open file " + report + "." : c.message;
    EXPECT_EQ(boxes[0].text, message);
    std::string explanation = c.explanation;
    // The 6 is the length of "<path>", and one occurrence is replaced. An explanation without the
    // placeholder would make replace throw std::out_of_range, so each new case needs it.
    explanation.replace(explanation.find("<path>"), 6, report);
    EXPECT_EQ(boxes[0].explanation, explanation);
}

const std::string Choose = ". Choose a match report file written by the match simulator.";
const std::string CutShort =
    ". It may have been cut short, or it is not a match report: choose a complete report.";

// The negative index and the stated minimum belong together: 60 lines against 78 give -18, and 80
// against 84 give -4. Change one and the other must follow.
INSTANTIATE_TEST_SUITE_P(
    Reports, ExplainedErrors,
    testing::Values(
        ErrorCase{"Missing", [](const auto& d) { return d.path("gone.txt"); }, false, "",
                  "The report <path> does not exist" + Choose},
        ErrorCase{"Folder",
                  [](const auto& d) {
                      ::mkdir(d.path("folder.txt").c_str(), 0700);
                      return d.path("folder.txt");
                  },
                  false, "", "The report <path> is a folder, not a file" + Choose},
        ErrorCase{"NamedPipe",
                  [](const auto& d) {
                      ::mkfifo(d.path("pipe.txt").c_str(), 0600);
                      // Opening a pipe for reading normally waits for a writer, and none comes
                      // here, so a program that opened it before looking at its kind would hang
                      // this test.
                      return d.path("pipe.txt");
                  },
                  false, "", "The report <path> is a named pipe, not a file" + Choose},
        ErrorCase{"Empty", [](const auto& d) { return d.write("empty.txt", ""); }, false,
                  "List index out of bounds (-40)",
                  "The report <path> is empty. Choose a match report written by the match "
                  "simulator."},
        ErrorCase{"TooShortToOpen", [](const auto& d) { return d.write("60.txt", linesOf(60)); },
                  false, "List index out of bounds (-18)",
                  "The report <path> has 60 lines, where the classic layout needs at least 78 "
                  "to open" +
                      CutShort},
        ErrorCase{"TooShortToReplay", [](const auto& d) { return d.write("80.txt", linesOf(80)); },
                  true, "List index out of bounds (-4)",
                  "The report <path> has 80 lines, where the classic layout needs at least 84 "
                  "to be replayed" +
                      CutShort}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(ExplainedErrors, ADictionaryThatIsMissingOrShortIsNamed) {
    support::TempDir dir;
    // The report is built from the defaults, which leaves the dictionary as the thing to go wrong.
    const std::string report = dir.write("r.txt", support::buildReport({}));
    {
        const std::string missing = dir.path("nowhere.stat");
        support::TestProgram prog(missing);
        prog.open(report);
        ASSERT_EQ(prog.boxes().size(), 1u);
        EXPECT_EQ(prog.boxes()[0].text, "Cannot open file " + missing + ".");
        EXPECT_EQ(prog.boxes()[0].explanation,
                  "The phrase dictionary " + missing +
                      " of the classic layout does not exist. Put it back (reinstalling Corvane "
                      "restores the ones it comes with), or name another with --dictionary.");
    }
    {
        // With one line in the file, index 0 exists and index 1 is the first one missing, hence
        // the (1) in the message.
        const std::string oneLine = dir.write("one.stat", "GoalPhrases       GOAL!\n");
        support::TestProgram prog(oneLine);
        prog.open(report);
        ASSERT_EQ(prog.boxes().size(), 1u);
        EXPECT_EQ(prog.boxes()[0].text, "List index out of bounds (1)");
        EXPECT_EQ(prog.boxes()[0].explanation,
                  "The phrase dictionary " + oneLine +
                      " has 1 of its 12 lines. Give it all twelve, one line for each kind of "
                      "phrase, as the documentation of the report format shows.");
    }
}

} // namespace
