/*
 * Prepares what a fuzz target with a window needs: one Qt application for the process, files in a
 * temporary folder, and a headless program whose file dialog answers with a given report.
 * Splitting an input writes its parts under fixed names, so each input replaces the files of the
 * one before.
 */
#include "FuzzHarness.h"

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>

namespace fuzz {

void startQt() {
    static int argc = 1;
    static char name[] = "corvane-fuzz";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process and never destroyed: the fuzzer ends it with exit(),
    // when Qt's own statics may already be gone.
    static QCoreApplication* app = nullptr;
    if (app)
        return;
    // Set before the application is created, so that messages from its start are dropped too.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    app = ::startQt(argc, argv, true).release();
}

std::string writeFile(const std::string& name, const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::unique_ptr<Program> startProgram(const std::string& dictionary, const std::string& report) {
    startQt();
    ProgramOptions options = ProgramOptions::headless();
    options.dictionary = dictionary;
    // The path is captured by value, because the dialog can be asked after this call has returned.
    options.fileDialog = [report](const std::string&) {
        return std::optional<std::string>(report);
    };
    auto program = std::make_unique<Program>(std::move(options));
    program->showMainWindow();
    return program;
}

void splitInput(const uint8_t* data, size_t size, std::string& dictionary, std::string& report) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string separator = "\n%%%%\n";
    const size_t at = input.find(separator);
    if (at == std::string::npos) {
        dictionary = CORVANE_SAMPLES "/userdict.stat";
        report = writeFile("report.txt", data, size);
        return;
    }
    dictionary = writeFile("userdict.stat", data, at);
    // The separator is 6 bytes long: found at 10, it makes the report start at 16.
    const size_t from = at + separator.size();
    report = writeFile("report.txt", data + from, size - from);
}

} // namespace fuzz
