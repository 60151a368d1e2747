"use strict";
// The round at once: plays back the frames the match engine recorded for the round, one a
// tick of the chosen speed. It decides nothing: which lines each match shows at each minute,
// half time, the shoot-outs and the flashes all come in the frames.
(() => {
    const data = JSON.parse(document.getElementById("round-data").textContent);
    const frames = data.frames;
    const byId = (id) => document.getElementById(id);
    const play = byId("play"), skip = byId("skip");
    const speedName = byId("speed-name"), clock = byId("clock"), news = byId("news");
    const rows = [];
    let next = 0; // the next frame to show
    let phase = "ready";
    let running = false;
    const timer = CorvanePlayer.pacer();
    const speed = CorvanePlayer.speedSlider(data.speeds, byId("speed"), speedName, data.speed);

    function cell(tr, kind) {
        const td = document.createElement("td");
        if (kind) td.className = kind;
        tr.appendChild(td);
        return td;
    }

    function team(td, name, page) {
        const bdi = document.createElement("bdi");
        bdi.textContent = name;
        if (!page) {
            td.appendChild(bdi);
            return;
        }
        const link = document.createElement("a");
        link.href = page;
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
    }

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
            team(home, r.home, r.page);
            team(away, r.away, r.page);
            latest.dir = "auto";
            rows.push({ tr, score, minute, latest, flashing: null, home: r.home, away: r.away });
            show(i, r.state, null);
        }
        byId("rows").appendChild(tr);
    });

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

    play.addEventListener("click", press);
    skip.addEventListener("click", skipToGoal);
    CorvanePlayer.keys({
        press,
        speed,
        more: {
            g: () => { skipToGoal(); return false; },
            G: () => { skipToGoal(); return false; }
        }
    });
    controls();
})();
