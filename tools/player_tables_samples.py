"""Samples in the player-tables layout: the reports that today's public
text-football simulators write, which end with a table of each side's players.
Their phrase dictionary is formats/player-tables.stat.  Used by make_samples.py.

The layout, lines counted from 0, columns from 1, N the number of lines:

    0-1      "Home" and "Away" over a rule
    3        team names in columns 1-30 and 32-61, padded with spaces; a side
             without a full name shows its code
    5-15     the starting elevens, "POS NAME", home from column 1, away from 32
    17       each side's formation and tactic, columns 1-30 and 32-61
    20       the kick-off banner; the commentary follows from line 21:
             "Min. MM :(cod) text"  minute in columns 6-7, the side's code in
                                    11-13, the text from column 16
             "          ...  text"  a continuation, the text from column 16
             with the half-time banner, the full-time banner and, in a cup
             tie, the shoot-out banner S (play ends on the full-time banner
             at S - 3), its kicks and the winner's line
    N-58     the full-time banner when the match was decided in play
    N-54     "Shots off target     : cod HH cod A", the codes in columns
             24-26 and 31-33, the counts in 28-29 and 35-36
    N-53     shots on target, the same way; N-51 the score
    N-48     "<<< Player statistics for: NAME >>>", a header and a rule, then
    N-44     the home player rows, first eleven then five substitutes, each
             row's first 14 columns holding the player's name, to N-29, and
    N-28     the total row (yellow cards in columns 69-70, red in 73-74)
    N-25     the away side's table: rows N-21 to N-6, total row N-5
    N-1      the simulator's seed
"""

import random

from samples_common import SIDES, assert_shootout_decided, other, outcome


def banner(text, left, right):
    return "*" * left + "  " + text + "  " + "*" * right


KICK_OFF = banner("KICK OFF", 13, 17)
HALF_TIME = banner("HALF TIME", 13, 16)
FULL_TIME = banner("FULL TIME", 13, 16)
SHOOTOUT = banner("PENALTY SHOOTOUT", 11, 11)
STATS_TITLE = "<<< Player statistics for: %s >>>"
TABLE_HEADER = ("Name          Pos Prs St Tk Ps Sh Sm | Min Sav Ktk Kps Ass Sht Gls"
                " Yel Red Inj KAb TAb PAb SAb Fit")
NAME_WIDTH = 30


def minute_line(minute, code, text):
    line = "Min. %2d :(%s) %s" % (minute, code, text)
    assert line[5:7] == "%2d" % minute and line[10:13] == code and line[15:] == text
    return line


def more_line(text):
    return " " * 10 + "...  " + text


def count_row(label, codes, counts):
    row = "%-21s: %s %2d %s %d" % (label, codes[0], counts[0], codes[1], counts[1])
    assert row[23:26] == codes[0] and row[30:33] == codes[1]
    assert row[27:29] == "%2d" % counts[0] and row[34:36] == "%d" % counts[1]
    return row


# ---------------------------------------------------------------------------
# Commentary wording.  No wording holds a "-" (only score lines do) or a "_"
# (only player names do).
# ---------------------------------------------------------------------------

