#include "app/CommandLine.h"

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto takeValue = [&](std::optional<std::string>& into) -> std::optional<std::string> {
            if (into)
                return a + " given twice";
            if (i + 1 >= args.size())
                return a + " needs an argument";
            into = args[++i];
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--dictionary" || a == "--script" || a == "--layout") {
            if (auto error = takeValue(a == "--script"   ? cl.script
                                       : a == "--layout" ? cl.layout
                                                         : cl.dictionary))
                return *error;
        } else if (a == "--") {
            if (i + 2 != args.size() || cl.report)
                return std::string("expected one report after --");
            cl.report = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else if (cl.report) {
            return "more than one report given";
        } else {
            cl.report = a;
        }
    }
    if (cl.script && cl.report)
        return std::string("a script and a report cannot be given together");
    return cl;
}
