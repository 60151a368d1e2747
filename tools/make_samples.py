#!/usr/bin/env python3
"""Write the sample match reports and the phrase dictionary under samples/,
and what each sample is meant to replay to under tests/fixtures/.

Usage:  python3 tools/make_samples.py [output-folder]

With an output folder, everything (samples and outcome files) goes there.

Everything is deterministic: each match draws its wording from its own
random.Random(seed), so running the script again gives byte-identical files.

The script checks only the layout it writes (positions and field widths).
Whether a sample replays as intended is checked by the program itself:
tests/test_samples.cpp replays every sample in script mode and compares the
end with the outcome written here (see samples_common.py for its shape).

This file writes the classic reports; player_tables_samples.py writes the
reports with player tables.
"""

import json
import random
import sys
from pathlib import Path

import player_tables_samples
from samples_common import assert_shootout_decided, other, outcome

CRLF = "\r\n"

# ---------------------------------------------------------------------------
# Phrase dictionary.  Columns 1-18 hold a label that the program ignores;
# the phrases start in column 19 and are separated by ":".
# ---------------------------------------------------------------------------

DICTIONARY = [
    ("Goal lines:", ["GOAL!", "SCORES"]),
    ("Substitutions:", ["SUBSTITUTION", "Tactical change"]),
    ("Half time:", ["HALF TIME", "INTERVAL"]),
    ("Spare, unused:", []),
    ("Minute lines:", ["<MIN"]),
    ("End of play:", ["FINAL WHISTLE", "FULL TIME RESULT"]),
    ("Full time text:", ["The referee blows for full time."]),
    ("Shootout start:", ["SPOT KICKS"]),
    ("Shootout end:", ["win the shootout"]),
    ("Footer line:", ["Stadium", "Ground"]),
    ("Yellow cards:", ["YELLOW CARD", "is cautioned"]),
    ("Red cards:", ["RED CARD", "is sent off"]),
]

def dictionary_lines():
    lines = []
    for label, phrases in DICTIONARY:
        assert len(label) <= 18
        for p in phrases:
            assert p and ":" not in p
        assert len(phrases) <= 20
        lines.append(label.ljust(18) + ":".join(phrases))
    assert len(lines) == 12
    return lines


# ---------------------------------------------------------------------------
# Line shapes of the report.
#   minute line:  "<MIN 17>  NGR  text"   minute in columns 6-7, team code in
#                 columns 11-13, the text from column 16
#   other line:   15 spaces, then the text from column 16
# ---------------------------------------------------------------------------

TEXT_COLUMN = 16
MAX_TEXT = 100


def minute_line(minute, code, text):
    line = "<MIN %2d>  %s  %s" % (minute, code, text)
    assert line[5:7] == "%2d" % minute and line[10:13] == code
    return line


def text_line(text):
    return " " * (TEXT_COLUMN - 1) + text


def stat_row(name, home, away):
    row = "%-32s%2d%16s%2d" % (name, home, "", away)
    assert row[32:34] == "%2d" % home and row[50:52] == "%2d" % away
    return row


# ---------------------------------------------------------------------------
# Commentary wording.  Two registers: the main one and an alternative one
# that uses the second phrase of each dictionary line, so that both are
# exercised by the samples.
# ---------------------------------------------------------------------------