BUILD_UP = [
    "{p} threads a pass through to {q}",
    "{p} clips the ball over the top for {q}",
    "{p} lays it off to {q}",
    "{p} swings in a cross for {q}",
    "{p} squares it for {q}",
    "{p} plays a quick one two with {q}",
    "{p} spreads it wide to {q}",
]
SOLO = [
    "{p} skips past his marker",
    "{p} carries the ball into the box",
    "{p} picks up a loose ball",
    "{p} breaks clear down the wing",
    "{p} turns his man on the edge of the area",
]
SHOT = [
    "{q} lets fly !",
    "{q} strikes it first time !",
    "{q} tries his luck from range !",
    "{q} gets a head to it !",
    "{q} curls a shot towards the far corner !",
    "{q} drives it low at goal !",
]
SAVED = [
    "{gk} gets down well to save",
    "{gk} tips it round the post",
    "But {gk} holds on to it",
    "{gk} blocks it with his legs",
    "But {gk} pushes it away",
]
MISSED = [
    "It flies over the bar",
    "Just wide of the far post",
    "But it skims the top of the bar",
    "It hits the side netting",
    "But it comes back off the post",
    "Straight into the stand",
]
LOST = [
    "But {d} steps in and takes the ball",
    "{d} reads it and cuts it out",
    "But {d} gets a foot in",
    "Cleared away by {d}",
    "But {d} is first to the ball",
]
FOUL = [
    "{p} goes in late",
    "{p} trips his man",
    "{p} pulls back his opponent",
    "{p} catches his man on the ankle",
]
WARNED = [
    "The ref has a word with him",
    "Just a warning from the ref",
    "The ref lets him off with a warning",
]
BOOKED = ["The ref shows him a yellow card", "He is booked for that"]
SECOND_YELLOW = ["Another yellow card for him"]
SENT_OFF_SECOND = ["That's his second ! Sent off !"]
STRAIGHT_RED = ["The ref sends him off", "A straight red card for him"]
PENALTY = "PENALTY !! "
SPOT_KICK = ["{t} steps up to take it", "{t} places the ball on the spot"]
DISALLOWED = [
    "But the flag is up for offside",
    "But the ref rules it out for a foul in the box",
]
INJURED = ["{p} goes down injured and cannot carry on", "{p} is hurt and has to come off"]
ADDED_TIME = "The ref adds {n} min. of injury time"
KICK_TAKER = ["{p} steps up", "{p} places the ball", "{p} takes a long run up",
              "{p} picks his spot"]
KICK_MISSED = {
    "saved": ["{gk} dives the right way and saves", "But {gk} gets a hand to it"],
    "off": ["It sails over the bar", "He hits the post"],
}
SHOOTOUT_WON = "{c} wins the penalty shootout"


# ---------------------------------------------------------------------------
# The matches.  Each squad is 16 players: the first eleven in their formation's
# order, then five substitutes.  No name is part of another; two names of a
# side may begin with the same four characters, as they often do in these
# reports (Corvane tells players apart by their whole names).
#
# Events, in the order they happen (m the minute, p q d players):
#   ("move", m, side, p, q, d)        p to q (None: p alone); d wins the ball
#   ("shot", m, side, p, q, result)   p to q (None: p alone), q shoots;
#                                     "saved" or "off"
#   ("goal", m, side, p, q)           p to q (None: p alone), q scores
#   ("disallowed", m, side, p, q)     q scores, and the goal is ruled out
#   ("warn" | "yellow" | "red", m, side, p)   a foul by p and its card
#   ("red2", m, side, p, t)           p's second booking; t, of the other
#                                     side, scores the penalty (or None)
#   ("sub", m, side, on, off)
#   ("injured", m, side, off, on)
#   ("added", n)                      the injury time announced
#   ("halftime",)
# A scorer's event-list entry reads "NAME (M)" and a substitution's
# "ON->OFF (M)", with the minute as a fan reads it: "7", and in stoppage time
# "45+1" before half time or "90+2" after it.
# ---------------------------------------------------------------------------

def squad(*entries):
    return [tuple(e.split()) for e in entries]


