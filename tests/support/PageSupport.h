#pragma once

// What the tests of the web pages share: running the program, its summary of a report, and
// reading a page's data.

#include "text/Bytes.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace support {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the program built beside the tests, in `dir`, and waits for its end.
ProgramRun runCorvane(const QStringList& args, const QString& dir = {});

/// A run of the program in harder conditions.
struct RunConditions {
    std::optional<unsigned long> fileSizeLimit; // the most bytes a file it writes may hold
    QString standardOutput;                     // a file its standard output goes to
};
ProgramRun runCorvane(const QStringList& args, const RunConditions& conditions);

/// The summary's JSON object of one report (corvane --summary --json).
QJsonObject summaryOf(const std::string& report);

/// A summary's text as its text form shows it: the report's bytes decoded as the windows
/// show them, a control character made U+FFFD.
std::string shown(const QJsonValue& summaryText, text::TextEncoding encoding);
std::vector<std::string> shownList(const QJsonValue& summaryArray, text::TextEncoding encoding);

/// How a report's texts are shown, from its file.
text::TextEncoding encodingOf(const std::string& report);

/// The JSON of a page's match data.
QJsonObject pageData(const std::string& page);
/// The data of a round's page (play-the-round.html).
QJsonObject roundPageData(const std::string& page);

/// The bundled samples.
extern const std::vector<std::string> Samples;

} // namespace support