KICK_OFF = [
    "We are under way, {tn} get the game started.",
    "The referee gets us going and {tn} push forward straight away.",
    "{tn} kick off in front of a noisy crowd.",
]
SECOND_HALF = [
    "The second half is under way, {tn} restart.",
    "Back out for the second half; {tn} get it going again.",
    "{tn} restart the game for the second period.",
]
SHOT_SAVED = [
    "{p} lets fly from twenty five yards and {gk} tips it over the bar.",
    "{p} gets a header on target but {gk} gathers at the second attempt.",
    "{p} cuts inside and forces {gk} into a diving stop.",
    "{p} tests {gk} with a curling effort that is pushed round the post.",
    "Good hands from {gk}, who holds a low drive from {p}.",
]
SHOT_WIDE = [
    "{p} drags a shot wide of the far post.",
    "{p} rises highest at the back post but heads over.",
    "{p} snatches at the chance and skews it into the stand.",
    "{p} hits the outside of the post from a tight angle.",
    "{p} tries his luck from distance; well over.",
]
CORNER = [
    "{tn} win a corner after {p} is crowded out on the byline.",
    "Corner to {tn}; {gk} punches clear under pressure.",
    "{tn} force a corner, but the delivery is cleared at the near post.",
]
FOUL = [
    "{p} clips the heels of {q}; free kick in a dangerous area.",
    "{p} bundles over {q} in midfield and the referee has a word.",
    "Free kick as {p} goes through the back of {q}.",
]
PENALTY_AWARDED = [
    "Penalty to {tn}! {q} is tripped by {p} inside the area.",
    "The referee points to the spot: {p} has brought down {q}.",
]
GOAL_LINES = {
    "main": {
        "shot": [
            "GOAL! {p} curls it into the top corner from the edge of the area.",
            "GOAL! {p} drills a low shot through a crowd of legs and in.",
            "GOAL! {p} lashes in the rebound after {gk} could only parry.",
        ],
        "header": [
            "GOAL! {p} meets {a}'s cross with a glancing header.",
            "GOAL! {p} climbs above everyone to head in {a}'s delivery.",
        ],
        "pen": [
            "GOAL! {p} sends {gk} the wrong way from the spot.",
            "GOAL! {p} smashes the penalty high into the roof of the net.",
        ],
        "tapin": [
            "GOAL! {p} is left unmarked and taps in {a}'s low ball.",
            "GOAL! {p} reacts first to {a}'s cutback and sidefoots home.",
        ],
        "solo": [
            "GOAL! {p} beats two men and slides it past {gk}.",
            "GOAL! {p} runs from halfway and finishes coolly.",
        ],
    },
    "alt": {
        "shot": [
            "{p} SCORES with a fierce drive that {gk} never sees.",
            "{p} SCORES from twenty yards, a beauty into the far corner.",
            "{p} SCORES, a low shot that squeezes in off the post.",
            "{p} SCORES with a first time finish across {gk}.",
        ],
        "header": [
            "{p} SCORES with a thumping header from {a}'s corner.",
            "{p} SCORES, nodding in {a}'s cross at the far post.",
        ],
        "pen": ["{p} SCORES from the penalty spot, {gk} diving the wrong way."],
        "tapin": [
            "{p} SCORES from close range after {a} squares it.",
            "{p} SCORES, tapping in once {a} has done the hard work.",
        ],
        "solo": ["{p} SCORES after a mazy run through the middle."],
    },
}
YELLOW_LINES = {
    "main": [
        "YELLOW CARD for {p} after a cynical tug on {q}.",
        "YELLOW CARD: {p} goes into the book for a late lunge on {q}.",
        "YELLOW CARD shown to {p} for blocking {q}'s run.",
    ],
    "alt": [
        "{p} is cautioned for a late challenge on {q}.",
        "{p} is cautioned after hauling down {q} on the break.",
    ],
}
YELLOW_TIME_WASTING = {
    "main": ["YELLOW CARD for {p} for taking an age over a throw in."],
    "alt": ["{p} is cautioned for taking his time over a goal kick."],
}
RED_SECOND_YELLOW = {
    "main": [
        "RED CARD! {p} picks up a second caution and {tn} are down to ten.",
        "RED CARD! A second booking for {p} after a rash lunge on {q}.",
    ],
    "alt": ["{p} is sent off; a second caution for pulling back {q}."],
}
RED_STRAIGHT = {
    "main": ["RED CARD! {p} is shown a straight red for a wild challenge on {q}."],
    "alt": [
        "{p} is sent off for denying {q} a clear run on goal.",
        "{p} is sent off for a reckless two footed tackle on {q}.",
    ],
}
SUB_LINES = {
    "main": [
        "SUBSTITUTION  {on} comes on for {off}.",
        "SUBSTITUTION  {off} makes way for {on}.",
    ],
    "alt": [
        "Tactical change: {on} replaces {off}.",
        "Tactical change for {tn}, {off} off and {on} on.",
    ],
}
ADDED_TIME = [
    "The fourth official holds up the board: {n} added minutes.",
    "There will be {n} minutes of stoppage time.",
]
NUMBER_WORDS = ["no", "one", "two", "three", "four", "five", "six"]
FLAVOUR = [
    "The {tn} supporters are in full voice behind the goal.",
    "A scrappy spell in midfield, neither side can keep the ball.",
    "{tn} are enjoying plenty of the ball without creating much.",
    "The rain is getting heavier and the surface is starting to cut up.",
    "{tn} have dropped deeper and are inviting pressure.",
    "A long stoppage while the physio treats a knock.",
]
SCORE_LINE = "Score now: {h} {hg}-{ag} {a}"
HALF_TIME_LINES = {
    "main": "HALF TIME  {h} {hg}, {a} {ag} after a lively first half.",
    "alt": "INTERVAL  {h} {hg}, {a} {ag} and the home fans can hardly believe it.",
}
KICK_SCORED = [
    "{c} kick {n}: {p} sends the keeper the wrong way and SCORES",
    "{c} kick {n}: {p} blasts it high into the net and SCORES",
    "{c} kick {n}: {p} rolls it calmly into the corner, SCORES",
    "{c} kick {n}: {p} goes straight down the middle and SCORES",
    "{c} kick {n}: {p} waits for the dive, then SCORES",
    "{c} kick {n}: {p} finds the top corner and SCORES",
    "{c} kick {n}: {p} SCORES, just beyond the keeper's fingertips",
]
KICK_MISSED = {
    "saved": "{c} kick {n}: {p} is denied, {gk} saves low to his left",
    "post": "{c} kick {n}: {p} hits the foot of the post",
    "over": "{c} kick {n}: {p} leans back and blazes it over",
}


# ---------------------------------------------------------------------------
# The matches.  Each squad is 16 players: the first eleven, then five
# substitutes.  Names follow the simulator's "X_Surname" convention, and the
# first four characters (the squad key) differ between all 32 players.
# ---------------------------------------------------------------------------

def squad(*entries):
    return [tuple(e.split()) for e in entries]


MATCHES = []