MATCHES = [
    dict(
        file="04-league-player-tables.txt", seed=4417,
        home=dict(name="Saint Aldric Harbourside Union", code="sai",
                  tactic="4-4-2 Normal", squad=squad(
                      "T_Abrenu GK", "K_Ostavir DFC", "M_Quellon DFC",
                      "R_Ibsanda DFC", "Y_Donnuk DFC", "F_Erpalio MFC",
                      "U_Zachtemi MFC", "H_Lorvaste MFC", "B_Imwenor MFC",
                      "S_Kettrubo FWC", "N_Yaldrese FWC",
                      "J_Vossta GK", "E_Plumarin DFC", "C_Hattoyo MFC",
                      "O_Brisquel MFC", "D_Wenzatur FWC")),
        away=dict(name="Brackenfold Town", code="bra",
                  tactic="4-3-3 Attacking", squad=squad(
                      "G_Moltrava GK", "A_Usekko DFC", "L_Prenduil DFC",
                      "W_Ectarno DFC", "I_Zorbabe DFC", "V_Runstaal MFC",
                      "P_Oghedri MFC", "Q_Tamsivo MFC", "X_Delbrune FWC",
                      "E_Kwandoyo FWC", "R_Sifflent FWC",
                      "M_Aubraten GK", "K_Ithuren DFC", "Z_Pollarde MFC",
                      "T_Oyesku DFC", "H_Ganveri FWC")),
        events=[
            ("move", 2, "home", "F_Erpalio", "S_Kettrubo", "L_Prenduil"),
            ("shot", 4, "away", "V_Runstaal", "E_Kwandoyo", "saved"),
            ("goal", 7, "home", "U_Zachtemi", "N_Yaldrese"),
            ("move", 9, "away", "X_Delbrune", None, "K_Ostavir"),
            ("yellow", 12, "away", "P_Oghedri"),
            ("shot", 15, "home", "H_Lorvaste", "S_Kettrubo", "off"),
            ("shot", 18, "away", "R_Sifflent", None, "off"),
            ("goal", 21, "away", "Q_Tamsivo", "X_Delbrune"),
            ("injured", 23, "home", "Y_Donnuk", "E_Plumarin"),
            ("shot", 26, "home", "B_Imwenor", "N_Yaldrese", "saved"),
            ("warn", 29, "away", "I_Zorbabe"),
            ("move", 31, "home", "F_Erpalio", "S_Kettrubo", "W_Ectarno"),
            ("shot", 34, "away", "E_Kwandoyo", None, "off"),
            ("yellow", 37, "home", "M_Quellon"),
            ("shot", 40, "home", "U_Zachtemi", None, "saved"),
            ("move", 43, "away", "V_Runstaal", "R_Sifflent", "R_Ibsanda"),
            ("added", 2),
            ("goal", 46, "home", "H_Lorvaste", "S_Kettrubo"),
            ("move", 47, "away", "A_Usekko", None, "H_Lorvaste"),
            ("halftime",),
            ("sub", 49, "away", "Z_Pollarde", "P_Oghedri"),
            ("shot", 52, "away", "Z_Pollarde", "E_Kwandoyo", "saved"),
            ("move", 55, "home", "S_Kettrubo", None, "A_Usekko"),
            ("disallowed", 58, "home", "N_Yaldrese", "B_Imwenor"),
            ("yellow", 61, "away", "L_Prenduil"),
            ("shot", 63, "away", "R_Sifflent", None, "off"),
            ("sub", 66, "home", "C_Hattoyo", "H_Lorvaste"),
            ("red2", 70, "home", "M_Quellon", "E_Kwandoyo"),
            ("move", 73, "home", "F_Erpalio", "N_Yaldrese", "I_Zorbabe"),
            ("sub", 75, "away", "H_Ganveri", "R_Sifflent"),
            ("goal", 77, "home", "B_Imwenor", "N_Yaldrese"),
            ("red", 80, "away", "V_Runstaal"),
            ("sub", 82, "home", "D_Wenzatur", "S_Kettrubo"),
            ("shot", 84, "away", "H_Ganveri", "X_Delbrune", "saved"),
            ("yellow", 86, "home", "C_Hattoyo"),
            ("shot", 88, "away", "E_Kwandoyo", "H_Ganveri", "off"),
            ("added", 3),
            ("shot", 91, "home", "D_Wenzatur", None, "off"),
            ("move", 92, "away", "X_Delbrune", "H_Ganveri", "K_Ostavir"),
        ],
    ),
    dict(
        file="05-cup-sudden-death-player-tables.txt", seed=5021,
        home=dict(name="Quarrington Rovers", code="qua",
                  tactic="4-4-2 Normal", squad=squad(
                      "O_Hembrel GK", "S_Traumeki DFC", "A_Fenwoldi DFC",
                      "G_Ruskavon DFC", "C_Illobar DFC", "W_Nastreyo MFC",
                      "I_Pewdelin MFC", "K_Aldumore MFC", "K_Alvinsk MFC",
                      "L_Oxtebbe FWC", "Y_Zunderai FWC",
                      "B_Quinnant GK", "M_Draskeil DFC", "P_Ellatroy MFC",
                      "H_Umbrosi FWC", "R_Coyvanta MFC")),
        # This side has no full name: its code stands in its place.
        away=dict(name="lyd", code="lyd",
                  tactic="3-5-2 Passing", squad=squad(
                      "U_Marrowin GK", "D_Tesselko DFC", "J_Orfanni DFC",
                      "N_Bluethar DFC", "F_Asgardin MFC", "V_Ikkemore MFC",
                      "T_Wyllosa MFC", "X_Pordrane MFC", "Q_Elvenhut MFC",
                      "Z_Ambrodi FWC", "S_Ocknell FWC",
                      "K_Vantrobe GK", "A_Lissmund DFC", "G_Hobberon MFC",
                      "R_Undsley MFC", "W_Frettavi FWC")),
        events=[
            ("move", 1, "home", "W_Nastreyo", "L_Oxtebbe", "J_Orfanni"),
            ("goal", 3, "away", "F_Asgardin", "Z_Ambrodi"),
            ("shot", 6, "home", "L_Oxtebbe", None, "saved"),
            ("yellow", 11, "away", "T_Wyllosa"),
            ("shot", 14, "home", "K_Aldumore", "Y_Zunderai", "off"),
            ("move", 19, "away", "S_Ocknell", None, "G_Ruskavon"),
            ("goal", 24, "home", "K_Alvinsk", "Y_Zunderai"),
            ("shot", 27, "away", "X_Pordrane", "S_Ocknell", "saved"),
            ("warn", 31, "home", "S_Traumeki"),
            ("move", 35, "away", "V_Ikkemore", "Z_Ambrodi", "C_Illobar"),
            ("shot", 39, "home", "I_Pewdelin", None, "off"),
            ("shot", 44, "away", "Q_Elvenhut", "S_Ocknell", "off"),
            ("added", 1),
            ("move", 46, "home", "A_Fenwoldi", "W_Nastreyo", "N_Bluethar"),
            ("halftime",),
            ("sub", 48, "away", "W_Frettavi", "Z_Ambrodi"),
            ("goal", 51, "home", "L_Oxtebbe", "Y_Zunderai"),
            ("shot", 55, "away", "W_Frettavi", None, "saved"),
            ("yellow", 58, "home", "G_Ruskavon"),
            ("sub", 62, "home", "H_Umbrosi", "L_Oxtebbe"),
            ("yellow", 64, "away", "J_Orfanni"),
            ("goal", 67, "away", "T_Wyllosa", "S_Ocknell"),
            ("shot", 70, "home", "H_Umbrosi", "K_Alvinsk", "saved"),
            # The substitute W_Frettavi is replaced: both are in the last five.
            ("injured", 73, "away", "W_Frettavi", "R_Undsley"),
            ("move", 76, "home", "Y_Zunderai", None, "D_Tesselko"),
            ("shot", 79, "away", "V_Ikkemore", "R_Undsley", "off"),
            ("sub", 83, "home", "P_Ellatroy", "K_Aldumore"),
            ("move", 85, "away", "S_Ocknell", None, "S_Traumeki"),
            ("shot", 88, "home", "K_Alvinsk", "H_Umbrosi", "saved"),
            ("added", 2),
            ("shot", 91, "away", "X_Pordrane", "S_Ocknell", "off"),
        ],
        kicks=[
            ("home", "Y_Zunderai", "scored"), ("away", "S_Ocknell", "scored"),
            ("home", "K_Alvinsk", "scored"), ("away", "X_Pordrane", "saved"),
            ("home", "H_Umbrosi", "off"), ("away", "F_Asgardin", "scored"),
            ("home", "W_Nastreyo", "scored"), ("away", "T_Wyllosa", "scored"),
            ("home", "I_Pewdelin", "scored"), ("away", "V_Ikkemore", "scored"),
            ("home", "P_Ellatroy", "scored"), ("away", "Q_Elvenhut", "scored"),
            ("home", "G_Ruskavon", "saved"), ("away", "R_Undsley", "scored"),
        ],
    ),
]


