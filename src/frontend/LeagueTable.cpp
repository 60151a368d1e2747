// A league's table: its file, its rules and the live table of a round.
#include "frontend/LeagueTable.h"

#include "match/FinalLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace frontend {

namespace fs = std::filesystem;

namespace {

/// The name's column: printf's %-21s pads a shorter name to 21 bytes.
constexpr size_t NameWidth = 21;
/// The largest count a line may hold: far beyond any league's, and small enough that points
/// (three a win) and goal differences never overflow.
constexpr long long MaxCount = 100'000'000;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a view into the caller's bytes, not a copy, so it lasts no longer than they do. Text
// that is all spaces and tabs comes back empty, which callers test for.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A whole word as a number: digits, a minus sign before them allowed.
std::optional<long long> number(std::string_view word) {
    long long value = 0;
    if (word.empty() || word.front() == '+')
        return std::nullopt;
    // The parse must reach the word's last byte: "12" passes, while "12x" and "2-1" stop early and
    // are refused. A value too big for long long comes back as an error code and is refused too.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// Holds a view of the line, so the line's bytes must outlive it. The offset lets teamLine cut the
// name out of the raw line.
struct Word {
    std::string_view text;
    size_t at; // where it begins in its line
};

std::vector<Word> wordsOf(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t from = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        // Blanks at the end of the line leave i equal to from, so no empty word is added.
        if (i > from)
            words.push_back({line.substr(from, i - from), from});
    }
    return words;
}

/// A line read as a team's, or why it is none.
std::variant<Standing, std::string> teamLine(std::string_view line) {
    const std::vector<Word> words = wordsOf(line);
    if (words.size() < 8)
        return std::string("it does not end in eight numbers");
    long long n[8];
    // Counts from the end, since a name may have any number of words. In "1 Red Star 3 2 1 0 5 2 3
    // 7" there are 11 words, so the numbers begin at word 3 and words 1 and 2 are the name.
    for (size_t i = 0; i < 8; ++i) {
        const auto value = number(words[words.size() - 8 + i].text);
        if (!value)
            return std::string("it does not end in eight numbers");
        n[i] = *value;
    }
    // The place need only be a number; its value is dropped, because the order is worked out
    // afresh after reading.
    if (words.size() < 9 || !number(words.front().text))
        return std::string("it does not begin with the team's place");
    if (words.size() < 10)
        return std::string("it names no team between its place and its numbers");
    // This bound has to come before the casts to int below. With each count at most 100,000,000,
    // points reach at most 400,000,000 and still fit. The last two numbers are never narrowed,
    // only compared as long long.
    for (int i = 0; i < 6; ++i) // the goal difference and points are checked against them
        if (n[i] < -MaxCount || n[i] > MaxCount)
            return std::string("a number of it is too large");
    // The name is cut from the line itself rather than joined from its words, so blanks inside it
    // stay as written; trimming then drops the padding before the first number.
    const size_t nameFrom = words[1].at;
    const size_t nameEnd = words[words.size() - 8].at;
    Standing s;
    s.team = std::string(trimmed(line.substr(nameFrom, nameEnd - nameFrom)));
    s.played = static_cast<int>(n[0]);
    s.won = static_cast<int>(n[1]);
    s.drawn = static_cast<int>(n[2]);
    s.lost = static_cast<int>(n[3]);
    s.goalsFor = static_cast<int>(n[4]);
    s.goalsAgainst = static_cast<int>(n[5]);
    // Only the six counts are held to zero or more; the goal difference may be negative.
    for (int i = 0; i < 6; ++i)
        if (n[i] < 0)
            return std::string("a count of it is below zero");
    // For example, 3 played with 2 won, 1 drawn and 0 lost passes, while 4 played with the same
    // results is refused.
    if (s.played != s.won + s.drawn + s.lost)
        return "its " + std::to_string(s.played) + " played are not its won, drawn and lost (" +
               std::to_string(s.won + s.drawn + s.lost) + ")";
    if (n[6] != s.goalDifference())
        return "its goal difference " + std::to_string(n[6]) +
               " is not its goals for less its goals against (" +
               std::to_string(s.goalDifference()) + ")";
    if (n[7] != s.points())
        return "its " + std::to_string(n[7]) + " points are not three a win and one a draw (" +
               std::to_string(s.points()) + ")";
    return s;
}

// Finds the team's line or appends one with zero figures. The name must come already trimmed, as
// it is compared byte for byte. The reference is good only until the next call, since adding a
// team can move the vector's storage.
Standing& standingOf(LeagueTable& table, std::string_view team) {
    for (Standing& s : table.teams)
        if (s.team == team)
            return s;
    table.teams.push_back(Standing{std::string(team)});
    return table.teams.back();
}

// Goals are given from this team's side, so a match is counted by two calls with the goals
// swapped: 2 and 1 for the winner, 1 and 2 for the loser.
void count(Standing& s, int goalsFor, int goalsAgainst) {
    ++s.played;
    s.goalsFor += goalsFor;
    s.goalsAgainst += goalsAgainst;
    if (goalsFor > goalsAgainst)
        ++s.won;
    else if (goalsFor == goalsAgainst)
        ++s.drawn;
    else
        ++s.lost;
}

} // namespace