MATCHES.append(dict(
    file="01-derby-decided-in-play.txt", seed=1901, register="main",
    title="Northgate Rovers v Southgate Albion",
    competition="Premier Div", date="21 Sep 2024",
    kick_off="15:00", referee="A Pemberton", weather="Overcast, light wind",
    ground="Northgate Park", attendance=23114, footer_phrase="Stadium",
    home=dict(code="NGR", name="Northgate Rovers", squad=squad(
        "T_Halvorsen GK", "R_Castell DF", "M_Oyelaran DF", "J_Pritchard DF",
        "L_Brennan DF", "D_Okafor MF", "S_Whitlock MF", "A_Ferreira MF",
        "K_Lindqvist FW", "E_Marchetti FW", "B_Quayle FW",
        "P_Harrow GK", "F_Delacroix DF", "N_Abiola FW", "W_Stroud MF",
        "C_Mendez MF")),
    away=dict(code="SGA", name="Southgate Albion", squad=squad(
        "O_Kimura GK", "H_Vasquez DF", "I_Draper DF", "Y_Mensah DF",
        "U_Carrick DF", "G_Ellison MF", "V_Petrov MF", "Z_Albrecht MF",
        "X_Fairbanks MF", "R_Tiago FW", "Q_Sandoval FW",
        "S_Lambert GK", "E_Novak DF", "T_Brodie MF", "M_Achebe FW",
        "A_Ruiz MF")),
    events=[
        ("kickoff", 1, "home"),
        ("saved", 4, "away", "Q_Sandoval"),
        ("corner", 8, "home", "E_Marchetti"),
        ("goal", 11, "home", "K_Lindqvist", "header", "L_Brennan"),
        ("yellow", 17, "away", "V_Petrov", "D_Okafor"),
        ("flavour", None, "away"),
        ("wide", 22, "home", "E_Marchetti"),
        ("foul", 26, "away", "Z_Albrecht", "A_Ferreira"),
        ("goal", 29, "away", "Q_Sandoval", "shot", None),
        ("yellow", 34, "home", "S_Whitlock", "G_Ellison"),
        ("saved", 38, "home", "D_Okafor"),
        ("goal", 41, "away", "G_Ellison", "solo", None),
        ("wide", 44, "away", "R_Tiago"),
        ("added", 45, None, 2),
        ("halftime",),
        ("restart", 46, "away"),
        ("sub", 46, "home", "N_Abiola", "B_Quayle"),
        ("saved", 52, "home", "N_Abiola"),
        ("penalty", 54, "home", "Y_Mensah", "K_Lindqvist"),
        ("goal", 55, "home", "D_Okafor", "pen", None),
        ("sub", 61, "away", "T_Brodie", "Z_Albrecht"),
        ("yellow", 63, "away", "Y_Mensah", "N_Abiola"),
        ("red2", 67, "away", "V_Petrov", "D_Okafor"),
        ("sub", 70, "home", "W_Stroud", "S_Whitlock"),
        ("flavour", None, "home"),
        ("wide", 74, "home", "A_Ferreira"),
        ("sub", 78, "away", "M_Achebe", "R_Tiago"),
        ("goal", 82, "home", "N_Abiola", "tapin", "E_Marchetti"),
        ("timewaste", 85, "home", "E_Marchetti"),
        ("sub", 88, "home", "F_Delacroix", "K_Lindqvist"),
        ("added", 90, None, 4),
        ("saved", 90, "away", "M_Achebe"),
    ],
    star="N_Abiola",
    closing="FINAL WHISTLE  NGR 3, SGA 2 in a derby to remember.",
))

MATCHES.append(dict(
    file="02-cup-tie-penalties.txt", seed=2002, register="main",
    title="Ashby Town v Millbrook United",
    competition="Cup Round 4", date="08 Feb 2025",
    kick_off="19:45", referee="J Okwuosa", weather="Cold, clear",
    ground="The Ashby Bowl", attendance=9870, footer_phrase="Stadium",
    home=dict(code="ASH", name="Ashby Town", squad=squad(
        "W_Garnett GK", "O_Fitzgerald DF", "K_Mwangi DF", "H_Soderberg DF",
        "P_Lacey DF", "C_Imrie MF", "N_Zaragoza MF", "B_Hollis MF",
        "D_Achterberg MF", "T_Eze FW", "R_Valente FW",
        "J_Bellamy GK", "L_Kowalczyk DF", "S_Obi FW", "F_Grieve MF",
        "Y_Tanaka FW")),
    away=dict(code="MBU", name="Millbrook United", squad=squad(
        "G_Pellegrini GK", "M_Dunphy DF", "A_Kellerman DF", "E_Sorensen DF",
        "V_Adeyemi DF", "I_Lockhart MF", "U_Brannigan MF", "Q_Holt MF",
        "W_Ibe MF", "X_Moreau FW", "Z_Nakamura FW",
        "H_Royle GK", "P_Szabo DF", "R_Cardoso MF", "C_Whelan FW",
        "O_Baptiste FW")),
    events=[
        ("kickoff", 1, "away"),
        ("wide", 5, "home", "R_Valente"),
        ("foul", 9, "away", "U_Brannigan", "C_Imrie"),
        ("yellow", 14, "away", "Q_Holt", "D_Achterberg"),
        ("saved", 18, "away", "X_Moreau"),
        ("corner", 24, "home", "P_Lacey"),
        ("goal", 27, "home", "T_Eze", "header", "P_Lacey"),
        ("flavour", None, "away"),
        ("yellow", 36, "home", "N_Zaragoza", "I_Lockhart"),
        ("saved", 40, "home", "C_Imrie"),
        ("halftime",),
        ("restart", 46, "home"),
        ("sub", 53, "away", "C_Whelan", "W_Ibe"),
        ("wide", 58, "away", "Z_Nakamura"),
        ("goal", 61, "away", "C_Whelan", "shot", None),
        ("sub", 64, "home", "S_Obi", "R_Valente"),
        ("yellow", 69, "away", "M_Dunphy", "S_Obi"),
        ("sub", 72, "home", "F_Grieve", "B_Hollis"),
        ("saved", 76, "home", "S_Obi"),
        ("sub", 80, "away", "R_Cardoso", "I_Lockhart"),
        ("corner", 83, "away", "Z_Nakamura"),
        ("timewaste", 87, "home", "O_Fitzgerald"),
        ("added", 90, None, 3),
        ("text", "Level after ninety minutes, so we go to extra time."),
        ("text", "EXTRA TIME  The first period is under way."),
        ("wide", None, "home", "S_Obi"),
        ("text", "Cramp is setting in for players on both sides."),
        ("text", "Change of ends for the second period of extra time."),
        ("saved", None, "away", "R_Cardoso"),
    ],
    # Lines between the last line of play that is shown and the shoot-out
    # start line; the program passes over them.
    before_shootout=[
        "End of extra time: ASH 1, MBU 1.",
        "",
        "The managers name their five takers.",
        "ASH win the toss and will kick first.",
        "The shootout is at the home end.",
        "",
        "",
    ],
    shootout_title="=====  SPOT KICKS  =====",
    kicks=[
        ("home", "T_Eze", "scored"), ("away", "X_Moreau", "scored"),
        ("home", "C_Imrie", "scored"), ("away", "C_Whelan", "scored"),
        ("home", "S_Obi", "saved"), ("away", "Z_Nakamura", "scored"),
        ("home", "K_Mwangi", "scored"), ("away", "R_Cardoso", "post"),
        ("home", "N_Zaragoza", "scored"), ("away", "E_Sorensen", "scored"),
        ("home", "F_Grieve", "scored"), ("away", "Q_Holt", "saved"),
    ],
    shootout_end="ASH win the shootout 5 4 and march on to round five.",
    after_shootout=["Wild scenes as the ASH players mob their keeper."],
    star="W_Garnett",
    closing="Result after extra time and penalties: ASH through.",
))

