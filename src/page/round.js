"use strict";
// The round at once: plays back the frames the match engine recorded for the round, one a
// tick of the chosen speed. It decides nothing: which lines each match shows at each minute,
// half time, the shoot-outs and the flashes all come in the frames.
// The round's page plays its own data; the web app plays the round the engine made of the
// reports it was given, its elements' ids led by `prefix`, a match chosen by `choose(row,
// step)` with the step of the match's own data at which it stands (the frames' "at"), its
// keys only while `active()`, and `ended(row)` told as a match ends. Returns what pauses the
// round and what stops it.
function corvaneRound(data, options) {
    "use strict";
    const { prefix = "", choose = null, active = () => true, ended = () => {} } = options || {};
    const frames = data.frames;
    const stopped = new AbortController();
    const signal = stopped.signal;
    const byId = (id) => document.getElementById(prefix + id);
    const play = byId("play"), skip = byId("skip");
    const speedName = byId("speed-name"), clock = byId("clock"), news = byId("news");
    const rows = [];
    let next = 0; // the next frame to show
    let phase = "ready";
    let running = false;
    const timer = CorvanePlayer.pacer();
    const speed = CorvanePlayer.speedSlider(data.speeds, byId("speed"), speedName, data.speed, signal);
    /* Where each match stands: the step of its own data, as of the last frame shown. */
    let at = data.rows.map(() => 0);
    // Each goal of any match said aloud, as a radio conference calls it.
    const listen = CorvanePlayer.voice(byId("listen"), signal);

    function cell(tr, kind) {
        const td = document.createElement("td");
        if (kind) td.className = kind;
        tr.appendChild(td);
        return td;
    }

    function team(td, name, page, i) {
        const bdi = document.createElement("bdi");
        bdi.textContent = name;
        if (choose) {
            const button = document.createElement("button");
            button.type = "button";
            button.className = "link";
            button.appendChild(bdi);
            td.appendChild(button);
            return;
        }
        if (!page) {
            td.appendChild(bdi);
            return;
        }
        const link = document.createElement("a");
        link.href = page;
        link.dataset.page = page;
        link.appendChild(bdi);
        td.appendChild(link);
    }

    function flash(row, steps) {
        if (row.flashing) row.flashing();
        row.flashing = CorvanePlayer.flash(steps, (colour) => {
            row.tr.classList.add("flash");
            row.tr.style.backgroundColor = colour;
        }, () => {
            row.tr.classList.remove("flash");
            row.tr.style.backgroundColor = "";
            row.flashing = null;
        });
    }

    // What a screen reader is told, politely: each new goal or card with its match and score,
    // never the clock.
    let told = [];
    function tell() {
        if (told.length === 0) return;
        news.textContent = told.join("\n");
        told = [];
    }

    function show(i, state, flashes) {
        const row = rows[i];
        if (!row) return;
        if (state.minute !== undefined) row.minute.textContent = state.minute;
        if (state.score !== undefined) row.score.textContent = state.score;
        if (state.latest !== undefined && state.latest !== row.latest.textContent && state.latest !== "" && flashes !== null)
            told.push(`${row.home} ${row.score.textContent} ${row.away}: ${state.latest}`);
        if (state.latest !== undefined) row.latest.textContent = state.latest;
        if (state.flash && flashes) flash(row, state.flash);
        if (state.minute === "FT") ended(i);
    }

    byId("rows").replaceChildren();
    data.rows.forEach((r, i) => {
        const tr = document.createElement("tr");
        if (r.error !== undefined) {
            tr.className = "failed";
            cell(tr, "file").textContent = r.file;
            const td = cell(tr);
            td.colSpan = 4;
            const pre = document.createElement("pre");
            pre.className = "error";
            pre.textContent = r.error;
            td.appendChild(pre);
            rows.push(null);
        } else {
            const home = cell(tr, "home"), score = cell(tr, "score"), away = cell(tr, "away");
            const minute = cell(tr, "minute"), latest = cell(tr, "latest");
            team(home, r.home, r.page, i);
            team(away, r.away, r.page, i);
            /* A match chosen, by a click on its row or Enter on its name, where it stands. */
            if (choose)
                tr.addEventListener("click", () => choose(i, at[i]), { signal });
            latest.dir = "auto";
            rows.push({ tr, score, minute, latest, flashing: null, home: r.home, away: r.away,
                        homeCell: home, final: r.final });
            show(i, r.state, null);
        }
        byId("rows").appendChild(tr);
    });

    /* With the results shown, how each match ended stands under its home side; without, the
       rows tell no more than the round has reached. */
    CorvanePlayer.results(byId("show-results"), (shown) => {
        for (const row of rows) {
            if (!row || !row.final)
                continue;
            if (shown && !row.finalLine) {
                row.finalLine = document.createElement("span");
                row.finalLine.className = "final";
                row.finalLine.textContent = row.final;
                row.homeCell.append(document.createElement("br"), row.finalLine);
            } else if (!shown && row.finalLine) {
                row.finalLine.previousSibling.remove();
                row.finalLine.remove();
                row.finalLine = null;
            }
        }
        /* The round's page's links (back to the index, to each match) pass the choice on. */
        for (const link of prefix === "" ? document.querySelectorAll("a[href]") : [])
            link.setAttribute("href", CorvanePlayer.withResults(link.dataset.page || link.getAttribute("href")));
    }, signal);

    // The league table as it stands, beside the rows (below them on a narrow screen), where the
    // round has one: its lines as the engine wrote them, drawn again whenever a frame brings
    // new ones; or why its file could not be read.
    const MoveWords = { "\u25B2": ["up", "up"], "\u25BC": ["down", "down"] };
    function leagueTable(table) {
        const matches = byId("rows").closest("table");
        const both = document.createElement("div");
        both.className = "tables";
        matches.replaceWith(both);
        both.appendChild(matches);
        const section = document.createElement("section");
        section.className = "standings";
        section.setAttribute("aria-labelledby", "standings-title");
        const title = document.createElement("h2");
        title.id = "standings-title";
        title.textContent = "The table";
        section.appendChild(title);
        both.appendChild(section);
        document.querySelector("main").classList.add("with-table");
        if (table.error !== undefined) {
            const note = document.createElement("p");
            note.id = "table-note";
            note.className = "table-note";
            note.textContent = `The league table cannot be shown: ${table.error}.`;
            section.appendChild(note);
            return null;
        }
        const standings = document.createElement("table");
        standings.id = "standings";
        const head = standings.createTHead().insertRow();
        for (const [shown, said, kind] of [["#", "Place", "place"], ["", "Move", "move"], ["Team", "", "team"],
                                           ["P", "Played", "number"], ["GD", "Goal difference", "number"],
                                           ["Pts", "Points", "number"], ["Now", "The score of its match", "now"]]) {
            const th = document.createElement("th");
            th.scope = "col";
            th.className = kind;
            if (said) {
                const words = document.createElement(shown ? "abbr" : "span");
                if (shown) words.title = said;
                else words.className = "sr";
                words.textContent = shown || said;
                th.appendChild(words);
            } else {
                th.textContent = shown;
            }
            head.appendChild(th);
        }
        const body = standings.createTBody();
        body.id = "table-rows";
        section.appendChild(standings);
        return body;
    }

    function drawTable(lines) {
        const drawn = lines.map(([place, move, team, played, difference, points, score, live]) => {
            const tr = document.createElement("tr");
            if (live) tr.className = "live";
            cell(tr, "place").textContent = place;
            const mark = cell(tr, "move");
            const words = MoveWords[move];
            const shown = document.createElement("span");
            shown.textContent = move;
            if (words) {
                shown.className = `mark ${words[0]}`;
                shown.setAttribute("aria-hidden", "true");
                const said = document.createElement("span");
                said.className = "sr";
                said.textContent = words[1];
                mark.append(shown, said);
            } else {
                mark.appendChild(shown);
            }
            const name = document.createElement("bdi");
            name.textContent = team;
            cell(tr, "team").appendChild(name);
            cell(tr, "number").textContent = played;
            cell(tr, "number").textContent = difference;
            cell(tr, "number").textContent = points;
            cell(tr, "now").textContent = score;
            return tr;
        });
        tableRows.replaceChildren(...drawn);
    }

    const tableRows = data.table ? leagueTable(data.table) : null;
    if (tableRows) drawTable(data.table.lines);

    function apply(frame, flashes) {
        if (frame.at) at = frame.at;
        listen.say(frame.say, speed.position, data.sayAllUpTo);
        clock.textContent = frame.clock;
        phase = frame.phase;
        if (frame.table && tableRows) drawTable(frame.table);
        for (const [i, state] of frame.rows) show(i, state, flashes);
        if (flashes) tell();
    }

    // Kick Off, Pause and Continue in play and in the shoot-outs alike; once the round is over
    // there is nothing to play, pause or continue.
    function controls() {
        const over = phase === "over";
        play.textContent = phase === "ready" ? "Kick Off" : running ? "Pause" : "Continue";
        play.disabled = over;
        play.hidden = over;
        skip.disabled = !running || !(phase === "running" || phase === "shootouts");
    }

    function schedule(ms) {
        timer.after(ms, tick);
    }

    function stopsHere() {
        if (phase === "halftime" || phase === "over" || next >= frames.length) {
            running = false;
            return true;
        }
        return false;
    }

    function tick() {
        if (!running || next >= frames.length || frames[next].on !== "tick") return;
        apply(frames[next++], true);
        if (!stopsHere()) schedule(speed.ms);
        controls();
    }

    // "Kick Off", "Pause" and "Continue"; at kick-off and at half time the press is a frame.
    function press() {
        if (play.disabled) return;
        if (phase === "ready" || phase === "halftime") {
            const first = phase === "ready";
            if (next < frames.length && frames[next].on === "press") apply(frames[next++], true);
            running = true;
            if (!stopsHere()) schedule(first ? data.firstStepMs : speed.ms);
        } else if (running) {
            running = false;
            timer.stop();
            listen.hush();
        } else {
            running = true;
            schedule(speed.ms);
        }
        controls();
    }

    // At once to the next frame with a goal (or a scored kick); only its flashes are shown.
    function skipToGoal() {
        if (skip.disabled) return;
        while (next < frames.length && frames[next].on === "tick") {
            const frame = frames[next++];
            const last = frame.goal || frame.phase === "halftime" || frame.phase === "over";
            apply(frame, last);
            if (last) break;
        }
        tell();
        if (!stopsHere()) schedule(speed.ms);
        controls();
    }

    play.addEventListener("click", press, { signal });
    skip.addEventListener("click", skipToGoal, { signal });
    CorvanePlayer.keys({
        press,
        speed,
        more: {
            g: () => { skipToGoal(); return false; },
            G: () => { skipToGoal(); return false; },
            a: () => listen.key(),
            A: () => listen.key()
        },
        active,
        signal
    });
    controls();
    return {
        pause() {
            if (running && phase !== "ready" && phase !== "halftime") press();
        },
        stop() {
            stopped.abort();
            timer.stop();
            running = false;
            for (const row of rows)
                if (row && row.flashing) row.flashing();
        }
    };
}

const roundData = document.getElementById("round-data");
if (roundData)
    corvaneRound(JSON.parse(roundData.textContent));
