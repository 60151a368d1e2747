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
        ownDictionary: byId("own-dictionary"), matches: byId("matches")
    };
    let engine = null;
    let reports = [];    /* the reports on show: {name, bytes} */
    let results = [];    /* what the engine made of each */
    let dictionary = null; /* the name of the phrase dictionary dropped, if any */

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

    /* A file name as the engine's file system can hold it: a name alone, no folder. */
    function fileName(name) {
        const base = String(name).replace(/[/\\]/g, "_").replace(/\0/g, "_");
        return base === "" || base === "." || base === ".." ? "report" : base;
    }

    /* The engine's calls, the bytes and names copied into its memory and freed after. */
    function withBuffers(buffers, call) {
        const pointers = buffers.map((bytes) => {
            const p = engine._corvane_alloc(bytes.length);
            engine.HEAPU8.set(bytes, p);
            return p;
        });
        try {
            return call(pointers);
        } finally {
            pointers.forEach((p) => engine._corvane_free(p));
        }
    }
    const encoder = new TextEncoder();
    const cString = (text) => {
        const bytes = encoder.encode(text);
        const c = new Uint8Array(bytes.length + 1);
        c.set(bytes);
        return c;
    };
    function record(report, round) {
        return withBuffers([cString(report.name), report.bytes], ([name, bytes]) => {
            const result = JSON.parse(engine.UTF8ToString(engine._corvane_record(name, bytes, report.bytes.length, round ? 1 : 0)));
            /* A match's page's data: what the player plays. */
            result.data = result.opened && result.error === null ? engine.UTF8ToString(engine._corvane_page_data()) : null;
            return result;
        });
    }
    function useDictionary(name, bytes) {
        if (name === null)
            return engine._corvane_use_dictionary(0, 0, 0) === 1;
        return withBuffers([cString(name), bytes], ([n, b]) => engine._corvane_use_dictionary(n, b, bytes.length) === 1);
    }

    /* ---- A round's list, as a round's index shows it ---- */
    function cell(text, className) {
        const td = document.createElement("td");
        if (className)
            td.className = className;
        td.textContent = text;
        return td;
    }
    function fileCell(name) {
        const td = document.createElement("td");
        const bdi = document.createElement("bdi");
        bdi.className = "file";
        bdi.textContent = balanced(name);
        td.append(bdi);
        return td;
    }
    function showRound() {
        const rows = results.map((r, i) => {
            const row = document.createElement("tr");
            row.dataset.index = String(i);
            if (!r.data || r.error !== null) {
                row.className = "failed";
                const error = document.createElement("td");
                error.colSpan = 3;
                const pre = document.createElement("pre");
                pre.className = "error";
                pre.textContent = r.error || "";
                error.append(pre);
                row.append(fileCell(r.file), error);
                return row;
            }
            const match = document.createElement("td");
            const link = document.createElement("button");
            link.type = "button";
            link.className = "link";
            const home = document.createElement("bdi");
            home.textContent = r.home;
            const away = document.createElement("bdi");
            away.textContent = r.away;
            link.append(home, " v ", away);
            link.addEventListener("click", () => {
                if (playMatch(i))
                    showBoard();
            });
            match.append(link);
            if (r.final !== "") {
                const final = document.createElement("span");
                final.className = "final";
                final.textContent = r.final;
                match.append(document.createElement("br"), final);
            }
            row.append(match, cell(r.score, "score"), cell(r.shootout, "score"), fileCell(r.file));
            return row;
        });
        ui.roundRows.replaceChildren(...rows);
        ui.round.hidden = results.length < 2;
    }

    function playMatch(index) {
        const r = results[index];
        for (const row of ui.roundRows.children)
            row.classList.toggle("playing", row.dataset.index === String(index));
        if (!r.data || r.error !== null) {
            showError(named(r.file) + ": " + (r.error || ""));
            return false;
        }
        showError("");
        window.corvanePlay(JSON.parse(r.data));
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

    /* Replays every report on show, one at a time so that the page stays live between them. */
    let run = 0;
    async function replayAll() {
        const mine = ++run;
        const round = reports.length > 1;
        results = [];
        showError("");
        for (const [i, report] of reports.entries()) {
            say(reports.length > 1 ? `Replaying ${i + 1} of ${reports.length}: ${named(report.name)}` : `Replaying ${named(report.name)}`);
            await new Promise((resolve) => setTimeout(resolve, 0));
            if (mine !== run)
                return;
            try {
                results.push(record(report, round));
            } catch (error) {
                /* The engine itself failed (its memory ran out): the report is told as failed. */
                results.push({ file: report.name, opened: false, data: null, home: "", away: "",
                               score: "", shootout: "", final: "",
                               error: "The replay failed in the browser: " + error });
            }
        }
        performance.mark("corvane-replayed");
        const failed = results.filter((r) => !r.data || r.error !== null).length;
        say((round ? `${results.length} reports` : named(results[0].file)) +
            (failed ? `, ${failed} of them could not be replayed` : "") +
            (dictionary ? `, with the phrase dictionary ${named(dictionary)}` : "") + ".");
        showRound();
        const first = results.findIndex((r) => r.data && r.error === null);
        if (!round && first < 0)
            showError(named(results[0].file) + ": " + (results[0].error || ""));
        else if (first >= 0)
            playMatch(first);
        if (round)
            ui.roundTitle.focus();
        document.body.dataset.replayed = String(run);
    }

    async function openFiles(files) {
        if (!engine || files.length === 0)
            return;
        const read = await Promise.all([...files].map(async (file) => ({
            name: fileName(file.name), bytes: new Uint8Array(await file.arrayBuffer())
        })));
        const dictionaries = read.filter((f) => /\.stat$/i.test(f.name));
        const newReports = read.filter((f) => !/\.stat$/i.test(f.name));
        if (dictionaries.length > 0) {
            const last = dictionaries[dictionaries.length - 1];
            if (!useDictionary(last.name, last.bytes)) {
                showError(`${named(last.name)}: the dictionary could not be kept`);
                return;
            }
            dictionary = last.name;
            ui.ownDictionary.hidden = false;
        }
        if (newReports.length > 0)
            reports = newReports;
        if (reports.length > 0)
            await replayAll();
        else if (dictionary)
            say(`The phrase dictionary ${named(dictionary)} will be used.`);
    }

    ui.reports.addEventListener("change", () => {
        openFiles(ui.reports.files);
        ui.reports.value = "";
    });
    ui.ownDictionary.addEventListener("click", async () => {
        useDictionary(null);
        dictionary = null;
        ui.ownDictionary.hidden = true;
        if (reports.length > 0)
            await replayAll();
        else
            say("Each format's own phrase dictionary will be used.");
    });
    /* The "Matches" button of a round's match goes back to the list. */
    ui.matches.addEventListener("click", (event) => {
        event.preventDefault();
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

    /* The engine, from the page itself: its WebAssembly is the base64 of #engine-wasm. */
    const base64 = byId("engine-wasm").textContent.trim();
    const binary = atob(base64);
    const wasm = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i)
        wasm[i] = binary.charCodeAt(i);
    /* global CorvaneEngine */
    CorvaneEngine({ wasmBinary: wasm, print: () => {}, printErr: (text) => console.warn(text) }).then((module) => {
        engine = module;
        ui.reports.disabled = false;
        say("Ready: open or drop a report.");
        performance.mark("corvane-engine-ready");
        document.body.dataset.ready = "true";
    }, (error) => {
        say("");
        showError("The engine could not start in this browser: " + error);
    });
}());