MATCHES.append(dict(
    file="03-league-thrashing.txt", seed=3003, register="alt",
    title="Lakeside Wanderers v Dunmore Athletic",
    competition="League Rd30", date="15 Mar 2025",
    kick_off="15:00", referee="M Halloway", weather="Bright, gusty",
    ground="Lakeside Meadow", attendance=6241, footer_phrase="Ground",
    home=dict(code="LKW", name="Lakeside Wanderers", squad=squad(
        "A_Blomqvist GK", "G_Tembo DF", "R_Haverford DF", "J_Nilsen DF",
        "K_Adebayo DF", "T_Wakefield MF", "H_Osei MF", "L_Moreno MF",
        "E_Ashworth MF", "V_Lindgren FW", "D_Carvalho FW",
        "S_Kaminski GK", "M_Delaney DF", "O_Rahman FW", "P_Quinlan MF",
        "B_Yusuf FW")),
    away=dict(code="DNA", name="Dunmore Athletic", squad=squad(
        "N_Fairley GK", "W_Harcourt DF", "C_Mbatha DF", "F_Lorimer DF",
        "I_Castaneda DF", "U_Petersen MF", "Z_Kovac MF", "Y_Adair MF",
        "Q_Ferris MF", "X_Halloran FW", "H_Strand FW",
        "R_Gallagher GK", "T_Okoro FW", "E_Cassidy MF", "G_Lindsay MF",
        "O_Maddox DF")),
    events=[
        ("kickoff", 1, "home"),
        ("goal", 3, "home", "H_Osei", "shot", None),
        ("wide", 9, "away", "X_Halloran"),
        ("goal", 14, "home", "V_Lindgren", "header", "T_Wakefield"),
        ("yellow", 19, "away", "Z_Kovac", "L_Moreno"),
        ("corner", 23, "home", "E_Ashworth"),
        ("goal", 24, "home", "J_Nilsen", "header", "E_Ashworth"),
        ("flavour", None, "away"),
        ("red", 31, "away", "W_Harcourt", "V_Lindgren"),
        ("goal", 33, "home", "D_Carvalho", "shot", None),
        ("saved", 38, "away", "Q_Ferris"),
        ("flavour", None, "home"),
        ("halftime",),
        ("restart", 46, "away"),
        ("sub", 46, "away", "T_Okoro", "X_Halloran"),
        ("sub", 46, "away", "E_Cassidy", "Z_Kovac"),
        ("goal", 52, "away", "T_Okoro", "solo", None),
        ("sub", 57, "home", "M_Delaney", "G_Tembo"),
        ("saved", 60, "home", "E_Ashworth"),
        ("goal", 63, "home", "E_Ashworth", "tapin", "H_Osei"),
        ("sub", 68, "home", "O_Rahman", "H_Osei"),
        ("yellow", 71, "home", "K_Adebayo", "T_Okoro"),
        ("sub", 75, "away", "G_Lindsay", "Y_Adair"),
        ("wide", 79, "home", "O_Rahman"),
        ("goal", 84, "home", "O_Rahman", "shot", None),
        ("sub", 86, "home", "B_Yusuf", "V_Lindgren"),
        ("flavour", None, "away"),
        ("text90", "The referee sees no need for added time."),
    ],
    star="E_Ashworth",
    closing="FULL TIME RESULT  LKW 6, DNA 1.",
))


