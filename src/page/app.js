/* The web app: reads the reports the user opens or drops, has the engine (compiled to
   WebAssembly, inside this page) replay each, and plays the result with the page's own
   player, as a match's page would. Nothing is fetched and nothing is sent: the engine comes
   from the page itself, the reports from the user's files. */
(function () {
    "use strict";

    const byId = (id) => document.getElementById(id);
    const ui = {
        reports: byId("reports"), status: byId("status"), error: byId("app-error"),
        round: byId("round"), roundRows: byId("round-rows"), roundTitle: byId("round-title"),
        roundResults: byId("round-results"), roundLive: byId("round-live"),
        live: byId("live"), liveTitle: byId("live-title"), liveMatches: byId("live-matches"),
        ownDictionary: byId("own-dictionary"), matches: byId("matches")
    };
    let reports = [];    /* the reports on show: {name, file} */
    let results = [];    /* what the engine made of each */
    let dictionary = null; /* the phrase dictionary dropped, if any: {name, bytes} */
    let table = null;      /* the league table dropped with the reports, if any: {name, file} */
    /* A file by the name of a round's league table (as a round's folder holds it). */
    const isTable = (f) => /^table\.txt$/i.test(f.name);

    function say(text) {
        ui.status.textContent = text;
    }
    function showError(text) {
        ui.error.hidden = text === "";
        ui.error.textContent = text;
    }

    /* A file name as the browser gives it, where it stands in a longer text (the status line,
       an error): its explicit directional formatting characters paired up, as the engine pairs
       those of a report's texts (each one without its partner within its paragraph becomes
       U+FFFD, seen and steering nothing), and between FSI and PDI when it holds any, so that
       it can reorder nothing around it and reads in its own order. */
    const directions = /[\u202a-\u202e\u2066-\u2069]/;
    function balanced(text) {
        if (!directions.test(text))
            return text;
        const chars = Array.from(text);
        const paired = new Array(chars.length).fill(false);
        let open = []; /* indices of the openers still open */
        const isolate = (i) => /[\u2066-\u2068]/.test(chars[i]);
        chars.forEach((c, i) => {
            if (c === "\u202c") {
                if (open.length > 0 && !isolate(open[open.length - 1]))
                    paired[open.pop()] = paired[i] = true;
            } else if (c === "\u2069") {
                if (!open.some(isolate))
                    return;
                while (!isolate(open[open.length - 1]))
                    open.pop();
                paired[open.pop()] = paired[i] = true;
            } else if (/[\u202a\u202b\u202d\u202e\u2066-\u2068]/.test(c)) {
                open.push(i);
            } else if (/[\n\r\x1c-\x1e\x85\u2029]/.test(c)) {
                open = [];
            }
        });
        return chars.map((c, i) => (directions.test(c) && !paired[i] ? "\ufffd" : c)).join("");
    }
    const named = (name) => (directions.test(name) ? "\u2068" + balanced(name) + "\u2069" : name);

    /* A file name as the engine's messages name it: a name alone, no folder. */
    function fileName(name) {
        const base = String(name).replace(/[/\\]/g, "_").replace(/\0/g, "_");
        return base === "" || base === "." || base === ".." ? "report" : base;
    }

    /* The largest file the page reads: far beyond any report (a match's is some 10 KB), and
       within what a phone's browser gives the engine, which holds a report twice over while
       it opens it, and its replay beside it. */
    const LargestFile = 128 * 1024 * 1024;
    function sizeText(bytes) {
        if (bytes >= 1024 * 1024)
            return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
        return bytes >= 1024 ? `${(bytes / 1024).toFixed(1)} KB` : `${bytes} bytes`;
    }
    function tooLarge(size) {
        return `The file is ${sizeText(size)}, larger than the ${sizeText(LargestFile)} that the web app reads.\n\n` +
            "No match report is that long: choose the report itself. To replay a file this large, " +
            "use the Corvane program on a computer.";
    }

    /* ---- The engine, in a worker of its own (app-engine.js) ----
       Its script is the page's own #engine-script, as a data: URL (the page fetches nothing);
       its WebAssembly, #engine-wasm. Escape ends the worker in the middle of its work, and a
       new one starts. */
    const workerUrl = "data:text/javascript;charset=utf-8," + encodeURIComponent(byId("engine-script").textContent);
    let worker = null;
    let engineReady = null;  /* a promise of the engine started */
    let requests = 0;
    const pending = new Map();  /* id: {resolve, reject, progress} */
    class Cancelled extends Error {}

    function ask(request, progress = () => {}, transfer = []) {
        const id = ++requests;
        return new Promise((resolve, reject) => {
            pending.set(id, { resolve, reject, progress });
            worker.postMessage({ ...request, id }, transfer);
        });
    }
    function startEngine() {
        worker = new Worker(workerUrl);
        worker.onmessage = (event) => {
            const answer = event.data;
            const waiting = pending.get(answer.id);
            if (!waiting)
                return;
            if (answer.progress) {
                waiting.progress(answer.progress);
                return;
            }
            pending.delete(answer.id);
            if (answer.failed !== undefined)
                waiting.reject(new Error(answer.failed));
            else
                waiting.resolve(answer);
        };
        worker.onerror = (event) => {
            event.preventDefault();
            for (const waiting of pending.values())
                waiting.reject(new Error(event.message || "the engine stopped"));
            pending.clear();
        };
        const started = ask({ type: "start", wasm: byId("engine-wasm").textContent.trim() });
        engineReady = dictionary
            ? started.then(() => ask({ type: "dictionary", name: dictionary.name, bytes: dictionary.bytes }))
            : started;
        return started;
    }
    /* Ends the engine's worker at once, its work failing with `error`, and starts a new one. */
    function restartEngine(error) {
        worker.terminate();
        for (const waiting of pending.values())
            waiting.reject(error);
        pending.clear();
        startEngine().catch(() => {});
    }
    const cancelWork = () => restartEngine(new Cancelled());

    let working = null; /* the report being read or replayed */
    function record(report, round, told) {
        return ask({ type: "record", file: report.file, name: report.name, round }, told).then((answer) => {
            const result = answer.value;
            /* A match's page's data: what the player plays. */
            result.data = answer.data ? new TextDecoder().decode(answer.data) : null;
            return result;
        });
    }
    async function useDictionary(name, bytes) {
        await engineReady;
        const answer = await ask({ type: "dictionary", name, bytes });
        return answer.value === true;
    }

    /* ---- A round's list, as a round's index shows it ----
       Each row is the one the engine draws for the index page, handed over as a tree: a text
       is a string, an element [tag, {attribute: value}, child, ...]. Its match is a button
       here, which plays the match on this page. */
    function built(node) {
        if (typeof node === "string")
            return document.createTextNode(node);
        const [tag, attributes, ...children] = node;
        const element = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes))
            element.setAttribute(name, value);
        element.append(...children.map(built));
        return element;
    }
    function showRound() {
        const rows = results.map((r, i) => {
            const row = built(r.row);
            row.dataset.index = String(i);
            const link = row.querySelector("button.link");
            if (link) {
                link.addEventListener("click", () => {
                    if (playMatch(i))
                        showBoard();
                });
            }
            return row;
        });
        ui.roundRows.replaceChildren(...rows);
        showResults();
    }
    /* A row's score and how its match ended show once its match has been watched to its end,
       or with the results shown: the list tells nothing ahead of the replay. */
    let playing = -1; /* the match on show */
    function showResults() {
        for (const row of ui.roundRows.children) {
            const r = results[Number(row.dataset.index)];
            for (const result of row.querySelectorAll(".result"))
                result.hidden = !(CorvanePlayer.resultsShown || (r && r.watched));
        }
    }
    CorvanePlayer.results(ui.roundResults, showResults);
    function watched(index) {
        const r = results[index];
        if (r && !r.watched) {
            r.watched = true;
            showResults();
        }
    }
    document.addEventListener("corvane-reached", (event) => {
        if (event.detail.reached >= event.detail.last)
            watched(playing);
    });

    /* ---- Several reports: the round at once, and the list ----
       The round plays as the round's page plays it (round.js), from the data the engine
       makes of the reports; a match chosen there is played on the board where it stands,
       under the list. The view that is not on show waits: leaving the round pauses it, and
       leaving a match for the round pauses the match. */
    let live = null;      /* the round's player */
    let liveRows = [];    /* the report of each of the round's rows, as an index of results */
    function showView(view) {
        if (view === "live")
            window.corvanePlay.pause();
        else if (live)
            live.pause();
        if (view)
            document.body.dataset.view = view;
        else
            delete document.body.dataset.view;
        ui.live.hidden = view !== "live";
        ui.round.hidden = view !== "list";
        ui.roundLive.hidden = !live;
    }
    /* The engine plays the reports it can read as a round; the round's data, or null. */
    async function roundOf(list, done, tableFile) {
        const kept = done.map((r, i) => i).filter((i) => list[i].file.size <= LargestFile);
        const files = kept.map((i) => ({ file: list[i].file, name: list[i].name }));
        const told = tableFile && tableFile.file.size <= LargestFile ? tableFile : null;
        const text = (await ask({ type: "round", files, table: told })).value;
        if (text === null)
            return null;
        const data = JSON.parse(text);
        /* How each match ended, for Show results: as the list tells it. */
        data.rows.forEach((row, k) => {
            if (done[kept[k]].final)
                row.final = done[kept[k]].final;
        });
        return { data, kept };
    }
    function playRound(made) {
        if (live)
            live.stop();
        /* The live table of a round before goes with it. */
        const tables = ui.live.querySelector(".tables");
        if (tables)
            tables.replaceWith(tables.querySelector("table"));
        document.querySelector("main").classList.remove("with-table");
        liveRows = made.kept;
        live = corvaneRound(made.data, {
            prefix: "live-",
            choose: chooseFromRound,
            active: () => document.body.dataset.view === "live",
            ended: (k) => watched(liveRows[k])
        });
    }
    /* A match chosen in the round: on the board where the round has it, waiting. */
    function chooseFromRound(k, at) {
        const index = liveRows[k];
        showView("list");
        if (playMatch(index, at >= 0 ? at : undefined))
            showBoard();
    }
    ui.roundLive.addEventListener("click", () => {
        showView("live");
        ui.liveTitle.focus();
    });
    ui.liveMatches.addEventListener("click", () => {
        showView("list");
        ui.roundTitle.focus();
    });
    /* A report the engine did not replay, with its error and its row. */
    async function failedReport(name, error) {
        await engineReady;
        const row = (await ask({ type: "row", name, error })).value;
        return { file: name, opened: false, data: null, home: "", away: "", score: "", shootout: "",
                 final: "", error, row };
    }

    function playMatch(index, at = undefined) {
        const r = results[index];
        for (const row of ui.roundRows.children)
            row.classList.toggle("playing", row.dataset.index === String(index));
        if (!r.data || r.error !== null) {
            showError(named(r.file) + ": " + (r.error || ""));
            return false;
        }
        showError("");
        playing = index;
        const data = JSON.parse(r.data);
        data.round = results.length > 1; /* a report given with a table alone is no round's */
        window.corvanePlay(data, at === undefined ? {} : { at });
        document.body.dataset.playing = r.file;
        return true;
    }

    /* A match chosen from the list: its board comes into view, the focus on its play button. */
    function showBoard() {
        const play = byId("play");
        const board = document.querySelector(".frame");
        if (!play.disabled)
            play.focus({ preventScroll: true });
        board.scrollIntoView({ block: "start" });
    }

    /* Replays every report of `list`, one at a time in the engine's worker, the page live
       meanwhile and its status line telling which file, its size and how far the work has
       come. Escape cancels: the reports shown before stay. */
    let run = 0;
    async function replayAll(given) {
        const mine = ++run;
        let list = given;
        let round = list.length > 1;
        let done = [];
        let tableFile = table;
        let made = null; /* the round's data, for several reports */
        showError("");
        try {
            for (const [i, report] of list.entries()) {
                const which = (round ? `${i + 1} of ${list.length}: ` : "") + `${named(report.name)} (${sizeText(report.file.size)})`;
                if (report.file.size > LargestFile) {
                    done.push(await failedReport(report.name, tooLarge(report.file.size)));
                    continue;
                }
                working = report;
                say(`Reading ${which}… (Escape cancels)`);
                await engineReady;
                try {
                    done.push(await record(report, round, (state) => {
                        if (mine !== run)
                            return;
                        if (state.phase === "reading")
                            say(`Reading ${which}: ${Math.floor(100 * state.read / Math.max(1, report.file.size))} %… (Escape cancels)`);
                        else
                            say(`Replaying ${which}: ${Math.floor(100 * state.done)} %… (Escape cancels)`);
                        document.body.dataset.working = state.phase;
                    }));
                } catch (error) {
                    if (error instanceof Cancelled)
                        throw error;
                    /* The engine itself failed (its memory ran out): the report is told as
                       failed, and a new engine takes the next. */
                    restartEngine(error);
                    done.push(await failedReport(report.name, "The replay failed in the browser: " + error.message));
                }
                if (mine !== run)
                    return;
            }
            /* A report that is none but reads as a league table is the round's table. */
            const tables = done.map((r, i) => i).filter((i) => done[i].table === true);
            if (round && tables.length > 0) {
                tableFile = tableFile || list[tables[0]];
                list = list.filter((r, i) => !tables.includes(i));
                done = done.filter((r, i) => !tables.includes(i));
                round = list.length > 1;
            }
            if (round) {
                working = { name: "the round at once" };
                say(`Playing ${done.length} reports as a round at once… (Escape cancels)`);
                made = await roundOf(list, done, tableFile);
                if (mine !== run)
                    return;
            }
        } catch (error) {
            if (!(error instanceof Cancelled) || mine !== run)
                throw error;
            say(`Cancelled: ${named(working.name)} was not replayed.`);
            document.body.dataset.cancelled = String(mine);
            return;
        } finally {
            if (mine === run) {
                working = null;
                delete document.body.dataset.working;
            }
        }
        reports = list;
        results = done;
        table = tableFile;
        performance.mark("corvane-replayed");
        const failed = results.filter((r) => !r.data || r.error !== null).length;
        say((round ? `${results.length} reports` : named(results[0].file)) +
            (failed ? `, ${failed} of them could not be replayed` : "") +
            (dictionary ? `, with the phrase dictionary ${named(dictionary.name)}` : "") +
            (round && table ? `, with the league table ${named(table.name)}` : "") + ".");
        showRound();
        const first = results.findIndex((r) => r.data && r.error === null);
        if (round) {
            /* The round at once, no match on the board until one is chosen. */
            window.corvanePlay.stop();
            delete document.body.dataset.playing;
            playing = -1;
            if (made) {
                playRound(made);
                showView("live");
                ui.liveTitle.focus();
            } else {
                if (live)
                    live.stop();
                live = null;
                showView("list");
                showError("The reports could not be played as a round at once in the browser: its memory ran out.");
                ui.roundTitle.focus();
            }
        } else {
            if (live)
                live.stop();
            live = null;
            showView(null);
            if (first < 0)
                showError(named(results[0].file) + ": " + (results[0].error || ""));
            else
                playMatch(first);
        }
        document.body.dataset.replayed = String(run);
    }

    async function openFiles(files) {
        if (!engineReady || files.length === 0)
            return;
        const chosen = [...files].map((file) => ({ name: fileName(file.name), file }));
        const dictionaries = chosen.filter((f) => /\.stat$/i.test(f.name));
        const tables = chosen.filter(isTable);
        const newReports = chosen.filter((f) => !/\.stat$/i.test(f.name) && !isTable(f));
        /* A table goes with the reports dropped with it, or with those on show. */
        if (tables.length > 0)
            table = tables[tables.length - 1];
        else if (newReports.length > 0)
            table = null;
        if (dictionaries.length > 0) {
            const last = dictionaries[dictionaries.length - 1];
            if (last.file.size > LargestFile) {
                showError(`${named(last.name)}: ${tooLarge(last.file.size)}`);
                return;
            }
            const bytes = new Uint8Array(await last.file.arrayBuffer());
            if (!await useDictionary(last.name, bytes)) {
                showError(`${named(last.name)}: the dictionary could not be kept`);
                return;
            }
            dictionary = { name: last.name, bytes };
            ui.ownDictionary.hidden = false;
        }
        const list = newReports.length > 0 ? newReports : reports;
        if (list.length > 0)
            await replayAll(list);
        else if (dictionary)
            say(`The phrase dictionary ${named(dictionary.name)} will be used.`);
    }

    /* Escape while a report is read or replayed cancels it. */
    document.addEventListener("keydown", (event) => {
        if (event.key === "Escape" && working) {
            event.preventDefault();
            cancelWork();
        }
    });
    ui.reports.addEventListener("change", () => {
        openFiles(ui.reports.files);
        ui.reports.value = "";
    });
    ui.ownDictionary.addEventListener("click", async () => {
        await useDictionary(null);
        dictionary = null;
        ui.ownDictionary.hidden = true;
        if (reports.length > 0)
            await replayAll(reports);
        else
            say("Each format's own phrase dictionary will be used.");
    });
    /* The "Matches" button of a round's match goes back to the list. */
    ui.matches.addEventListener("click", (event) => {
        event.preventDefault();
        showView("list");
        ui.round.scrollIntoView();
        ui.roundTitle.focus();
    });
    /* Files dropped anywhere on the page. */
    let dragging = 0;
    const hasFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes("Files");
    document.addEventListener("dragenter", (event) => {
        if (!hasFiles(event))
            return;
        event.preventDefault();
        dragging += 1;
        document.body.classList.add("dragging");
    });
    document.addEventListener("dragover", (event) => {
        if (hasFiles(event))
            event.preventDefault();
    });
    document.addEventListener("dragleave", () => {
        dragging = Math.max(0, dragging - 1);
        if (dragging === 0)
            document.body.classList.remove("dragging");
    });
    document.addEventListener("drop", (event) => {
        if (!hasFiles(event))
            return;
        event.preventDefault();
        dragging = 0;
        document.body.classList.remove("dragging");
        openFiles(event.dataTransfer.files);
    });

    startEngine().then(() => {
        ui.reports.disabled = false;
        say("Ready: open or drop a report.");
        performance.mark("corvane-engine-ready");
        document.body.dataset.ready = "true";
    }, (error) => {
        say("");
        showError("The engine could not start in this browser: " + error.message);
    });
}());