# ---------------------------------------------------------------------------
# Building one report
# ---------------------------------------------------------------------------

class Player:
    def __init__(self, side, row, name, pos):
        self.side, self.row, self.name, self.pos = side, row, name, pos
        self.came_on = 0 if row < 11 else None  # minute, 0 for a starter
        self.went_off = None
        self.counts = dict(sav=0, ktk=0, kps=0, ass=0, sht=0, gls=0, yel=0,
                           red=0, inj=0)

    def minutes(self):
        if self.came_on is None:
            return 0
        start = self.came_on or 1
        return (self.went_off or 91) - start


class Builder:
    """One report's lines and what the generator meant them to say."""

    def __init__(self, m):
        self.m = m
        self.rng = random.Random(m["seed"])
        self.unused = {}
        self.lines = []
        self.score_lines = set()
        self.sides = {s: m[s] for s in SIDES}
        self.players = {}
        for s in SIDES:
            for row, (name, pos) in enumerate(m[s]["squad"]):
                self.players[name] = Player(s, row, name, pos)
        self.score = {"home": 0, "away": 0}
        self.half_time = False
        self.shots = {s: {"on": 0, "off": 0} for s in SIDES}
        self.events = {"home": [], "away": []}

    def shown_minute(self, minute):
        """The minute as the event lists show it."""
        if not self.half_time and minute > 45:
            return "45+%d" % (minute - 45)
        if self.half_time and minute > 90:
            return "90+%d" % (minute - 90)
        return "%d" % minute

    def pick(self, pool):
        # Go through a pool's wordings before repeating any of them.
        left = self.unused.get(id(pool)) or list(pool)
        choice = self.rng.choice(left)
        left.remove(choice)
        self.unused[id(pool)] = left
        return choice

    def code(self, side):
        return self.sides[side]["code"]

    def playing(self, side, name):
        p = self.players[name]
        assert p.side == side and p.came_on is not None and p.went_off is None, name
        return p

    def keeper(self, side):
        return next(p for p in self.players.values() if p.side == side and
                    p.pos == "GK" and p.came_on is not None and p.went_off is None)

    def add(self, *lines):
        self.lines.extend(lines)

    def opening(self, minute, side, p, q):
        """The line that starts an attack: p alone, or p to q."""
        self.playing(side, p)
        if q is None:
            return minute_line(minute, self.code(side), self.pick(SOLO).format(p=p))
        self.playing(side, q)
        self.players[p].counts["kps"] += 1
        return minute_line(minute, self.code(side), self.pick(BUILD_UP).format(p=p, q=q))

    def score_line(self, glued=False):
        # A penalty's score line runs into its dots, as the simulator writes it.
        h, a = self.score["home"], self.score["away"]
        text = "%s %d-%d %s%s" % (self.code("home"), h, a, self.code("away"),
                                  "..." if glued else " ...")
        self.score_lines.add(len(self.lines))
        self.add(more_line(text))

    def goal(self, minute, side, shooter, glued=False):
        self.players[shooter].counts["sht"] += 1
        self.players[shooter].counts["gls"] += 1
        self.shots[side]["on"] += 1
        self.score[side] += 1
        self.add(more_line("GOAL !!"))
        self.score_line(glued)
        self.events[side].append("%s (%s)" % (shooter, self.shown_minute(minute)))

    def attack(self, kind, minute, side, p, q, result=None):
        shooter = q or p
        self.add(self.opening(minute, side, p, q))
        self.add(more_line(self.pick(SHOT).format(q=shooter)))
        if q is not None and kind == "goal":
            self.players[p].counts["ass"] += 1
        if kind == "goal":
            self.goal(minute, side, shooter)
            return
        self.players[shooter].counts["sht"] += 1
        if kind == "disallowed":
            self.shots[side]["on"] += 1
            self.add(more_line("GOAL !!"), more_line(self.pick(DISALLOWED)))
        elif result == "saved":
            self.shots[side]["on"] += 1
            gk = self.keeper(other(side))
            gk.counts["sav"] += 1
            self.add(more_line(self.pick(SAVED).format(gk=gk.name)))
        else:
            assert result == "off"
            self.shots[side]["off"] += 1
            self.add(more_line(self.pick(MISSED)))

    def substitution(self, minute, side, on, off):
        self.playing(side, off)
        p = self.players[on]
        assert p.side == side and p.came_on is None and p.row >= 11, on
        p.came_on = minute
        self.players[off].went_off = minute
        self.add(minute_line(minute, self.code(side), "%s will come on for %s and play %s"
                             % (on, off, self.players[off].pos)))
        self.events[side].append("%s->%s (%s)" % (on, off, self.shown_minute(minute)))

    def event(self, ev):
        kind = ev[0]
        if kind == "move":
            _, minute, side, p, q, d = ev
            self.playing(other(side), d).counts["ktk"] += 1
            self.add(self.opening(minute, side, p, q),
                     more_line(self.pick(LOST).format(d=d)))
        elif kind in ("shot", "goal", "disallowed"):
            self.attack(kind, *ev[1:])
        elif kind in ("warn", "yellow", "red"):
            _, minute, side, p = ev
            player = self.playing(side, p)
            follow = {"warn": WARNED, "yellow": BOOKED, "red": STRAIGHT_RED}[kind]
            self.add(minute_line(minute, self.code(side), self.pick(FOUL).format(p=p)),
                     more_line(self.pick(follow)))
            if kind == "yellow":
                assert player.counts["yel"] == 0
                player.counts["yel"] = 1
            elif kind == "red":
                player.counts["red"] = 1
                player.went_off = minute
        elif kind == "red2":
            _, minute, side, p, taker = ev
            player = self.playing(side, p)
            assert player.counts["yel"] == 1
            # The player tables count a second booking as a red card alone.
            player.counts["yel"], player.counts["red"] = 0, 1
            player.went_off = minute
            self.add(minute_line(minute, self.code(side), self.pick(FOUL).format(p=p)),
                     more_line(self.pick(SECOND_YELLOW)),
                     more_line(self.pick(SENT_OFF_SECOND)))
            if taker:
                self.playing(other(side), taker)
                self.add(more_line(PENALTY), more_line(self.pick(SPOT_KICK).format(t=taker)))
                self.goal(minute, other(side), taker, glued=True)
        elif kind == "sub":
            self.substitution(*ev[1:])
        elif kind == "injured":
            _, minute, side, off, on = ev
            self.playing(side, off).counts["inj"] += 1
            self.add(minute_line(minute, self.code(side), self.pick(INJURED).format(p=off)))
            self.substitution(minute, side, on, off)
        elif kind == "added":
            self.add("", ADDED_TIME.format(n=ev[1]), "")
        elif kind == "halftime":
            self.add("", HALF_TIME, "")
            self.half_time = True
        else:
            raise ValueError(kind)

    def shootout(self, kicks):
        """The shoot-out from its banner S on; returns S and the score."""
        self.add("", "")
        start = len(self.lines)
        self.add(SHOOTOUT, "", "")
        pens = {"home": 0, "away": 0}
        for side, taker, result in kicks:
            self.playing(side, taker)
            self.add(more_line(PENALTY), more_line(self.pick(KICK_TAKER).format(p=taker)))
            if result == "scored":
                pens[side] += 1
                self.add(more_line("GOAL !!"))
                self.score_lines.add(len(self.lines))
                self.add(more_line("%s %d-%d %s..." % (
                    self.code("home"), pens["home"], pens["away"], self.code("away"))))
            else:
                gk = self.keeper(other(side)).name
                self.add(more_line(self.pick(KICK_MISSED[result]).format(gk=gk)))
            self.add("")
        winner = "home" if pens["home"] > pens["away"] else "away"
        self.add("", more_line(SHOOTOUT_WON.format(c=self.code(winner))), "", "")
        assert (pens["home"], pens["away"]) == assert_shootout_decided(kicks)
        return start, (pens["home"], pens["away"])