bool ranksAbove(const Standing& a, const Standing& b) {
    if (a.points() != b.points())
        return a.points() > b.points();
    if (a.goalDifference() != b.goalDifference())
        return a.goalDifference() > b.goalDifference();
    if (a.goalsFor != b.goalsFor)
        return a.goalsFor > b.goalsFor;
    // The name settles what the figures leave level, so two teams tie here only if their names are
    // equal too.
    return a.team < b.team;
}

// The pointer leads into the teams vector, so adding a team or reordering the table makes it
// stale.
const Standing* LeagueTable::find(std::string_view team) const {
    team = trimmed(team);
    for (const Standing& s : teams)
        if (s.team == team)
            return &s;
    return nullptr;
}

void LeagueTable::order() {
    std::stable_sort(teams.begin(), teams.end(), ranksAbove);
}

void LeagueTable::addResult(std::string_view home, std::string_view away, int homeGoals,
                            int awayGoals) {
    // Each side is looked up and counted in its own statement, because adding the away team may
    // move the home team's line in memory.
    count(standingOf(*this, trimmed(home)), homeGoals, awayGoals);
    count(standingOf(*this, trimmed(away)), awayGoals, homeGoals);
    order();
}

std::string TableError::text() const {
    return line > 0 ? file + ", line " + std::to_string(line) + ": " + why : file + ": " + why;
}

TableRead parseLeagueTable(std::string_view bytes, const std::string& file) {
    LeagueTable table;
    std::map<std::string, int, std::less<>> lineOf; // each team's line, to tell one named twice
    int lineNumber = 0;
    int nonBlank = 0;
    size_t from = 0;
    while (from < bytes.size()) {
        // A last line without a line end has no '\n' to find; taking the smaller of npos and the
        // size makes it run to the end of the bytes, and the step past it ends the loop.
        const size_t end = std::min(bytes.find('\n', from), bytes.size());
        std::string_view line = bytes.substr(from, end - from);
        from = end + 1;
        ++lineNumber;
        // Drops the carriage return of a "\r\n" line end, which isBlank does not count as a blank
        // and which would otherwise stick to the last number.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (trimmed(line).empty())
            continue;
        ++nonBlank;
        auto read = teamLine(line);
        if (const auto* why = std::get_if<std::string>(&read)) {
            // Blank lines do not use up the two headings. Once a team has been read this no longer
            // applies, so a bad second line after a good first one is an error.
            if (nonBlank <= 2 && table.teams.empty())
                continue; // a heading line
            return TableError{file, lineNumber, *why};
        }
        Standing& s = std::get<Standing>(read);
        if (const auto seen = lineOf.find(s.team); seen != lineOf.end())
            return TableError{file, lineNumber,
                              "its team " + s.team + " has a line already (line " +
                                  std::to_string(seen->second) + ")"};
        // The name is noted before the move below, which may leave s.team empty.
        lineOf.emplace(s.team, lineNumber);
        table.teams.push_back(std::move(s));
    }
    table.order();
    return table;
}

TableRead readLeagueTable(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before the error code, since the status of a missing file can set that code as well,
    // and a missing file must give an empty table rather than an error.
    if (status.type() == fs::file_type::not_found)
        return LeagueTable{};
    if (ec)
        return TableError{path, 0, "it cannot be read (" + ec.message() + ")"};
    if (status.type() != fs::file_type::regular)
        return TableError{path, 0, "it is not a file"};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (!in || !(bytes << in.rdbuf()))
        return TableError{path, 0, "it cannot be read"};
    return parseLeagueTable(bytes.str(), path);
}

// The headings: the columns' names stand where printf's fields put the numbers under them
// ("%-4d " for the place, then "%-21s" for the name, ...). The dashes are as long as a row
// whose name fills its 21 bytes: 65, the heading's own length.
const std::string_view TableHeading =
    "Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n"
    "-----------------------------------------------------------------\n";

std::string leagueTableText(const LeagueTable& table) {
    std::string out(TableHeading);
    int place = 0;
    for (const Standing& s : table.teams) {
        char row[160];
        // The name goes in by hand rather than through %-21s, so that no byte of it (even a
        // NUL) is lost; it pads alike.
        std::snprintf(row, sizeof row, "%-4d ", ++place);
        out += row;
        out += s.team;
        // A name longer than the column is written whole and pushes the numbers right; the
        // subtraction is reached only when it cannot wrap below zero.
        if (s.team.size() < NameWidth)
            out.append(NameWidth - s.team.size(), ' ');
        // The leading space keeps a name that fills or overruns its column apart from the played
        // count, so the line can be split into words again.
        std::snprintf(row, sizeof row, " %3d %4d %3d %3d %5d %4d %4d %5d\n", s.played, s.won,
                      s.drawn, s.lost, s.goalsFor, s.goalsAgainst, s.goalDifference(), s.points());
        out += row;
    }
    return out;
}