# A score that reaches double figures: "Score now: FDR 10-1 CLV".
MATCHES.append(dict(
    file="06-cup-double-figures.txt", seed=6006, register="main",
    title="Fordham Rovers v Clyde Vale",
    competition="Cup Round 3", date="04 Oct 2025",
    kick_off="19:45", referee="P Okonjo", weather="Clear, cold",
    ground="Fordham Lane", attendance=3402, footer_phrase="Stadium",
    home=dict(code="FDR", name="Fordham Rovers", squad=squad(
        "A_Grennan GK", "B_Tolliver DF", "C_Ashdown DF", "D_Marrick DF",
        "E_Pellow DF", "F_Santoro MF", "G_Whitcombe MF", "H_Dunleavy MF",
        "I_Okwuosa MF", "J_Brightwell FW", "K_Estrada FW",
        "L_Fenwick GK", "M_Calloway DF", "N_Redfern MF", "O_Iwobi FW",
        "P_Thackeray FW")),
    away=dict(code="CLV", name="Clyde Vale", squad=squad(
        "Q_Mowbray GK", "R_Lindholm DF", "S_Bardsley DF", "T_Quarshie DF",
        "U_Ferrand DF", "V_Haskins MF", "W_Ebdon MF", "X_Corrigan MF",
        "Y_Nakamura MF", "Z_Rowntree FW", "A_Vickery FW",
        "B_Stanway GK", "C_Murtagh DF", "D_Oyelowo MF", "E_Kinsella FW",
        "F_Prothero MF")),
    events=[
        ("kickoff", 1, "home"),
        ("goal", 3, "home", "K_Estrada", "shot", None),
        ("goal", 9, "home", "J_Brightwell", "header", "E_Pellow"),
        ("saved", 12, "away", "Z_Rowntree"),
        ("goal", 15, "home", "F_Santoro", "solo", None),
        ("goal", 21, "away", "A_Vickery", "shot", None),
        ("goal", 27, "home", "K_Estrada", "tapin", "I_Okwuosa"),
        ("yellow", 31, "away", "W_Ebdon", "H_Dunleavy"),
        ("goal", 38, "home", "H_Dunleavy", "shot", None),
        ("flavour", None, "away"),
        ("halftime",),
        ("restart", 46, "away"),
        ("sub", 46, "away", "E_Kinsella", "Z_Rowntree"),
        ("goal", 49, "home", "J_Brightwell", "shot", None),
        ("goal", 55, "home", "K_Estrada", "header", "G_Whitcombe"),
        ("sub", 58, "home", "O_Iwobi", "K_Estrada"),
        ("goal", 61, "home", "O_Iwobi", "solo", None),
        ("wide", 64, "away", "E_Kinsella"),
        ("goal", 68, "home", "I_Okwuosa", "shot", None),
        ("goal", 74, "home", "O_Iwobi", "tapin", "J_Brightwell"),
        ("goal", 79, "away", "E_Kinsella", "shot", None),
        ("goal", 86, "home", "F_Santoro", "header", "C_Ashdown"),
        ("text90", "The referee sees no need for added time."),
    ],
    star="K_Estrada",
    closing="FINAL WHISTLE  FDR 11, CLV 2 and the home crowd can hardly count.",
))


# ---------------------------------------------------------------------------
# Building one report
# ---------------------------------------------------------------------------

class Built:
    """A report's lines plus what the generator meant them to say."""

    def __init__(self):
        self.lines = []
        self.intent = {}          # line index -> set of event kinds
        self.score_lines = set()  # indexes of score lines
        self.goals = []           # (side, token, minute text, score after)
        self.subs = []            # (side, entry text)
        self.cards = {"home": {"yellow": 0, "red": 0},
                      "away": {"yellow": 0, "red": 0}}
        self.shots = {"home": {"on": 0, "off": 0}, "away": {"on": 0, "off": 0}}
        self.corners = {"home": 0, "away": 0}
        self.fouls = {"home": 0, "away": 0}
        self.half_time_line = None
        self.shootout = None
        self.events = {"home": [], "away": []}  # event-list entries

    def add(self, line, kinds=()):
        self.intent[len(self.lines)] = set(kinds)
        self.lines.append(line)
        return len(self.lines) - 1


