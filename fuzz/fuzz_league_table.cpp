// A league's table file from hostile bytes, as --table and the terminal round read it.
// Checks: reading ends with a table or an error naming a line of the input; a table read is in
// table order, and what is written of it reads back to the same table and is written again
// byte for byte; results counted on it (between its own teams, and with a team new to it)
// keep it so.
//
// Input: the table file's bytes.
#include "frontend/LeagueTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz_league_table: %s\n", what);
    std::abort();
}

/// The table written reads back to itself, and is written again to the same bytes.
void checkRoundTrip(const frontend::LeagueTable& table) {
    for (size_t i = 1; i < table.teams.size(); ++i)
        if (frontend::ranksAbove(table.teams[i], table.teams[i - 1]))
            fault("a table out of order");
    const std::string text = frontend::leagueTableText(table);
    const frontend::TableRead again = frontend::parseLeagueTable(text, "table.txt");
    const auto* read = std::get_if<frontend::LeagueTable>(&again);
    if (!read)
        fault("a table written does not read back");
    if (!(*read == table))
        fault("a table written reads back to another");
    if (frontend::leagueTableText(*read) != text)
        fault("a table written twice differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const frontend::TableRead read = frontend::parseLeagueTable(bytes, "table.txt");
    if (const auto* error = std::get_if<frontend::TableError>(&read)) {
        size_t lines = 1;
        for (char c : bytes)
            lines += c == '\n';
        if (error->line < 1 || static_cast<size_t>(error->line) > lines || error->why.empty())
            fault("an error that names no line of the input");
        return 0;
    }
    frontend::LeagueTable table = std::get<frontend::LeagueTable>(read);
    checkRoundTrip(table);
    // Results: the first team against the last, and against a team new to the table.
    if (!table.teams.empty()) {
        const std::string first = table.teams.front().team, last = table.teams.back().team;
        const int goals = static_cast<int>(size % 7);
        table.addResult(first, last, goals, 3);
        table.addResult("A team new to the table", first, 0, goals);
        checkRoundTrip(table);
    }
    return 0;
}