def header(m):
    lines = ["Home".ljust(31) + "Away", "----".ljust(31) + "----", ""]
    names = [m[s]["name"] for s in SIDES]
    assert all(0 < len(n) <= NAME_WIDTH for n in names)
    lines.append(names[0].ljust(NAME_WIDTH) + " " + names[1].ljust(NAME_WIDTH))
    lines.append("")
    for row in range(11):
        home, away = ("%-3s %s" % tuple(reversed(m[s]["squad"][row])) for s in SIDES)
        lines.append(home.ljust(31) + away.ljust(30))
    lines += ["", m["home"]["tactic"].ljust(31) + m["away"]["tactic"].ljust(31), "", ""]
    lines.append(KICK_OFF)
    return lines


def table_row(rng, p):
    ability = {"GK": (rng.randint(13, 17), 3, 3, 3),
               "DFC": (3, rng.randint(13, 17), rng.randint(5, 9), rng.randint(5, 9)),
               "MFC": (3, rng.randint(5, 9), rng.randint(12, 17), rng.randint(5, 9)),
               "FWC": (3, rng.randint(5, 9), rng.randint(5, 9), rng.randint(12, 17))}
    values = [*ability[p.pos], rng.randint(30, 90)]
    c = p.counts
    played = p.minutes()
    if played:
        extra = [c["sav"] * 12 + rng.randint(0, 40) if p.pos == "GK" else 0,
                 rng.choice([0, 12, 18, 36, 54]), rng.choice([0, 12, 24, 36, 72]),
                 rng.choice([0, 0, 2, 4, 52]), rng.randint(62, 92)]
    else:
        extra = [0, 0, 0, 0, 100]
    values += [played, c["sav"], c["ktk"], c["kps"], c["ass"], c["sht"], c["gls"],
               c["yel"], c["red"], c["inj"], *extra]
    prs = rng.choice(["R", "C", "L", "RC", "LC", "RLC"])
    row = ("%-14s%3s%4s" + "%3d" * 4 + "%3d |" + "%4d" * 15) % (p.name, p.pos, prs, *values)
    assert len(row) == len(TABLE_HEADER)
    return row