def build_match(m):
    rng = random.Random(m["seed"])
    reg = m["register"]
    sides = {"home": m["home"], "away": m["away"]}
    names = {s: [p[0] for p in sides[s]["squad"]] for s in sides}
    on_pitch = {s: set(names[s][:11]) for s in sides}
    bench = {s: set(names[s][11:]) for s in sides}
    booked = set()
    score = {"home": 0, "away": 0}
    minute_shown = "0"
    out = Built()

    unused = {}

    def pick(pool):
        # Go through a pool's wordings before repeating any of them.
        left = unused.get(id(pool)) or list(pool)
        choice = rng.choice(left)
        left.remove(choice)
        unused[id(pool)] = left
        return choice

    def code(side):
        return sides[side]["code"]

    def keeper(side):
        return names[side][0]

    def fill(template, side=None, **kw):
        if side is not None:
            kw.setdefault("tn", code(side))
            kw.setdefault("gk", keeper(other(side)))
        return template.format(**kw)

    def playing(side, player):
        assert player in on_pitch[side], (m["file"], side, player)

    # Header: lines 0-27, of which the program reads only line 4.
    header = [
        "FOOTBALL SIMULATION  MATCH REPORT",
        "=================================",
        "",
        m["title"],
    ]
    assert len(m["competition"]) == 11 and len(m["date"]) == 11
    header.append("%-26s%s  on %s" % ("Fixture:", m["competition"], m["date"]))
    header += [
        "",
        "Kick off:     " + m["kick_off"],
        "Referee:      " + m["referee"],
        "Weather:      " + m["weather"],
        "Ground:       " + m["ground"],
        "",
        "Simulated with fixed seed %d." % m["seed"],
    ]
    header += [""] * (28 - len(header))
    for line in header:
        out.add(line)
    assert len(out.lines) == 28
    assert out.lines[4][26:37] == m["competition"]
    assert out.lines[4][42:53] == m["date"]

    for ev in m["events"]:
        kind = ev[0]
        if kind in ("kickoff", "restart"):
            _, minute, side = ev
            pool = KICK_OFF if kind == "kickoff" else SECOND_HALF
            out.add(minute_line(minute, code(side), fill(pick(pool), side)),
                    {"minute"})
            minute_shown = "%2d" % minute
        elif kind in ("saved", "wide"):
            _, minute, side, player = ev
            playing(side, player)
            pool = SHOT_SAVED if kind == "saved" else SHOT_WIDE
            text = fill(pick(pool), side, p=player)
            if minute is None:
                out.add(text_line(text))
            else:
                out.add(minute_line(minute, code(side), text), {"minute"})
                minute_shown = "%2d" % minute
            out.shots[side]["on" if kind == "saved" else "off"] += 1
        elif kind == "corner":
            _, minute, side, player = ev
            playing(side, player)
            out.add(minute_line(minute, code(side),
                                fill(pick(CORNER), side, p=player)), {"minute"})
            minute_shown = "%2d" % minute
            out.corners[side] += 1
        elif kind in ("foul", "penalty"):
            _, minute, side, fouler, victim = ev
            playing(other(side) if kind == "penalty" else side, fouler)
            playing(side if kind == "penalty" else other(side), victim)
            pool = FOUL if kind == "foul" else PENALTY_AWARDED
            out.add(minute_line(minute, code(side),
                                fill(pick(pool), side, p=fouler, q=victim)),
                    {"minute"})
            minute_shown = "%2d" % minute
            out.fouls[other(side) if kind == "penalty" else side] += 1
        elif kind == "goal":
            _, minute, side, scorer, how, assist = ev
            playing(side, scorer)
            if assist:
                playing(side, assist)
            text = fill(pick(GOAL_LINES[reg][how]), side, p=scorer, a=assist)
            assert text.split("_")[0][-1:] == scorer[0]
            out.add(minute_line(minute, code(side), text), {"minute", "goal"})
            minute_shown = "%2d" % minute
            score[side] += 1
            idx = out.add(text_line(SCORE_LINE.format(
                h=code("home"), a=code("away"),
                hg=score["home"], ag=score["away"])))
            out.score_lines.add(idx)
            out.goals.append((side, scorer, minute_shown,
                              (score["home"], score["away"])))
            out.events[side].append("%s (%s)" % (scorer, minute_shown))
            out.shots[side]["on"] += 1
        elif kind in ("yellow", "timewaste"):
            _, minute, side, player = ev[:4]
            playing(side, player)
            assert player not in booked
            booked.add(player)
            if kind == "yellow":
                playing(other(side), ev[4])
                text = fill(pick(YELLOW_LINES[reg]), side, p=player, q=ev[4])
            else:
                text = fill(pick(YELLOW_TIME_WASTING[reg]), side, p=player)
            out.add(minute_line(minute, code(side), text), {"minute", "yellow"})
            minute_shown = "%2d" % minute
            out.cards[side]["yellow"] += 1
            out.fouls[side] += 1
        elif kind in ("red", "red2"):
            _, minute, side, player, victim = ev
            playing(side, player)
            playing(other(side), victim)
            if kind == "red2":
                assert player in booked
                pool = RED_SECOND_YELLOW[reg]
            else:
                pool = RED_STRAIGHT[reg]
            out.add(minute_line(minute, code(side),
                                fill(pick(pool), side, p=player, q=victim)),
                    {"minute", "red"})
            minute_shown = "%2d" % minute
            on_pitch[side].discard(player)
            out.cards[side]["red"] += 1
            out.fouls[side] += 1
        elif kind == "sub":
            _, minute, side, on, off = ev
            playing(side, off)
            assert on in bench[side]
            bench[side].discard(on)
            on_pitch[side].discard(off)
            on_pitch[side].add(on)
            assert names[side].index(off) < 11 <= names[side].index(on)
            out.add(minute_line(minute, code(side),
                                fill(pick(SUB_LINES[reg]), side, on=on, off=off)),
                    {"minute", "sub"})
            minute_shown = "%2d" % minute
            out.subs.append((side, "%s->%s (%s)" % (on, off, minute_shown)))
            out.events[side].append(out.subs[-1][1])
        elif kind == "added":
            _, minute, _, n = ev
            text = pick(ADDED_TIME).format(n=NUMBER_WORDS[n])
            out.add(minute_line(minute, "   ", text), {"minute"})
            minute_shown = "%2d" % minute
        elif kind == "flavour":
            out.add(text_line(fill(pick(FLAVOUR), ev[2])))
        elif kind == "text":
            out.add(text_line(ev[1]))
        elif kind == "text90":
            out.add(minute_line(90, "   ", ev[1]), {"minute"})
            minute_shown = "90"
        elif kind == "halftime":
            out.half_time_line = out.add(text_line(HALF_TIME_LINES[reg].format(
                h=code("home"), a=code("away"),
                hg=score["home"], ag=score["away"])), {"half"})
            # The line after the half-time line is never shown.
            out.add("")
        else:
            raise ValueError(kind)

    last_play = len(out.lines) - 1
    assert last_play != out.half_time_line
    out.final_score = (score["home"], score["away"])

    if "kicks" in m:
        assert score["home"] == score["away"]
        for text in m["before_shootout"]:
            out.add(text_line(text) if text else "")
        start = out.add(text_line(m["shootout_title"]))
        assert start - 7 == last_play + 1
        pens = {"home": 0, "away": 0}
        taken = {"home": 0, "away": 0}
        for side, player, result in m["kicks"]:
            playing(side, player)
            taken[side] += 1
            if result == "scored":
                text = pick(KICK_SCORED).format(c=code(side), n=taken[side],
                                                p=player)
                out.add(text_line(text), {"kick"})
                pens[side] += 1
                h, a = pens["home"], pens["away"]
                lead = ("level" if h == a else
                        "%s ahead" % code("home" if h > a else "away"))
                out.add("%19s%d %d   in the shootout, %s" % ("", h, a, lead))
            else:
                out.add(text_line(KICK_MISSED[result].format(
                    c=code(side), n=taken[side], p=player,
                    gk=keeper(other(side)))))
        assert_shootout_decided(m["kicks"])
        end = out.add(text_line(m["shootout_end"]))
        for text in m["after_shootout"]:
            out.add(text_line(text))
        out.shootout = dict(start=start, end=end,
                            score=(pens["home"], pens["away"]))

    # Positions counted from the end.  tail[k] becomes line N - 84 + k.
    tail = [""] * 84
    tail[0] = m["closing"]
    tail[2] = "Player of the match: " + m["star"].replace("_", " ")
    footer_text = "%s, %s" % (m["ground"], format(m["attendance"], ","))
    assert len(footer_text) <= 25
    tail[6] = "%-23s%s" % (m["footer_phrase"], footer_text)
    tail[27] = "MATCH STATISTICS"
    tail[28] = "%-31s%3s%15s%3s" % ("", code("home"), "", code("away"))
    stats = make_stats(rng, out)
    for k, (label, key) in enumerate(STAT_ROWS):
        tail[29 + k] = stat_row(label, *stats[key])
    tail[44] = "%-20s%s" % ("Home team:", code("home"))
    for k, (name, pos) in enumerate(m["home"]["squad"]):
        tail[45 + k] = squad_line(rng, k, name, pos, m["star"], out)
    tail[62] = "Manager: " + manager(rng)
    tail[64] = "%-20s%s" % ("Away team:", code("away"))
    tail[65] = "Manager: " + manager(rng)
    for k, (name, pos) in enumerate(m["away"]["squad"]):
        tail[66 + k] = squad_line(rng, k, name, pos, m["star"], out)
    tail[83] = "End of report."
    out.stats = stats
    out.tail_start = len(out.lines)
    for line in tail:
        out.add(line)
    return out


