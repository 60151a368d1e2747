// Replays reports with the web app's engine (WebAssembly) under Node.js, for the tests that
// hold it to the native program's:
//   node record.mjs [--round[=TABLE]] ENGINE-FOLDER OUT-FOLDER REPORT...
// Each report, read from the disk, is given to the engine under its own path; OUT/N.json
// (N counting from 0) is what the engine told of the N-th, and OUT/N.data its page's data
// exactly as the engine wrote it (empty when the report did not open). With --round, the
// reports are played as one round at once instead, and OUT/round.json is its data; with
// --round=TABLE, with the live league table of the file TABLE.
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const round = process.argv[2].startsWith("--round");
const table = process.argv[2].startsWith("--round=") ? process.argv[2].slice("--round=".length) : null;
const [engineFolder, out, ...reports] = process.argv.slice(round ? 3 : 2);
const require = createRequire(import.meta.url);
const factory = require(path.resolve(engineFolder, "corvane-engine.js"));
const engine = await factory({
    wasmBinary: readFileSync(path.join(engineFolder, "corvane-engine.wasm")),
    print: () => {},
    printErr: (text) => process.stderr.write(text + "\n"),
});

function copied(bytes) {
    const pointer = engine._corvane_alloc(bytes.length);
    engine.HEAPU8.set(bytes, pointer);
    return pointer;
}
const encoder = new TextEncoder();
/// The bytes of a C string in the engine's memory, as they are.
function bytesAt(pointer) {
    const end = engine.HEAPU8.indexOf(0, pointer);
    return Buffer.from(engine.HEAPU8.subarray(pointer, end));
}

if (round) {
    const pointers = (list) => {
        const array = engine._corvane_alloc(4 * list.length);
        list.forEach((pointer, i) => { engine.HEAPU32[array / 4 + i] = pointer; });
        return array;
    };
    const names = reports.map((r) => copied(Buffer.concat([Buffer.from(encoder.encode(r)), Buffer.from([0])])));
    const texts = reports.map((r) => readFileSync(r));
    const bytes = texts.map((t) => copied(t));
    const sizes = pointers(texts.map((t) => t.length));
    const tableBytes = table ? readFileSync(table) : null;
    const tableName = table ? copied(Buffer.concat([Buffer.from(encoder.encode(path.basename(table))), Buffer.from([0])])) : 0;
    const tableAt = table ? copied(tableBytes) : 0;
    writeFileSync(path.join(out, "round.json"),
                  bytesAt(engine._corvane_round(reports.length, pointers(names), pointers(bytes), sizes,
                                                tableName, tableAt, table ? tableBytes.length : 0)));
    process.exit(0);
}

reports.forEach((report, i) => {
    const name = copied(Buffer.concat([Buffer.from(encoder.encode(report)), Buffer.from([0])]));
    const bytes = readFileSync(report);
    const text = copied(bytes);
    const result = bytesAt(engine._corvane_record(name, text, bytes.length, 0));
    engine._corvane_free(name);
    engine._corvane_free(text);
    writeFileSync(path.join(out, `${i}.json`), result);
    writeFileSync(path.join(out, `${i}.data`), bytesAt(engine._corvane_page_data()));
});
