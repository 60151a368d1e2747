/* Plays back a match that Corvane's engine replayed: the page's data holds the engine's
   events, step by step, each with what it changed on the board (docs/html-replay.md). This
   script decides nothing about the match: it shows the texts it is given, as text, at the
   pace the events and the speed slider set, and folds the recorded changes together to show
   any moment of the match at once. */
(function () {
    "use strict";

    /* Plays one match's data on the page, from its step `options.at` when given (waiting there,
       as a match taken over where it stands); returns what stops it, so that another can
       follow, with what pauses it (`.pause`). */
    function player(data, options = {}) {
        const stopped = new AbortController();
        const signal = stopped.signal;
        const steps = data.steps;
        /* The data leaves out what a step can take from the one before: a step without an
           operation is a tick, of the last tick's pace unless it names one; no minute is null. */
        steps.reduce((ticker, step) => {
            step.operation = step.operation || "tick";
            step.ticker = step.operation === "tick" ? step.ticker || ticker : undefined;
            step.minute = step.minute === undefined ? null : step.minute;
            return step.ticker || ticker;
        }, undefined);
        const last = steps.length;
        const byId = (id) => document.getElementById(id);
        const ui = {
            play: byId("play"), speed: byId("speed"), speedName: byId("speed-name"),
            viewStats: byId("view-stats"), again: byId("again"), matches: byId("matches"),
            headerHome: byId("header-home"), headerAway: byId("header-away"),
            homeName: byId("home-name"), awayName: byId("away-name"),
            homeGoals: byId("home-goals"), awayGoals: byId("away-goals"), minute: byId("minute"),
            homeEntries: byId("home-entries"), awayEntries: byId("away-entries"),
            commentary: byId("commentary"), footer: byId("footer"),
            playScore: byId("play-score"), playScoreNote: byId("play-score-note"),
            stats: byId("stats"), statsClose: byId("stats-close"), statsRows: byId("stats-rows"),
            marks: byId("marks"), moment: byId("moment"), momentText: byId("moment-text"),
            statsPlayScore: byId("stats-play-score"), statsPlayScoreNote: byId("stats-play-score-note"),
            log: byId("log"), logLines: byId("log-lines"), finalLine: byId("final-line"),
            results: byId("show-results")
        };
        const restColour = data.restColour;

        /* What an event changed on `board`: a line shown is the commentary, and an entry added
           goes at the end of its side's list, which their changes leave out. */
        const changeOf = (ev, board) => {
            if (ev.event === "LineShown")
                return Object.assign({ commentary: ev.text }, ev.board);
            const list = ev.side + "Entries";
            if (ev.event === "EntryAdded" && !(ev.board && list in ev.board))
                return Object.assign({ [list]: board[list].concat([ev.entry]) }, ev.board);
            return ev.board;
        };
        /* A flash's steps, given as they are or as a cycle run a number of times. */
        const stepsOf = (flash) => flash.steps || Array.from({ length: flash.times }, () => flash.cycle).flat();

        /* ---- Every moment of the match, folded from the recorded changes ----
           Moment 0 is the report just opened; moment k follows the k-th step. */
        const moments = [];
        const lines = []; /* the commentary so far: {text, minute} in the order shown */
        const marks = [];
        (function foldMoments() {
            let board = Object.assign({}, data.board);
            let controls = Object.assign({}, data.controls);
            const paces = {};
            for (const name of Object.keys(data.paces))
                paces[name] = Object.assign({}, data.paces[name]);
            let playScore = null;
            const snapshot = () => ({
                board: board, controls: controls, playScore: playScore, lines: lines.length,
                paces: JSON.parse(JSON.stringify(paces))
            });
            moments.push(snapshot());
            steps.forEach((step, index) => {
                const firstLine = lines.length;
                const stepMarks = [];
                for (const ev of step.events) {
                    const change = changeOf(ev, board);
                    if (change)
                        board = Object.assign({}, board, change);
                    switch (ev.event) {
                    case "LineShown":
                        lines.push({ text: ev.text, minute: "" });
                        break;
                    case "HalfTime":
                        lines.push({ text: ev.caption, minute: "" });
                        stepMarks.push({ kind: "half-time", glyph: "H", name: "Half time" });
                        break;
                    case "PlayEnded":
                        lines.push({ text: ev.caption, minute: "" });
                        if (ev.toPenalties)
                            playScore = ev.home + "\u2013" + ev.away;
                        stepMarks.push({ kind: "full-time", glyph: "F",
                            name: ev.toPenalties ? "End of play, to penalties" : "End of play" });
                        break;
                    case "Goal":
                        /* A goal line that left the score as it was (ruled out) is no goal. */
                        if (ev.scoreChanged)
                            stepMarks.push({ kind: "goal", glyph: "G", name: "Goal" });
                        break;
                    case "Card":
                        stepMarks.push(ev.kind === "red"
                            ? { kind: "red", glyph: "R", name: "Red card" }
                            : { kind: "yellow", glyph: "Y", name: "Yellow card" });
                        break;
                    case "ShootoutKick":
                        if (ev.scored)
                            stepMarks.push({ kind: "shootout", glyph: "P", name: "Shoot-out goal" });
                        break;
                    case "ShootoutEnded":
                        stepMarks.push({ kind: "full-time", glyph: "E", name: "End of the shoot-out" });
                        break;
                    case "EntryAdded":
                        if (ev.kind === "substitution")
                            stepMarks.push({ kind: "substitution", glyph: "S", name: "Substitution" });
                        break;
                    case "TimerChanged":
                        paces[ev.ticker].enabled = ev.enabled;
                        paces[ev.ticker].interval = ev.interval;
                        break;
                    default:
                        break;
                    }
                }
                if (step.board)
                    board = Object.assign({}, board, step.board);
                if (step.controls)
                    controls = Object.assign({}, controls, step.controls);
                for (let i = firstLine; i < lines.length; ++i)
                    if (lines[i].text !== "")
                        lines[i].minute = board.minute.trim();
                moments.push(snapshot());
                for (const mark of stepMarks)
                    marks.push(Object.assign(mark, { moment: index + 1 }));
            });
        }());

        /* ---- Showing a board ----
           A report's texts may be written right to left, or hold a direction mark: each keeps its
           direction to itself, in an element with dir="auto", or between the Unicode isolates
           FSI and PDI where it is part of a longer text (a tooltip, a label). */
        const isolated = (text) => "\u2068" + text + "\u2069";
        let shown = null;
        function setText(element, text, elided) {
            if (element.textContent !== text)
                element.textContent = text;
            if (elided)
                element.title = isolated(text);
        }
        function setEntries(list, entries) {
            const items = entries.map((entry) => {
                const item = document.createElement("li");
                item.dir = "auto";
                item.textContent = entry;
                return item;
            });
            list.replaceChildren(...items);
            list.title = entries.map(isolated).join("\n");
            list.scrollTop = list.scrollHeight;
        }
        function showBoard(board) {
            setText(ui.headerHome, board.headerHome, true);
            setText(ui.headerAway, board.headerAway, true);
            setText(ui.homeName, board.homeName, true);
            setText(ui.awayName, board.awayName, true);
            setText(ui.homeGoals, board.homeGoals);
            setText(ui.awayGoals, board.awayGoals);
            setText(ui.minute, board.minute);
            setText(ui.commentary, board.commentary);
            setText(ui.footer, board.footer, true);
            if (!shown || shown.homeEntries !== board.homeEntries)
                setEntries(ui.homeEntries, board.homeEntries);
            if (!shown || shown.awayEntries !== board.awayEntries)
                setEntries(ui.awayEntries, board.awayEntries);
            shown = board;
        }
        function showPlayScore(score) {
            /* Under the minute, and in the statistics, which cover the minute once shown. */
            for (const [note, text] of [[ui.playScoreNote, ui.playScore],
                                        [ui.statsPlayScoreNote, ui.statsPlayScore]]) {
                note.hidden = score === null;
                setText(text, score === null ? "" : score);
            }
        }
        function logLine(line) {
            const item = document.createElement("li");
            const minute = document.createElement("span");
            minute.className = "log-minute";
            minute.textContent = line.minute === "" ? "" : line.minute + "'";
            const text = document.createElement("bdi");
            text.textContent = line.text;
            item.append(minute, text);
            return item;
        }
        function showLog(count) {
            /* A jump rebuilds the list without reading it all out again. */
            ui.log.setAttribute("aria-live", "off");
            ui.logLines.replaceChildren(...lines.slice(0, count).filter((l) => l.text !== "").map(logLine));
            ui.log.scrollTop = ui.log.scrollHeight;
            setTimeout(() => ui.log.setAttribute("aria-live", "polite"), 0);
        }

        /* ---- The statistics window ---- */
        function fillStatistics() {
            const board = shown;
            setText(ui.stats.querySelector("#stats-home-name"), board.homeName, true);
            setText(ui.stats.querySelector("#stats-away-name"), board.awayName, true);
            setText(ui.stats.querySelector("#stats-home-goals"), board.homeGoals);
            setText(ui.stats.querySelector("#stats-away-goals"), board.awayGoals);
            setText(byId("stats-home-head"), board.homeName);
            setText(byId("stats-away-head"), board.awayName);
            const rows = data.statistics.names.map((name, i) => {
                const row = document.createElement("tr");
                const head = document.createElement("th");
                head.scope = "row";
                head.className = "sr";
                head.textContent = name;
                const home = document.createElement("td");
                home.className = "home";
                home.id = "stat-home-" + i;
                home.textContent = data.statistics.home[i];
                const away = document.createElement("td");
                away.className = "away";
                away.id = "stat-away-" + i;
                away.textContent = data.statistics.away[i];
                row.append(head, home, away);
                return row;
            });
            ui.statsRows.replaceChildren(...rows);
        }
        function openStatistics() {
            if (!data.statistics || ui.viewStats.disabled)
                return;
            fillStatistics();
            ui.stats.hidden = false;
            ui.statsClose.focus();
        }
        function closeStatistics() {
            if (ui.stats.hidden)
                return;
            ui.stats.hidden = true;
            ui.viewStats.focus();
        }

        /* ---- Playing ----
           The paces tick as the window's timers do: on a grid from the moment they are switched on
           or given a new interval; a tick that falls due while a step is still shown (a flash)
           comes when it ends. An interval the slider set follows the page's own slider. */
        let at = 0;            /* steps shown */
        let busy = false;      /* a step is being shown */
        let paused = false;    /* paused by the page: by Pause, or by a jump on the timeline */
        let autoplay = false;  /* Continue at every stop by itself */
        let generation = 0;    /* a jump ends whatever was being shown */
        const timer = CorvanePlayer.pacer();
        let stopFlash = () => {}; /* stops the flash on show */
        const speed = CorvanePlayer.speedSlider(data.speeds, ui.speed, ui.speedName, data.speed, signal);
        let paces = {};

        const now = () => performance.now();
        const intervalOf = (interval, fallback) =>
            interval === "speed" ? (fallback === undefined ? speed.ms : fallback) : interval;

        function setPaces(recorded) {
            paces = {};
            for (const name of Object.keys(recorded)) {
                const ms = intervalOf(recorded[name].interval);
                paces[name] = { enabled: recorded[name].enabled, interval: ms, gridStart: now(), nextDue: now() + ms,
                                fromSpeed: recorded[name].interval === "speed" };
            }
        }
        function timerChanged(ev) {
            const pace = paces[ev.ticker];
            pace.fromSpeed = ev.interval === "speed";
            if (ev.enabled !== pace.enabled) {
                pace.enabled = ev.enabled;
                pace.interval = intervalOf(ev.interval, pace.interval);
                if (pace.enabled)
                    restartCountdown(pace);
            } else {
                const ms = intervalOf(ev.interval);
                if (ms !== pace.interval) {
                    pace.interval = ms;
                    if (pace.enabled)
                        restartCountdown(pace);
                }
            }
        }
        function restartCountdown(pace) {
            pace.gridStart = now();
            pace.nextDue = pace.gridStart + pace.interval;
        }
        function shootoutRuns() {
            return Boolean(paces.shootout && paces.shootout.enabled);
        }
        function runningPace() {
            for (const name of Object.keys(paces))
                if (paces[name].enabled)
                    return paces[name];
            return null;
        }

        function showControls() {
            const controls = moments[at].controls;
            /* Once everything is played there is nothing to play, pause or continue. */
            ui.play.hidden = at >= last && !controls.playEnabled;
            if (paused && at < last) {
                ui.play.textContent = "Continue";
                ui.play.disabled = false;
            } else if (at < last && shootoutRuns()) {
                /* The shoot-out pauses on the page, though the window's button stands disabled. */
                ui.play.textContent = "Pause";
                ui.play.disabled = false;
            } else {
                ui.play.textContent = controls.playCaption;
                ui.play.disabled = !controls.playEnabled;
            }
            ui.viewStats.disabled = !controls.statsEnabled || !data.statistics;
        }
        function showMoment() {
            ui.moment.value = String(at);
            /* Once everything is played, or with the results shown: how the match ended. */
            const ended = (at >= last || CorvanePlayer.resultsShown) && Boolean(data.final);
            ui.finalLine.hidden = !ended;
            setText(ui.finalLine, ended ? data.final : "");
            const board = moments[at].board;
            const text = (board.minute.trim() === "" ? "" : board.minute.trim() + "'  ") +
                (board.commentary === "" ? "" : isolated(board.commentary));
            ui.moment.setAttribute("aria-valuetext", text === "" ? "Before kick-off" : text);
            setText(ui.momentText, text);
        }

        async function showStep(index) {
            const mine = generation;
            const step = steps[index];
            busy = true;
            showControls();
            listen.say(step.say, speed.position, data.sayAllUpTo);
            let board = shown;
            let line = moments[index].lines;
            for (const ev of step.events) {
                const change = changeOf(ev, board);
                if (change) {
                    board = Object.assign({}, board, change);
                    showBoard(board);
                }
                switch (ev.event) {
                case "LineShown":
                case "HalfTime":
                case "PlayEnded":
                    if (ev.event === "PlayEnded" && ev.toPenalties)
                        showPlayScore(ev.home + "\u2013" + ev.away);
                    if (lines[line].text !== "") {
                        ui.logLines.append(logLine(lines[line]));
                        ui.log.scrollTop = ui.log.scrollHeight;
                    }
                    line += 1;
                    break;
                case "Flash":
                    /* A jump stops the flash, and this step with it. */
                    await new Promise((resolve) => {
                        stopFlash = CorvanePlayer.flash(stepsOf(ev), (colour) => { ui.commentary.style.color = colour; }, resolve);
                    });
                    if (mine !== generation)
                        return;
                    ui.commentary.style.color = ev.rest;
                    break;
                case "TimerChanged":
                    timerChanged(ev);
                    break;
                default:
                    break;
                }
            }
            if (step.board)
                showBoard(Object.assign({}, board, step.board));
            /* A tick of a pace on the slider's interval reads the slider. */
            if (step.operation === "tick" && paces[step.ticker] && paces[step.ticker].fromSpeed)
                timerChanged({ ticker: step.ticker, enabled: paces[step.ticker].enabled, interval: "speed" });
            at = index + 1;
            busy = false;
            reach();
            showControls();
            showMoment();
            next();
        }

        function next() {
            timer.stop();
            if (busy)
                return;
            if (at >= last) {
                if (autoplay)
                    openStatistics();
                return;
            }
            const step = steps[at];
            if (step.operation === "pressPlay") {
                if (autoplay)
                    timer.after(0, press);
                return;
            }
            const pace = paces[step.ticker];
            if (paused || !pace || !pace.enabled)
                return;
            timer.after(pace.nextDue - now(), tick);
        }

        function tick() {
            const pace = paces[steps[at].ticker];
            /* Up to Normal a tick that falls due while the commentary is said waits for it;
               the pace then counts its interval afresh. */
            if (listen.holds(speed.position, data.sayAllUpTo)) {
                const mine = generation;
                listen.whenQuiet(() => {
                    if (mine !== generation || paused || !pace.enabled)
                        return;
                    restartCountdown(pace);
                    next();
                });
                return;
            }
            const t = now();
            pace.nextDue = pace.gridStart + (Math.floor((t - pace.gridStart) / pace.interval) + 1) * pace.interval;
            showStep(at);
        }

        /* The play button: the recorded "Kick Off" and "Continue" where the match waited for
           them, else the page's own Pause and Continue. */
        function press() {
            if (at < last && steps[at].operation === "pressPlay" && !busy) {
                paused = false;
                showStep(at);
                return;
            }
            if (paused) {
                paused = false;
                const pace = runningPace();
                if (pace)
                    restartCountdown(pace);
                showControls();
                next();
                return;
            }
            if ((moments[at].controls.playEnabled || shootoutRuns()) && runningPace()) {
                paused = true;
                timer.stop();
                listen.hush();
                showControls();
            }
        }

        /* Shows moment k at once and waits there. */
        function jump(k) {
            generation += 1;
            listen.silence();
            stopFlash();
            timer.stop();
            busy = false;
            at = Math.max(0, Math.min(last, k));
            const moment = moments[at];
            ui.commentary.style.color = restColour;
            showBoard(moment.board);
            showPlayScore(moment.playScore);
            showLog(moment.lines);
            setPaces(moment.paces);
            paused = at < last && steps[at].operation === "tick";
            reach();
            showControls();
            showMoment();
            if (!ui.stats.hidden)
                fillStatistics();
        }

        /* ---- The timeline ----
           A mark shows once the replay has reached its moment (and stays when the reader goes
           back), or at once with the results shown: the timeline tells nothing ahead of play. */
        let reached = 0; /* the latest moment shown */
        function reach() {
            const further = at > reached;
            reached = Math.max(reached, at);
            showMarks();
            /* Who lists the match (the web app) hears how far the reader has watched. */
            if (further)
                document.dispatchEvent(new CustomEvent("corvane-reached", { detail: { reached, last } }));
        }
        function showMarks() {
            let changed = false;
            for (const button of ui.marks.children) {
                const ahead = !CorvanePlayer.resultsShown && Number(button.dataset.moment) > reached;
                if (button.hidden !== ahead) {
                    button.hidden = ahead;
                    changed = true;
                }
            }
            if (changed) {
                marksWidth = -1;
                stackMarks();
            }
        }
        let markByKeyboard = null; /* the mark the keyboard last brought the focus to */
        function buildTimeline() {
            ui.moment.max = String(last);
            const items = marks.map((mark) => {
                const board = moments[mark.moment].board;
                const minute = board.minute.trim();
                const label = mark.name + (minute === "" ? "" : ", " + minute + "'") + ": " +
                    isolated(board.homeName) + " " + board.homeGoals + " " + board.awayGoals + " " +
                    isolated(board.awayName);
                const button = document.createElement("button");
                button.type = "button";
                button.className = "mark " + mark.kind;
                button.textContent = mark.glyph;
                button.dataset.at = String(last === 0 ? 0 : mark.moment / last);
                button.dataset.moment = String(mark.moment);
                button.hidden = true;
                button.dataset.label = label;
                button.dataset.glyph = mark.glyph;
                button.dataset.title = label + "\n" + isolated(board.commentary);
                button.addEventListener("click", () => jump(mark.moment));
                /* Whether the keyboard brought the focus (a press of a key afterwards makes any
                   focus look so). */
                button.addEventListener("focus", () => { markByKeyboard = button.matches(":focus-visible") ? button : null; });
                return button;
            });
            ui.marks.replaceChildren(...items);
            stackMarks();
            const resizes = new ResizeObserver(stackMarks);
            resizes.observe(ui.marks);
            signal.addEventListener("abort", () => resizes.disconnect());
        }
        /* Each mark stands over its moment; one that would cover a mark before it goes on the
           lowest row where it covers none, up to three rows; beyond, it is merged into the mark
           it would cover, so that no mark ever covers another. A merged mark shows the most
           serious kind it holds (a red card before a goal, a goal before a substitution) with a
           "+", and its label and tooltip tell all it holds; the marks it holds stay in the Tab
           order, each with its own label, and show over it while they have the focus. */
        const MarkRows = 3;
        const seriousness = ["red", "goal", "shootout", "yellow", "full-time", "half-time", "substitution"];
        const rank = (button) => {
            const found = seriousness.findIndex((kind) => button.classList.contains(kind));
            return found < 0 ? seriousness.length : found;
        };
        let marksWidth = -1;
        function stackMarks() {
            const width = ui.marks.clientWidth;
            if (width === marksWidth)
                return;
            marksWidth = width;
            const buttons = [...ui.marks.children].filter((button) => !button.hidden);
            const groups = new Map(); /* a mark on show: the marks merged into it, itself first */
            for (const button of buttons)
                button.classList.remove("held", "merged");
            const rows = []; /* each row's last mark and where it ends */
            let height = 0;
            for (const button of buttons) {
                const size = button.offsetWidth;
                height = button.offsetHeight;
                const left = Math.max(0, Math.min(width - size, Number(button.dataset.at) * width - size / 2));
                let row = rows.findIndex((r) => r.end <= left);
                if (row < 0 && rows.length < MarkRows) {
                    row = rows.length;
                    rows.push({});
                }
                if (row < 0) {
                    const host = rows.reduce((a, b) => (b.end < a.end ? b : a)).last;
                    groups.get(host).push(button);
                    continue;
                }
                rows[row] = { last: button, end: left + size + 2 };
                groups.set(button, [button]);
                button.style.left = left + "px";
                button.style.bottom = row * (height + 2) + "px";
            }
            for (const [host, group] of groups) {
                const shown = group.reduce((a, b) => (rank(b) < rank(a) ? b : a));
                for (const button of group) {
                    button.style.left = host.style.left;
                    button.style.bottom = host.style.bottom;
                    button.classList.toggle("held", button !== shown);
                    button.setAttribute("aria-label", button.dataset.label);
                    button.title = button.dataset.title;
                }
                if (group.length > 1) {
                    const labels = [shown, ...group.filter((b) => b !== shown)].map((b) => b.dataset.label);
                    shown.classList.add("merged");
                    shown.setAttribute("aria-label", labels.join("; "));
                    shown.title = labels.join("\n");
                }
            }
            ui.marks.style.height = Math.max(1, rows.length) * (height + 2) + 2 + "px";
        }

        /* ---- A moment named in the address: #end, #min=67, #kickoff, #autoplay ---- */
        function momentAtMinute(minute) {
            let found = 0;
            steps.forEach((step, index) => {
                if (step.minute !== null && step.minute <= minute)
                    found = index + 1;
            });
            return found;
        }
        function followAddress() {
            /* The address's moment, beside whether the results show ("#min=67&results"). */
            const fragment = CorvanePlayer.addressMoment();
            const minute = /^min=(\d{1,3})$/.exec(fragment);
            autoplay = false;
            if (fragment === "end") {
                jump(last);
                openStatistics();
            } else if (minute) {
                jump(momentAtMinute(Number(minute[1])));
            } else if (fragment === "kickoff" || fragment === "autoplay") {
                jump(0);
                autoplay = fragment === "autoplay";
                press();
            }
        }

        /* ---- Keys and controls ---- */
        ui.play.addEventListener("click", press, { signal });
        ui.again.addEventListener("click", () => { autoplay = false; jump(0); }, { signal });
        ui.viewStats.addEventListener("click", openStatistics, { signal });
        ui.statsClose.addEventListener("click", closeStatistics, { signal });
        ui.moment.addEventListener("input", () => jump(Number(ui.moment.value)), { signal });
        window.addEventListener("hashchange", followAddress, { signal });
        /* Space is a mark's that the keyboard reached; a mark just clicked leaves it to play,
           pause or continue as anywhere else. */
        const statisticsKey = ({ onRange }) => {
            if (onRange)
                return false;
            openStatistics();
            return true;
        };
        CorvanePlayer.keys({
            press: () => {
                if (!ui.play.disabled)
                    press();
            },
            speed,
            ownsSpace: (target) => (target instanceof Element && target.classList.contains("mark")
                ? target === markByKeyboard : undefined),
            /* The keys are the match's while its board is on show (the web app may show the
               round instead). */
            active: () => ui.play.closest(".frame").getClientRects().length > 0,
            more: {
                Escape: () => {
                    if (ui.stats.hidden)
                        return false;
                    closeStatistics();
                    return true;
                },
                s: statisticsKey,
                S: statisticsKey,
                a: () => listen.key(),
                A: () => listen.key()
            },
            signal
        });

        ui.matches.hidden = !data.round;
        ui.stats.hidden = true;
        buildTimeline();
        CorvanePlayer.results(ui.results, () => {
            ui.matches.href = CorvanePlayer.withResults("index.html");
            showMarks();
            showMoment();
        }, signal);
        jump(0);
        followAddress();
        if (options.at !== undefined) {
            autoplay = false;
            jump(options.at);
        }
        const stopIt = () => {
            stopped.abort();
            generation += 1;
            listen.silence();
            stopFlash();
            timer.stop();
        };
        /* Pause, where play runs (not where it waits for Kick Off or Continue). */
        stopIt.pause = () => {
            if (!paused && at < last && steps[at].operation === "tick" && runningPace())
                press();
        };
        return stopIt;
    }

    /* The commentary aloud, one voice for the page (the web app plays one match after another). */
    const listen = CorvanePlayer.voice(document.getElementById("listen"));

    /* A match's page plays its own data; a page without any (the web app) plays what it is
       handed, one match after another. */
    let stop = null;
    function play(data, options) {
        if (stop)
            stop();
        stop = player(data, options);
    }
    play.pause = () => stop && stop.pause();
    play.stop = () => {
        if (stop)
            stop();
        stop = null;
    };
    const own = document.getElementById("match-data").textContent;
    if (own.trim() !== "")
        play(JSON.parse(own));
    else
        window.corvanePlay = play;
}());