std::optional<int> goalCount(std::string_view text) {
    text = trimmed(text);
    // At most four characters are taken, so the value is 9999 at the largest and the cast to int
    // below loses nothing.
    if (text.empty() || text.size() > 4 || text.front() == '-')
        return std::nullopt;
    const auto value = number(text);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

// The live table.

LiveTable liveTable(const LeagueTable& before, const Round& round) {
    // Two copies are kept: this one stays as the table stood before the round and gives
    // placeBefore, while the other takes the round's goals.
    LeagueTable ordered = before;
    ordered.order();
    LeagueTable now = ordered;
    std::map<std::string, LiveMatch, std::less<>> matches; // each team's first row
    for (size_t i = 0; i < round.size(); ++i) {
        const RoundRow& row = round.row(i);
        if (row.error || !row.match || row.match->phase() == match::Phase::NoReport)
            continue;
        const std::optional<int> home = goalCount(row.counted.first);
        const std::optional<int> away = goalCount(row.counted.second);
        if (!home || !away)
            continue;
        const match::Phase phase = row.match->phase();
        const bool kickedOff = phase != match::Phase::Ready;
        const std::string homeTeam(trimmed(row.match->board().homeName));
        const std::string awayTeam(trimmed(row.match->board().awayName));
        if (homeTeam.empty() || awayTeam.empty())
            continue; // a team without a name has no line in any table
        for (const bool atHome : {true, false}) {
            const std::string& team = atHome ? homeTeam : awayTeam;
            const int goalsFor = atHome ? *home : *away;
            const int goalsAgainst = atHome ? *away : *home;
            // The line is looked up even before kick-off, so a new team is listed with zero
            // figures while its match is still Ready. The reference is done with before the next
            // pass can add another team.
            Standing& s = standingOf(now, team);
            if (kickedOff)
                count(s, goalsFor, goalsAgainst);
            LiveMatch m;
            m.row = i;
            m.home = atHome;
            m.kickedOff = kickedOff;
            m.live = kickedOff && !row.playOver();
            m.goalsFor = std::string(trimmed(atHome ? row.counted.first : row.counted.second));
            m.goalsAgainst = std::string(trimmed(atHome ? row.counted.second : row.counted.first));
            m.state = goalsFor > goalsAgainst    ? MatchState::Winning
                      : goalsFor == goalsAgainst ? MatchState::Drawing
                                                 : MatchState::Losing;
            // Emplace leaves an existing entry alone, so a team found in two rows shows the first
            // as its match, though both rows count in its figures.
            matches.emplace(team, std::move(m));
        }
    }
    // Ordered once after all rows are counted; places are then simply positions in the vector.
    now.order();

    LiveTable live;
    for (size_t i = 0; i < now.teams.size(); ++i) {
        LiveStanding line;
        line.standing = now.teams[i];
        line.place = static_cast<int>(i) + 1;
        for (size_t j = 0; j < ordered.teams.size(); ++j)
            if (ordered.teams[j].team == line.standing.team)
                line.placeBefore = static_cast<int>(j) + 1;
        // A smaller place is higher up: from 3 to 1 is Up, from 1 to 3 is Down. The missing
        // earlier place is tested first, so it is never dereferenced when empty.
        line.move = !line.placeBefore                ? TableMove::New
                    : line.place < *line.placeBefore ? TableMove::Up
                    : line.place > *line.placeBefore ? TableMove::Down
                                                     : TableMove::Same;
        if (const auto m = matches.find(line.standing.team); m != matches.end())
            line.match = m->second;
        live.teams.push_back(std::move(line));
    }
    return live;
}

LiveStandingText liveStandingText(const LiveStanding& line, const ShownText& shown) {
    LiveStandingText t;
    const Standing& s = line.standing;
    t.place = std::to_string(line.place);
    switch (line.move) {
    case TableMove::Up:
        t.move = "\u25B2";
        break;
    case TableMove::Down:
        t.move = "\u25BC";
        break;
    case TableMove::New:
        t.move = "new";
        break;
    case TableMove::Same:
        break;
    }
    t.team = shown(s.team);
    t.played = std::to_string(s.played);
    // The minus sign comes from to_string itself, so only a positive difference needs a sign
    // added; zero stays "0".
    t.goalDifference = (s.goalDifference() > 0 ? "+" : "") + std::to_string(s.goalDifference());
    t.points = std::to_string(s.points());
    // A match that is Ready already has a LiveMatch with goals in it, so the kick-off test is what
    // keeps its score blank.
    if (line.match && line.match->kickedOff)
        t.score =
            match::scoreText({line.match->goalsFor, line.match->goalsAgainst}, std::nullopt, shown);
    return t;
}

} // namespace frontend
