/*
 * Runs the program as a child process and turns what it writes into values that tests can check.
 * Both ways of running it prepare a QProcess and pass it to one helper that starts it, waits and
 * collects status and output. The summary comes through such a run, while a page's data is cut out
 * of page text the caller already holds.
 */
#include "PageSupport.h"

#include "MatchSupport.h"
#include "frontend/PlainText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <sys/resource.h>

namespace support {

const std::vector<std::string> Samples = {
    "01-derby-decided-in-play.txt", "02-cup-tie-penalties.txt", "03-league-thrashing.txt",
    "04-league-player-tables.txt", "05-cup-sudden-death-player-tables.txt"};

namespace {

ProgramRun run(QProcess& p, const QStringList& args) {
    p.start(CORVANE_EXE, args);
    p.waitForFinished(600000);
    // After a crash QProcess gives no valid exit code, so -1 takes its place.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

} // namespace

ProgramRun runCorvane(const QStringList& args, const QString& dir) {
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    return run(p, args);
}

ProgramRun runCorvane(const QStringList& args, const RunConditions& conditions) {
    QProcess p;
    // With the output sent to a file, QProcess has nothing to read back and `out` stays empty.
    if (!conditions.standardOutput.isEmpty())
        p.setStandardOutputFile(conditions.standardOutput);
    if (const auto limit = conditions.fileSizeLimit) {
        // The modifier runs in the child before the program is loaded, so the limit binds the
        // program and not the test process.
        p.setChildProcessModifier([limit] {
            const rlimit files{*limit, *limit};
            ::setrlimit(RLIMIT_FSIZE, &files);
        });
    }
    return run(p, args);
}

QJsonObject summaryOf(const std::string& report) {
    const ProgramRun run = runCorvane({"--summary", "--json", QString::fromStdString(report)});
    // Output that does not parse as JSON ends as an empty object.
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

text::TextEncoding encodingOf(const std::string& report) {
    return text::displayEncoding(readFile(report));
}

// toLatin1 turns the characters back into the report's bytes: U+00E9 becomes byte E9, which
// `encoding` then decodes.
std::string shown(const QJsonValue& summaryText, text::TextEncoding encoding) {
    // The summary writes byte b as the character U+00bb.
    return printable(summaryText.toString().toLatin1().toStdString(), encoding);
}

std::vector<std::string> shownList(const QJsonValue& summaryArray, text::TextEncoding encoding) {
    std::vector<std::string> list;
    for (const QJsonValue& v : summaryArray.toArray())
        list.push_back(shown(v, encoding));
    return list;
}

namespace {

// The JSON of the page's data element with this id.
QJsonObject dataElement(const std::string& page, const std::string& id) {
    // The tag is matched character for character, so the page must write its attributes in this
    // order and spacing.
    const std::string open = "<script type=\"application/json\" id=\"" + id + "\">";
    const size_t from = page.find(open);
    if (from == std::string::npos)
        return {};
    const size_t start = from + open.size();
    const size_t end = page.find("</script>", start);
    return QJsonDocument::fromJson(QByteArray::fromStdString(page.substr(start, end - start)))
        .object();
}

} // namespace

QJsonObject pageData(const std::string& page) {
    return dataElement(page, "match-data");
}

QJsonObject roundPageData(const std::string& page) {
    return dataElement(page, "round-data");
}

} // namespace support