def totals(players):
    keys = ("sav", "ktk", "kps", "ass", "sht", "gls", "yel", "red", "inj")
    sums = [sum(p.counts[k] for p in players) for k in keys]
    return "-- Total --".ljust(42) + "".join("%4d" % v for v in sums), sums


def build(m):
    """The report's lines and its intended outcome."""
    b = Builder(m)
    b.add(*header(m))
    first_commentary = len(b.lines)
    for ev in m["events"]:
        b.event(ev)
    b.add("", FULL_TIME)
    full_time = len(b.lines) - 1
    kicks = m.get("kicks")
    if kicks:
        assert b.score["home"] == b.score["away"]
        start, pens = b.shootout(kicks)
        assert start - 3 == full_time
    else:
        pens = None
        b.add("", "", "")
    commentary_end = len(b.lines)

    codes = (m["home"]["code"], m["away"]["code"])
    b.add(count_row("Shots off target", codes, [b.shots[s]["off"] for s in SIDES]),
          count_row("Shots on target", codes, [b.shots[s]["on"] for s in SIDES]),
          "", count_row("Score", codes, [b.score[s] for s in SIDES]), "", "")
    cards = {}
    for s in SIDES:
        players = sorted((p for p in b.players.values() if p.side == s), key=lambda p: p.row)
        total, sums = totals(players)
        cards[s] = sums[6:8]
        b.add(STATS_TITLE % m[s]["name"], "", TABLE_HEADER, "-" * len(TABLE_HEADER),
              *(table_row(b.rng, p) for p in players), total, "", "")
    b.add("", str(m["seed"]))

    assert_layout(m, b, first_commentary, commentary_end, full_time, cards)
    # The statistics are shown trimmed.
    cell = lambda v: "%d" % v
    return b.lines, outcome(
        [m[s]["name"] for s in SIDES], [b.score[s] for s in SIDES], pens, b.events,
        {"shots_on_target": [cell(b.shots[s]["on"]) for s in SIDES],
         "shots_off_target": [cell(b.shots[s]["off"]) for s in SIDES],
         "corners": ["-", "-"], "fouls": ["-", "-"],
         "yellow_cards": [cell(cards[s][0]) for s in SIDES],
         "red_cards": [cell(cards[s][1]) for s in SIDES]})


