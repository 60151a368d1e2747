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
    // Each goal of any match said aloud, as a radio conference calls it.
    const listen = CorvanePlayer.voice(byId("listen"));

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

    function apply(frame, flashes) {
        listen.say(frame.say, speed.position, data.sayAllUpTo);
        clock.textContent = frame.clock;
        phase = frame.phase;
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

    play.addEventListener("click", press);
    skip.addEventListener("click", skipToGoal);
    CorvanePlayer.keys({
        press,
        speed,
        more: {
            g: () => { skipToGoal(); return false; },
            G: () => { skipToGoal(); return false; },
            a: () => listen.key(),
            A: () => listen.key()
        }
    });
    controls();
})();
