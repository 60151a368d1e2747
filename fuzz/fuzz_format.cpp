// A report format file and a report: the format parser, written-out formats read
// back, and detection with the parsed and the shipped formats.
// The input is a format, "\n%%%%\n" and a report; without the separator it is both.
#include "match/ReportFormat.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

namespace {

void fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

// Loaded on the first call and kept for later inputs; a file that does not load aborts the run.
const std::vector<match::ReportFormat>& shippedFormats() {
    static const std::vector<match::ReportFormat> formats = [] {
        std::vector<match::ReportFormat> all;
        for (const char* name : {"/player-tables.format", "/classic.format"}) {
            auto result = match::loadReportFormat(CORVANE_FORMATS + std::string(name));
            if (!std::holds_alternative<match::ReportFormat>(result))
                fail("a shipped format does not load");
            all.push_back(std::get<match::ReportFormat>(result));
        }
        return all;
    }();
    return formats;
}

// Every cell of the format read from the report, where its line exists.
size_t readEveryCell(const match::ReportFormat& f, const text::LineStore& lines) {
    // The footer is put together from its line and its field, so that it goes through the same
    // checks as the other cells.
    std::vector<match::Cell> cells = {f.headerHome,
                                      f.headerAway,
                                      f.homeName,
                                      f.awayName,
                                      f.homeCode,
                                      f.awayCode,
                                      {f.footerLine, f.footerText}};
    cells.insert(cells.end(), f.homeStatistics.begin(), f.homeStatistics.end());
    cells.insert(cells.end(), f.awayStatistics.begin(), f.awayStatistics.end());
    size_t total = 0;
    for (const match::Cell& c : cells) {
        if (c.line.isNone())
            continue;
        // The line is resolved against the report's length and can fall outside a short report, so
        // both ends are checked before it is read.
        const long long i = c.line.resolve(lines.count());
        if (i >= 0 && i < lines.count()) {
            const std::string text = match::fieldText(lines.line(i), c.field);
            // A text shorter than its field is accepted, down to an empty one; only a longer one
            // is a failure.
            if (text.size() > static_cast<size_t>(c.field.length))
                fail("a field longer than its length");
            if (c.field.trimTrailing && !text.empty() && text.back() == ' ')
                fail("a trimmed field ends in a space");
            total += text.size();
        }
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = "\n%%%%\n";
    const size_t at = input.find(separator);
    // Without a separator `at` is npos and substr takes the whole input, so the same bytes serve
    // as format and report. With the separator at 4, the format is bytes 0 to 3 and the report
    // starts at 10.
    const std::string_view formatText = input.substr(0, at);
    const std::string_view reportText =
        at == std::string_view::npos ? input : input.substr(at + separator.size());

    text::LineStore report;
    report.loadFromText(reportText);
    // A copy, because the parsed format is added to it below and must not stay for the next input.
    std::vector<match::ReportFormat> formats = shippedFormats();

    auto result = match::parseReportFormat(formatText, "fuzz.format");
    if (const auto* error = std::get_if<match::FormatError>(&result)) {
        // Refusing a format is a valid outcome, but the message must not be empty and the text
        // must fit on one line.
        const std::string text = error->text();
        if (error->message.empty() || text.find_first_of("\r\n") != std::string::npos)
            fail("an error message that is empty or runs over several lines");
    } else {
        const match::ReportFormat& f = std::get<match::ReportFormat>(result);
        // The parsed format is written out, parsed again and compared, which catches anything the
        // writer loses or the parser reads differently.
        auto again = match::parseReportFormat(match::formatFileText(f), "again.format");
        if (!std::holds_alternative<match::ReportFormat>(again) ||
            !(std::get<match::ReportFormat>(again) == f))
            fail("a format written out does not read back the same");
        readEveryCell(f, report);
        // Inserting moves the elements, so it has to come before `chosen` is bound to what may be
        // one of them.
        formats.insert(formats.begin(), f);
    }

    const match::ReportFormat& chosen = match::chooseFormat(formats, report);
    // The built-in classic format is recognised by its address and is exempt from this check and
    // the next. A copy of it loaded from a file is not exempt: its rules must exist and hold.
    if (&chosen != &match::classicFormat() && !match::formatMatches(chosen, report))
        fail("a format chosen whose rules do not hold");
    if (chosen.detection.empty() && &chosen != &match::classicFormat())
        fail("a format without rules chosen");
    readEveryCell(chosen, report);
    return 0;
}