def assert_layout(m, b, first_commentary, commentary_end, full_time, cards):
    """What was written stands where the player-tables layout puts it."""
    L = b.lines
    N = len(L)
    for line in L:
        assert all(32 <= ord(c) < 127 for c in line), line
    assert first_commentary == 21 and "KICK OFF" in L[20]
    assert L[3][0:30].rstrip() == m["home"]["name"]
    assert L[3][31:61].rstrip() == m["away"]["name"]
    for i in range(first_commentary, commentary_end):
        assert ("-" in L[i]) == (i in b.score_lines), (m["file"], i, L[i])
        assert "_" not in L[i][:15], (i, L[i])
    assert [i for i, line in enumerate(L) if line == FULL_TIME] == [full_time]
    assert (L[N - 58] == FULL_TIME) == ("kicks" not in m)
    if "kicks" in m:
        assert [i for i, line in enumerate(L) if line == SHOOTOUT] == [full_time + 3]
        for i in b.score_lines:
            if i > full_time:
                assert L[i][19].isdigit() and L[i][20] == "-" and L[i][21].isdigit()
    for k, key in ((54, "off"), (53, "on")):
        assert L[N - k][23:26] == m["home"]["code"] and L[N - k][30:33] == m["away"]["code"]
        assert L[N - k][27:29] == "%2d" % b.shots["home"][key]
        assert L[N - k][34:36] == "%d" % b.shots["away"][key]
    rows = []
    for s, title, first, total in (("home", 48, 44, 28), ("away", 25, 21, 5)):
        assert L[N - title] == STATS_TITLE % m[s]["name"]
        block = L[N - first:N - first + 16]
        assert [r[:14].rstrip() for r in block] == [p[0] for p in m[s]["squad"]]
        assert L[N - total].startswith("-- Total --")
        assert L[N - total][68:70] == "%2d" % cards[s][0]
        assert L[N - total][72:74] == "%2d" % cards[s][1]
        rows += block
    for name in (r[:14].rstrip() for r in rows):
        assert sum(name in r for r in rows) == 1, name
    # What the samples are there to show: stoppage time in both halves, the
    # injury time announced, two players of a side whose names begin alike.
    half = L.index(HALF_TIME)
    minutes = [(i, int(L[i][5:7])) for i in range(first_commentary, commentary_end)
               if L[i].startswith("Min.")]
    assert any(i < half and m > 45 for i, m in minutes)
    assert any(i > half and m > 90 for i, m in minutes)
    assert any(line.startswith("The ref adds ") for line in L[first_commentary:commentary_end])
