/* The web app's engine at work, in a worker of its own, so that the page answers its reader
   however long a report takes. The page sends the engine's WebAssembly, then one request at a
   time; each report is read from the user's file, in slices, straight into the engine's
   memory, where the engine replays it, and the page hears how far the reading has come.
   This script follows the engine's own (CorvaneEngine) in the worker. */
/* global CorvaneEngine */
(function () {
    "use strict";

    /* The page hears how far the reading has come every so many bytes. */
    const Told = 2 * 1024 * 1024;
    const encoder = new TextEncoder();
    let engine = null;
    /* Told how far the replay under way has come, as a share of it. */
    let replayProgress = null;

    /* A C string in the engine's memory, freed by the caller. */
    function cString(text) {
        const bytes = encoder.encode(text);
        const pointer = engine._corvane_alloc(bytes.length + 1);
        engine.HEAPU8.set(bytes, pointer);
        engine.HEAPU8[pointer + bytes.length] = 0;
        return pointer;
    }

    /* The file's bytes written at `pointer` as they stream in; `told(bytesRead)` now and then. */
    async function readInto(file, pointer, told) {
        const reader = file.stream().getReader();
        let at = 0;
        let toldAt = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done)
                break;
            const bytes = value.subarray(0, Math.max(0, Math.min(value.length, file.size - at)));
            /* HEAPU8 is looked up at each piece: the engine's memory may have grown meanwhile. */
            engine.HEAPU8.set(bytes, pointer + at);
            at += bytes.length;
            if (at - toldAt >= Told || at === file.size) {
                told(at);
                toldAt = at;
            }
        }
        if (at !== file.size)
            throw new Error(`the file ${file.name} changed while it was read`);
    }

    /* An engine's buffer of `size` bytes for the work of `use`, freed after it. */
    async function withBuffer(size, use) {
        const pointer = engine._corvane_alloc(size);
        if (!pointer)
            return null;
        try {
            return await use(pointer);
        } finally {
            engine._corvane_free(pointer);
        }
    }

    const OutOfMemory = "Out of memory.";

    /* The row of a round's list for a file the engine could not replay, with its error, as
       the engine draws it for every report. */
    function failedRow(name, error) {
        const namePointer = cString(name);
        const errorPointer = cString(error);
        try {
            return JSON.parse(engine.UTF8ToString(engine._corvane_failed_row(namePointer, errorPointer)));
        } finally {
            engine._corvane_free(namePointer);
            engine._corvane_free(errorPointer);
        }
    }

    async function record(request, progress) {
        const { file, name, round } = request;
        const told = await withBuffer(file.size, async (bytes) => {
            await readInto(file, bytes, (read) => progress({ phase: "reading", read }));
            progress({ phase: "replaying", done: 0 });
            const namePointer = cString(name);
            replayProgress = (done) => progress({ phase: "replaying", done });
            try {
                return engine.UTF8ToString(engine._corvane_record(namePointer, bytes, file.size, round ? 1 : 0));
            } finally {
                replayProgress = null;
                engine._corvane_free(namePointer);
            }
        });
        if (told === null)
            return { result: { file: name, opened: false, error: OutOfMemory, home: "", away: "",
                               score: "", shootout: "", final: "", row: failedRow(name, OutOfMemory) },
                     data: null };
        const result = JSON.parse(told);
        /* The page's data as bytes, handed over rather than copied. */
        let data = null;
        if (result.opened && result.error === null) {
            const at = engine._corvane_page_data();
            data = engine.HEAPU8.slice(at, at + engine._corvane_page_data_size());
        }
        return { result, data };
    }

    /* The reports `request.files` ({file, name}) played as a round at once: the round's data,
       as the round's page plays it, each frame with where every match stands, and with the
       live league table of `request.table` ({file, name}) where there is one. Each file is
       read into the engine's memory for the round, and freed after it. */
    async function playRound(request) {
        const files = request.table ? [...request.files, request.table] : request.files;
        const buffers = [];
        const names = [];
        const lists = [];
        try {
            for (const { file, name } of files) {
                const pointer = engine._corvane_alloc(Math.max(1, file.size));
                if (!pointer)
                    return null;
                buffers.push(pointer);
                await readInto(file, pointer, () => {});
                names.push(cString(name));
            }
            /* Three arrays of the engine's words: the names, the reports and their sizes. */
            const words = (values) => {
                const pointer = engine._corvane_alloc(4 * Math.max(1, values.length));
                lists.push(pointer);
                engine.HEAPU32.set(values, pointer / 4);
                return pointer;
            };
            const count = request.files.length;
            const namesAt = words(names.slice(0, count)), reportsAt = words(buffers.slice(0, count));
            const sizesAt = words(request.files.map((f) => f.file.size));
            const table = request.table
                ? [names[count], buffers[count], request.table.file.size] : [0, 0, 0];
            const text = engine.UTF8ToString(engine._corvane_round(count, namesAt, reportsAt, sizesAt, ...table));
            return text === "" ? null : text;
        } finally {
            for (const pointer of [...buffers, ...names, ...lists])
                engine._corvane_free(pointer);
        }
    }

    async function useDictionary(request) {
        if (request.name === null)
            return engine._corvane_use_dictionary(0, 0, 0) === 1;
        const bytes = request.bytes;
        const kept = await withBuffer(bytes.length, async (pointer) => {
            engine.HEAPU8.set(bytes, pointer);
            const name = cString(request.name);
            try {
                return engine._corvane_use_dictionary(name, pointer, bytes.length) === 1;
            } finally {
                engine._corvane_free(name);
            }
        });
        return kept === true;
    }

    /* The browser compiles the engine's busiest code at its fastest only once it has run a
       while, and a replay under way stays on the code it began with: a file of one long line
       of 4 MB, which the engine refuses at once, runs it so, before any report comes. */
    function warmUp() {
        const size = 4 * 1024 * 1024;
        const pointer = engine._corvane_alloc(size);
        if (!pointer)
            return;
        engine.HEAPU8.fill(0x20, pointer, pointer + size);
        const name = cString("warm-up");
        engine._corvane_record(name, pointer, size, 0);
        engine._corvane_free(name);
        engine._corvane_free(pointer);
    }

    async function start(request) {
        const binary = atob(request.wasm);
        const wasm = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            wasm[i] = binary.charCodeAt(i);
        engine = await CorvaneEngine({
            wasmBinary: wasm, print: () => {}, printErr: (text) => console.warn(text),
            onReplayProgress: (steps, lines) => {
                if (replayProgress)
                    replayProgress(Math.min(0.99, steps / Math.max(1, lines)));
            },
        });
        warmUp();
        return true;
    }

    /* One request at a time, in the order sent; each answered by its id. */
    let queue = Promise.resolve();
    self.onmessage = (event) => {
        const request = event.data;
        const progress = (state) => self.postMessage({ id: request.id, progress: state });
        queue = queue.then(async () => {
            try {
                if (request.type === "start") {
                    self.postMessage({ id: request.id, value: await start(request) });
                } else if (request.type === "record") {
                    const { result, data } = await record(request, progress);
                    self.postMessage({ id: request.id, value: result, data }, data ? [data.buffer] : []);
                } else if (request.type === "dictionary") {
                    self.postMessage({ id: request.id, value: await useDictionary(request) });
                } else if (request.type === "round") {
                    self.postMessage({ id: request.id, value: await playRound(request) });
                } else if (request.type === "row") {
                    self.postMessage({ id: request.id, value: failedRow(request.name, request.error) });
                }
            } catch (error) {
                self.postMessage({ id: request.id, failed: String(error) });
            }
        });
    };
}());
