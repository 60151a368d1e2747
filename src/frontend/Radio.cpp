// What the match says aloud: the words of each moment, worded once.
#include "frontend/Radio.h"

#include "text/Bytes.h"

#include <algorithm>
#include <array>

namespace frontend {

namespace {

// Compares ASCII ranges directly, so the result depends on no locale and a negative char (a byte
// of UTF-8 where char is signed) is simply no digit.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An empty text is not a number. spokenMinute relies on this when it subtracts 1 from the length.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

/// Within a word: a letter, a digit, "_", "'" or any byte of a character beyond ASCII.
bool inWord(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // the first test. Because each byte of a multi-byte character counts as part of a word,
    // spokenLine never cuts such a character in two.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || u == '_' || u == '\'' || isDigit(c) || (u >= 'a' && u <= 'z') ||
           (u >= 'A' && u <= 'Z');
}

std::string trimmed(std::string_view s) {
    return std::string(text::trimSpaces(s));
}

/// Collapses runs of white space into one space and trims the ends.
std::string collapsed(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (isSpace(c)) {
            // A space is added only after something other than a space, which drops leading white
            // space and leaves at most one space at the end.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

/// A text as a voice reads it: without directional formatting, a character that could not be
/// shown (U+FFFD, a control character or a byte of no character in the report) as a space,
/// white space collapsed.
std::string plainWords(std::string_view shown) {
    std::string text = text::withoutDirections(shown);
    // U+FFFD takes three bytes in UTF-8, hence the 3 below. Each pass removes one, so the loop
    // ends. A space takes its place so that the words on either side do not run together, and
    // collapsed() then removes any surplus.
    for (size_t at; (at = text.find("\uFFFD")) != std::string::npos;)
        text.replace(at, 3, " ");
    return collapsed(text);
}

/// A score beside a dash (or the en dash the views write), as said: "1-0" is "1 to 0".
std::string scoresAsWords(std::string_view s) {
    constexpr std::string_view EnDash = "\u2013";
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The byte length of the dash found here: 1 for "-", 3 for the en dash, 0 for anything
        // else.
        const size_t dash = s[i] == '-'                            ? 1
                            : s.substr(i, EnDash.size()) == EnDash ? EnDash.size()
                                                                   : 0;
        // Digits must touch the dash on both sides, so "half-time" and "1 - 0" stay as they are.
        // The digits are looked up in the input, not in the output, so a chain such as "2-1-0"
        // becomes "2 to 1 to 0".
        if (dash > 0 && i > 0 && isDigit(s[i - 1]) && i + dash < s.size() && isDigit(s[i + dash])) {
            out += " to ";
            // The loop's own ++i takes the last byte of the dash. For an en dash at index 1, i
            // becomes 3 here and then 4, the digit after it.
            i += dash - 1;
            continue;
        }
        out += s[i];
    }
    return out;
}

/// A score as said: "Lakeside City 2, Fordham Rovers 1".
std::string sideScores(const std::string& home, const std::string& homeScore,
                       const std::string& away, const std::string& awayScore) {
    return home + " " + homeScore + ", " + away + " " + awayScore;
}

/// A side's name as said: as shown, without its directional marks; "the home side" or "the
/// away side" for a name that is empty.
std::string teamName(const std::string& bytes, match::Side side, const match::ShownText& shown) {
    const std::string name = plainWords(shown(bytes));
    return name.empty() ? std::string(side == match::Side::Home ? "the home side" : "the away side")
                        : name;
}

std::string withMinute(const std::string& said, const std::string& minute) {
    return minute.empty() ? said : said + " \u2014 " + minute;
}

} // namespace

const char* kindName(Utterance::Kind kind) {
    switch (kind) {
    case Utterance::Kind::Line:
        return "line";
    case Utterance::Kind::Goal:
        return "goal";
    case Utterance::Kind::Card:
        return "card";
    case Utterance::Kind::HalfTime:
        return "half time";
    case Utterance::Kind::FullTime:
        return "full time";
    case Utterance::Kind::Kick:
        return "kick";
    case Utterance::Kind::ShootoutOver:
        return "shoot-out over";
    case Utterance::Kind::FinalLine:
        return "final line";
    }
    // Reached only for a value that is none of the enumerators. With no default case above, a
    // compiler can warn when a new kind is left out.
    return "";
}

std::string spokenName(std::string_view shownName) {
    // The order counts: the minute goes first, then the initial, then the remaining underscores.
    // "K_Lindqvist (11)" becomes "K_Lindqvist", then "Lindqvist". "N_De_Jong" loses only "N_", and
    // its second underscore becomes a space: "De Jong".
    std::string name = plainWords(shownName);
    // An entry's minute: "K_Lindqvist (11)".
    if (const size_t open = name.rfind(" ("); open != std::string::npos && name.back() == ')')
        name.erase(open);
    // A simulator's initial before the first "_": "N_Smith", "N._Smith".
    if (const size_t under = name.find('_'); under != std::string::npos) {
        // This view points into name, so it must not be used once name is erased below.
        std::string_view initial = std::string_view(name).substr(0, under);
        if (!initial.empty() && initial.back() == '.')
            initial.remove_suffix(1);
        // One letter: one ASCII letter, or one character of UTF-8 beyond ASCII.
        const auto lead = initial.empty() ? 0 : static_cast<unsigned char>(initial[0]);
        // The lead byte of a UTF-8 character tells its length. "É" is C3 89: the lead gives 2 and
        // the size is 2, so it is one letter. "De" has an ASCII lead, which gives 1 against a size
        // of 2, so "De_Jong" keeps both words.
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const bool letter = !initial.empty() && initial.size() == length && inWord(initial[0]) &&
                            !isDigit(initial[0]) && initial[0] != '_' && initial[0] != '\'';
        // Something must follow the underscore: "N_" is left alone here and ends as "N" instead of
        // an empty name.
        if (letter && under + 1 < name.size())
            name.erase(0, under + 1);
    }
    std::replace(name.begin(), name.end(), '_', ' ');
    return collapsed(name);
}

std::string spokenLine(std::string_view shownLine) {
    const std::string line = plainWords(shownLine);
    // Each word that holds a "_" is a player's name.
    std::string named;
    // Walks the line in two kinds of step: a byte outside any word is copied as it is, and a whole
    // word is taken at once. Only words with an underscore go through spokenName, so ordinary
    // words keep their spelling.
    for (size_t i = 0; i < line.size();) {
        if (!inWord(line[i])) {
            named += line[i++];
            continue;
        }
        size_t end = i;
        while (end < line.size() && inWord(line[end]))
            ++end;
        const std::string_view word = std::string_view(line).substr(i, end - i);
        named += word.find('_') == std::string_view::npos ? std::string(word) : spokenName(word);
        i = end;
    }
    named = scoresAsWords(named);
    // Banners and runs of marks: "*****", "...", "!!", "===".
    std::string marks;
    for (size_t i = 0; i < named.size(); ++i) {
        const char c = named[i];
        // Banner characters turn into spaces instead of vanishing, so words they separate stay
        // apart.
        if (c == '*' || c == '#' || c == '=' || c == '~' || c == '|' || c == '_' || c == '<' ||
            c == '>') {
            // Two or more full stops in a row become one space, while a single one is kept as the
            // end of a sentence.
            marks += ' ';
        } else if (c == '.' && i + 1 < named.size() && named[i + 1] == '.') {
            while (i + 1 < named.size() && named[i + 1] == '.')
                ++i;
            // A repeat of the mark just written is skipped, so "!!" becomes "!", while "!?" keeps
            // both.
            marks += ' ';
        } else if ((c == '!' || c == '?') && !marks.empty() && marks.back() == c) {
            continue;
        } else {
            marks += c;
        }
    }
    // No space before a mark that ends a phrase; no mark that ends one at the start.
    std::string text = collapsed(marks);
    // Example: "... and GOAL !!" arrives here as "and GOAL !" and leaves as "and GOAL!".
    std::string out;
    for (const char c : text) {
        const bool ends = c == '!' || c == '?' || c == ',' || c == '.' || c == ';' || c == ':';
        // The space is removed before the test for an empty output. In ", ! x" the comma is
        // dropped, its space is written and then removed again, so the "!" also counts as leading
        // and is dropped.
        if (ends && !out.empty() && out.back() == ' ')
            out.pop_back();
        if (ends && out.empty())
            continue;
        out += c;
    }
    // Collapsed once more because a dropped leading mark can leave its space in front: ", and"
    // gives " and". A line of nothing but marks ends up empty, and heard() then says nothing for
    // it.
    return collapsed(out);
}

std::string spokenMinute(std::string_view shownMinute) {
    const std::string minute = plainWords(shownMinute);
    if (allDigits(minute)) {
        // Drops leading zeros but keeps the last digit: "05" gives "5". For "00" the search finds
        // nothing and returns npos, so min() picks the last index and "0" remains.
        const std::string number =
            minute.substr(std::min(minute.find_first_not_of('0'), minute.size() - 1));
        return number + (number == "1" ? " minute" : " minutes");
    }
    if (const size_t plus = minute.find('+'); plus != std::string::npos) {
        const std::string before = trimmed(std::string_view(minute).substr(0, plus));
        const std::string after = trimmed(std::string_view(minute).substr(plus + 1));
        // Both sides must be numbers. "45+" has an empty right side, fails here and is returned
        // unchanged.
        if (allDigits(before) && allDigits(after))
            return before + " plus " + after;
    }
    return minute;
}

std::string placeOf(std::string_view teamName) {
    static constexpr std::array<std::string_view, 18> ClubWords = {
        "City",     "Town",   "United",    "Utd",    "Rovers",      "Rangers",
        "Athletic", "Albion", "Wanderers", "County", "Union",       "Borough",
        "FC",       "AFC",    "CF",        "SC",     "Academicals", "Harriers"};
    // Without leading or doubled spaces, the part before the last space is never empty, so cutting
    // off a club word always leaves a name.
    const std::string name = collapsed(teamName);
    const size_t space = name.rfind(' ');
    if (space == std::string::npos)
        return name;
    const std::string_view last = std::string_view(name).substr(space + 1);
    // The match is case-sensitive and allows one full stop after the word, so "Utd." counts as
    // "Utd". Only one word is ever removed, which is why "Lakeside City FC" keeps "City".
    const bool club = std::any_of(ClubWords.begin(), ClubWords.end(), [&](std::string_view w) {
        return last == w ||
               (last.size() == w.size() + 1 && last.back() == '.' && last.substr(0, w.size()) == w);
    });
    return club ? name.substr(0, space) : name;
}

std::string goalAt(const RoundRow& row, const match::ShownText& shown) {
    // Must come before the match is dereferenced: a row with an error, or whose latest moment is
    // no goal, returns here.
    if (row.error || row.latest.kind != RoundMoment::Kind::Goal)
        return {};
    const match::Board& board = row.match->board();
    const std::string home = teamName(board.homeName, match::Side::Home, shown);
    const std::string away = teamName(board.awayName, match::Side::Away, shown);
    // The names come from the board but the score from the row's latest moment, so the call gives
    // the score of that goal.
    return "Goal at " + placeOf(home) + "! " +
           sideScores(home, plainWords(shown(row.latest.home)), away,
                      plainWords(shown(row.latest.away))) +
           ".";
}

// The commentator.

Commentator::Commentator(match::ShownText shown, const Clock* clock)
    : shown_(std::move(shown)), clock_(clock) {}

// The time is taken when the utterance is made, not when it is released. A goal or line that waits
// therefore keeps the time of its own event.
Utterance Commentator::said(Utterance::Kind kind, std::string text, bool highlight) const {
    return Utterance{kind, std::move(text), highlight, clock_ ? clock_->now() : 0};
}

std::string Commentator::team(const match::Match& m, match::Side side) const {
    const match::Board& board = m.board();
    return teamName(side == match::Side::Home ? board.homeName : board.awayName, side, shown_);
}

std::string Commentator::score(const match::Match& m, const std::string& home,
                               const std::string& away) const {
    return sideScores(team(m, match::Side::Home), plainWords(shown_(home)),
                      team(m, match::Side::Away), plainWords(shown_(away)));
}

std::string Commentator::moment(const match::Match& m, const RoundMoment& moment) const {
    const std::string player = moment.player.empty() ? "" : spokenName(shown_(moment.player));
    const std::string side = moment.side ? team(m, *moment.side) : "";
    const std::string minute = spokenMinute(shown_(moment.minute));
    // Despite its name this is the score carried by the moment, used for goals as well as for
    // penalties.
    const std::string pens = score(m, moment.home, moment.away);
    switch (moment.kind) {
    case RoundMoment::Kind::Goal: {
        // "Goal! Lakeside City 2, Fordham Rovers 1 — Smith, 70 minutes"
        const std::string goal =
            player.empty() && !side.empty() ? "Goal for " + side + "!" : std::string("Goal!");
        // Names whatever is known: player and minute, one of them, or neither, in which case the
        // dash is left out too. The side is named in the goal's opening words only while the
        // scorer is unknown.
        const std::string who = player.empty()   ? minute
                                : minute.empty() ? player
                                                 : player + ", " + minute;
        return goal + " " + pens + (who.empty() ? "" : " \u2014 " + who);
    }
    case RoundMoment::Kind::YellowCard:
    case RoundMoment::Kind::RedCard: {
        const std::string card =
            moment.kind == RoundMoment::Kind::RedCard ? "Red card" : "Yellow card";
        const std::string who = !player.empty() && !side.empty() ? " for " + player + " of " + side
                                : !player.empty()                ? " for " + player
                                : !side.empty()                  ? " for " + side
                                                                 : "";
        return withMinute(card + who, minute);
    }
    case RoundMoment::Kind::KickScored:
        return (player.empty() ? std::string("A kick scored") : player + " scores") + "! " +
               "Penalties: " + pens + ".";
    case RoundMoment::Kind::KickMissed:
        return (player.empty() ? std::string("A kick missed") : player + " misses") + "! " +
               "Penalties: " + pens + ".";
    case RoundMoment::Kind::None:
        break;
    }
    // A moment of no kind has no words. heard() passes on only kinds it has checked or kicks.
    return {};
}

void Commentator::release(std::vector<Utterance>& out) {
    if (goal_) {
        // Moving out of an optional leaves it engaged, so the reset is needed; without it the next
        // release would say an emptied utterance.
        out.push_back(std::move(*goal_));
        goal_.reset();
    }
    if (kickLine_) {
        out.push_back(std::move(*kickLine_));
        kickLine_.reset();
    }
}

void Commentator::finalLine(const match::Match& m, std::vector<Utterance>& out) {
    // This is tried after nearly every event and in done(), so the flag keeps the line from being
    // said twice.
    if (finalSaid_)
        return;
    const std::optional<match::FinalScore> final = m.finalScore();
    if (!final)
        return;
    finalSaid_ = true;
    const auto shown = [this](std::string_view bytes) { return plainWords(shown_(bytes)); };
    out.push_back(said(Utterance::Kind::FinalLine,
                       "Final score: " + scoresAsWords(match::finalLine(*final, shown)) + ".",
                       true));
}

std::vector<Utterance> Commentator::heard(const match::Match& m, const match::Event& event) {
    std::vector<Utterance> out;
    // Moments must hear each event, including those that say nothing, since the kick logic below
    // asks it for the open kick and the penalties.
    const std::vector<MomentTold> told = moments_.heard(m, event);
    // A goal's scorer: the same goal, said once with its player.
    if (goal_ && told.size() == 1 && told.front().amends) {
        // Only the text is replaced, so the goal keeps the time it was scored. The early return
        // skips the final line, which a later event or done() will catch.
        goal_->text = moment(m, told.front().moment);
        release(out);
        return out;
    }
    // What waits is said before whatever is said next; the flash, the timers and the minute
    // say nothing, and a kick and the end of the shoot-out place it themselves.
    const bool silent = std::holds_alternative<match::Flash>(event) ||
                        std::holds_alternative<match::TimerChanged>(event) ||
                        std::holds_alternative<match::MinuteShown>(event) ||
                        std::holds_alternative<match::ErrorRaised>(event);
    if (!silent && !std::holds_alternative<match::ShootoutKick>(event) &&
        !std::holds_alternative<match::ShootoutEnded>(event))
        release(out);

    if (const auto* line = std::get_if<match::LineShown>(&event)) {
        std::string text = spokenLine(shown_(line->text));
        if (!text.empty()) {
            Utterance u = said(Utterance::Kind::Line, std::move(text), false);
            // Overwrites nothing: a line event is not silent, so the line held before it was
            // already released above.
            if (m.shootoutStarted())
                kickLine_ = std::move(u);
            else
                out.push_back(std::move(u));
        }
    } else if (std::holds_alternative<match::HalfTime>(event)) {
        out.push_back(said(Utterance::Kind::HalfTime,
                           "Half time: " + score(m, m.board().homeGoals, m.board().awayGoals) + ".",
                           true));
    } else if (const auto* end = std::get_if<match::PlayEnded>(&event)) {
        out.push_back(said(Utterance::Kind::FullTime,
                           "Full time: " + score(m, end->home, end->away) + "." +
                               (end->toPenalties ? " It goes to penalties." : ""),
                           true));
    } else if (const auto* kick = std::get_if<match::ShootoutKick>(&event)) {
        // A kick missed is said before the line that begins the next kick, a save after its
        // line; a line that does neither waits, for the end of the shoot-out may follow.
        const bool nextKick = kick->scored || (!kick->taker.empty() && moments_.kickOpen());
        // Kicks told are split because they fall on different sides of the held line. When the
        // line begins the next kick, the order is misses, line, scored; for a save it is line,
        // then miss; with nothing told the line keeps waiting.
        std::vector<Utterance> misses, scored;
        for (const MomentTold& t : told)
            (t.moment.kind == RoundMoment::Kind::KickMissed ? misses : scored)
                .push_back(said(Utterance::Kind::Kick, moment(m, t.moment), true));
        if (nextKick) {
            // These go out ahead of the held line, so they take its earlier time to keep the
            // stamps in order. With a line at 5000 ms and this event at 5200, the miss is stamped
            // 5000, and a kick scored after it 5200.
            for (Utterance& u : misses) // said as the line begins
                u.atMs = kickLine_ ? kickLine_->atMs : u.atMs;
            out.insert(out.end(), misses.begin(), misses.end());
            release(out);
            out.insert(out.end(), scored.begin(), scored.end());
        } else if (!misses.empty()) {
            release(out);
            out.insert(out.end(), misses.begin(), misses.end());
        }
    } else if (std::holds_alternative<match::ShootoutEnded>(event)) {
        for (const MomentTold& t : told) {
            out.push_back(said(Utterance::Kind::Kick, moment(m, t.moment), true));
            // A last miss told only now also goes before the held line and takes its time.
            out.back().atMs = kickLine_ ? kickLine_->atMs : out.back().atMs;
        }
        release(out);
        const auto& pens = moments_.pens();
        out.push_back(said(Utterance::Kind::ShootoutOver,
                           "The shoot-out is over: " +
                               score(m, pens ? pens->first : "0", pens ? pens->second : "0") +
                               " on penalties.",
                           true));
    } else {
        for (const MomentTold& t : told) {
            if (t.moment.kind == RoundMoment::Kind::Goal) {
                // Held back, not said: the next event may bring the scorer. If none does, the next
                // event that is not silent, or done(), releases it as worded here.
                goal_ = said(Utterance::Kind::Goal, moment(m, t.moment), true);
            } else if (t.moment.kind == RoundMoment::Kind::YellowCard ||
                       t.moment.kind == RoundMoment::Kind::RedCard) {
                out.push_back(said(Utterance::Kind::Card, moment(m, t.moment), true));
            }
        }
    }
    finalLine(m, out);
    return out;
}

void Commentator::join(const match::Match& m) {
    moments_.join(m);
    goal_.reset();
    kickLine_.reset();
    // A match taken over after its end has had its final line, so it is marked as said.
    finalSaid_ = m.finalScore().has_value();
}

// Without this call a goal or shoot-out line after which no further event comes would stay unsaid,
// as would a final score that is known only once the operation has returned.
std::vector<Utterance> Commentator::done(const match::Match& m) {
    std::vector<Utterance> out;
    release(out);
    finalLine(m, out);
    return out;
}

} // namespace frontend