STAT_ROWS = [
    ("Shots off target", "off"),      # N - 55
    ("Shots on target", "on"),        # N - 54
    ("Possession (%)", "possession"), # N - 53, not read
    ("Corners", "corners"),           # N - 52
    ("Red cards", "red"),             # N - 51
    ("Yellow cards", "yellow"),       # N - 50
    ("Offsides", "offsides"),         # N - 49, not read
    ("Fouls committed", "fouls"),     # N - 48
]


def make_stats(rng, out):
    """Statistics that agree with the commentary: everything counted in the
    commentary is included, plus a few unremarked extras."""
    s = {}
    for key in ("on", "off"):
        s[key] = tuple(out.shots[side][key] + rng.randint(0, 3)
                       for side in ("home", "away"))
    s["corners"] = tuple(out.corners[side] + rng.randint(1, 5)
                         for side in ("home", "away"))
    s["fouls"] = tuple(out.fouls[side] + rng.randint(5, 9)
                       for side in ("home", "away"))
    s["red"] = (out.cards["home"]["red"], out.cards["away"]["red"])
    s["yellow"] = (out.cards["home"]["yellow"], out.cards["away"]["yellow"])
    home_share = rng.randint(42, 61)
    s["possession"] = (home_share, 100 - home_share)
    s["offsides"] = (rng.randint(0, 4), rng.randint(0, 4))
    return s


def squad_line(rng, k, name, pos, star, out):
    assert len(name) <= 13 and " " not in name
    if name == star:
        rating = 9.0
    elif any(g[1] == name for g in out.goals):
        rating = rng.randint(74, 86) / 10.0
    else:
        rating = rng.randint(55, 78) / 10.0
    return "%-16s%-4s%2d  %.1f" % (name, pos, k + 1, rating)


def manager(rng):
    return rng.choice(["P Ainsworth", "G Toller", "R Mbeki Hart", "S Lund",
                       "K Ferrante", "D Oyelowo"])


# ---------------------------------------------------------------------------
# The layout written, position by position
# ---------------------------------------------------------------------------

