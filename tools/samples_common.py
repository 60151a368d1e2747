"""What the sample generators share: the two sides, the shoot-out's order of
kicks, and the shape of an intended outcome.

An outcome is what Corvane is meant to show once a sample has been replayed
to its end and "View Stats" pressed; tests/test_samples.cpp runs the program
over each sample and compares.  Every text is exactly as shown:

    home, away          the team names (Form1 Label1 and Label2)
    score               [home, away] goals when play ends (Label7, Label8)
    shootout            [home, away] shoot-out score at its end, or null
    home_events,        the entries of the event lists (Label5, Label6), one
    away_events         per scorer ("TOKEN (MM)") or substitution
                        ("IN->OUT (MM)"), in the order they are added
    statistics          each statistic of the statistics window as
                        [home, away] cells
"""

SIDES = ("home", "away")

STATISTICS = ("shots_on_target", "shots_off_target", "corners", "fouls",
              "yellow_cards", "red_cards")


def other(side):
    return "away" if side == "home" else "home"


def assert_shootout_decided(kicks):
    """The kicks must follow the usual order (five each, then sudden death)
    and the shoot-out must be decided by the last kick and not before."""
    goals = {"home": 0, "away": 0}
    taken = {"home": 0, "away": 0}
    first = kicks[0][0]
    for i, (side, _, result) in enumerate(kicks):
        assert side == (first if i % 2 == 0 else other(first)), "kick order"
        taken[side] += 1
        goals[side] += result == "scored"
        if max(taken.values()) <= 5:
            left = {s: 5 - taken[s] for s in goals}
            decided = (goals["home"] + left["home"] < goals["away"] or
                       goals["away"] + left["away"] < goals["home"])
        else:
            decided = (taken["home"] == taken["away"] and
                       goals["home"] != goals["away"])
        assert decided == (i == len(kicks) - 1), "shoot-out decided at kick %d" % i
    # The shoot-out score is shown one digit a side.
    assert max(goals.values()) <= 9
    return goals["home"], goals["away"]


def outcome(names, score, shootout, events, statistics):
    """One sample's intended outcome; see the module's comment."""
    assert set(statistics) == set(STATISTICS)
    for cells in statistics.values():
        assert len(cells) == 2 and all(isinstance(c, str) for c in cells)
    return {
        "home": names[0],
        "away": names[1],
        "score": [str(score[0]), str(score[1])],
        "shootout": [str(shootout[0]), str(shootout[1])] if shootout else None,
        "home_events": list(events["home"]),
        "away_events": list(events["away"]),
        "statistics": {key: list(statistics[key]) for key in STATISTICS},
    }