def assert_layout(m, b):
    """What was written stands where the classic layout puts it."""
    L = b.lines
    N = len(L)
    for line in L:
        assert all(32 <= ord(c) < 127 for c in line), line
    # A "-" is written on score lines only, so that a goal's score line is
    # the one line after it that holds one.
    for i, line in enumerate(L):
        assert ("-" in line) == (i in b.score_lines), (m["file"], i, line)
    home, away = m["home"], m["away"]
    assert L[4][26:37] == m["competition"] and L[4][42:53] == m["date"]
    assert L[N - 84] == m["closing"]
    assert L[N - 40][20:45] == home["code"] and L[N - 20][20:45] == away["code"]
    squads = L[N - 39:N - 23] + L[N - 18:N - 2]
    assert [s.split(" ")[0] for s in squads] == [
        p[0] for p in home["squad"] + away["squad"]]
    assert len({s[:4] for s in squads}) == 32, "squad keys must differ"
    for name in (s.split(" ")[0] for s in squads):
        assert sum(name in s for s in squads) == 1, name
    assert L[N - 78].startswith(m["footer_phrase"])
    assert L[N - 78][23:48] == "%s, %s" % (m["ground"], format(m["attendance"], ","))
    rows = {55: "off", 54: "on", 52: "corners", 51: "red", 50: "yellow", 48: "fouls"}
    for k, key in rows.items():
        h, a = b.stats[key]
        assert L[N - k][32:34] == "%2d" % h and L[N - k][50:52] == "%2d" % a
    assert L[b.half_time_line + 1] == ""
    last_play = (b.shootout["start"] - 8) if b.shootout else N - 85
    assert b.half_time_line != last_play
    for i in range(28, last_play + 1):
        assert len(L[i]) <= 15 + MAX_TEXT and "_" not in L[i][:15], (i, L[i])
    if b.shootout:
        S, E = b.shootout["start"], b.shootout["end"]
        assert L[S] == text_line(m["shootout_title"])
        assert L[E] == text_line(m["shootout_end"])
        assert [i for i, line in enumerate(L) if m["shootout_title"] in line] == [S]
        # The running score after a scored kick: home in column 20, away in 22.
        for c in range(S + 1, E + 1):
            if "kick" in b.intent[c]:
                assert L[c + 1][19].isdigit() and L[c + 1][21].isdigit(), c


def classic_outcome(m, b):
    stats = b.stats
    cells = lambda key: ["%2d" % v for v in stats[key]]
    return outcome(
        (m["home"]["code"], m["away"]["code"]), b.final_score,
        b.shootout["score"] if b.shootout else None, b.events,
        {"shots_on_target": cells("on"), "shots_off_target": cells("off"),
         "corners": cells("corners"), "fouls": cells("fouls"),
         "yellow_cards": cells("yellow"), "red_cards": cells("red")})


# ---------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------

def summary(name, o):
    lines = ["%s: %s %s-%s %s" % (name, o["home"], *o["score"], o["away"])]
    if o["shootout"]:
        lines[0] += ", shoot-out %s-%s" % tuple(o["shootout"])
    for side in ("home", "away"):
        for entry in o[side + "_events"]:
            lines.append("  %-4s %s" % (side, entry))
    lines.append("  statistics " + ", ".join(
        "%s %s/%s" % (key, *cells) for key, cells in o["statistics"].items()))
    return "\n".join(lines)


def to_json(value, indent=""):
    """JSON with a [home, away] pair of cells on one line, and one entry a
    line elsewhere."""
    inner = indent + "  "
    if isinstance(value, dict) and value:
        items = ["%s%s: %s" % (inner, json.dumps(k), to_json(v, inner))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    cells = isinstance(value, list) and all(len(v) <= 2 for v in value)
    if isinstance(value, list) and value and not cells:
        return "[\n" + ",\n".join(inner + to_json(v, inner) for v in value) + "\n" + indent + "]"
    return json.dumps(value)


def write_outcomes(path, outcomes):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = to_json(outcomes) + "\n"
    assert json.loads(text) == outcomes
    path.write_text(text, encoding="ascii")


def main():
    root = Path(__file__).resolve().parent.parent
    if len(sys.argv) > 1:
        target = fixtures = Path(sys.argv[1])
    else:
        target, fixtures = root / "samples", root / "tests" / "fixtures"
    target.mkdir(parents=True, exist_ok=True)

    dict_lines = dictionary_lines()
    (target / "userdict.stat").write_bytes(
        (CRLF.join(dict_lines) + CRLF).encode("ascii"))

    outcomes = {}
    for m in MATCHES:
        b = build_match(m)
        assert_layout(m, b)
        (target / m["file"]).write_bytes((CRLF.join(b.lines) + CRLF).encode("ascii"))
        outcomes[m["file"]] = classic_outcome(m, b)
    write_outcomes(fixtures / "sample-outcomes.json", outcomes)

    tables = {}
    for m in player_tables_samples.MATCHES:
        lines, o = player_tables_samples.build(m)
        (target / m["file"]).write_bytes(("\n".join(lines) + "\n").encode("ascii"))
        tables[m["file"]] = o
    write_outcomes(fixtures / "sample-outcomes-player-tables.json", tables)

    for name, o in list(outcomes.items()) + list(tables.items()):
        print(summary(name, o))
        print()
    print("Samples written to %s, their outcomes to %s." % (target, fixtures))


if __name__ == "__main__":
    main()
