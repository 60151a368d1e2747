// The web app's figures in headless Chromium: the page opened to its engine ready (the drop
// zone live), and a report picked to the kick-off on show, for a sample and for a report of
// 1 MB; then the sizes of the engine and of the app's page.
//   node bench/web-app.mjs CORVANE-EXE SAMPLES-FOLDER [RUNS]
// puppeteer-core is the browser tests' (tests/browser/node_modules); Chromium is Debian's.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../tests/browser/package.json"));
const puppeteer = require("puppeteer-core");
const [corvane, samples, runsText] = process.argv.slice(2);
const runs = Number(runsText || 7);

const work = mkdtempSync(path.join(tmpdir(), "corvane-web-bench-"));
const app = path.join(work, "app");
execFileSync(corvane, ["--web-app", app]);
const page = path.join(app, "index.html");

// A report of 1 MB: the derby's running commentary said over and over between its first line
// and its end, which the layout finds where it always does (without its goals, cards and
// substitutions, which no match has by the thousand).
const derby = path.join(samples, "01-derby-decided-in-play.txt");
const lines = readFileSync(derby, "latin1").split("\r\n");
const commentary = lines.slice(30, lines.length - 90).filter((l) =>
    !/GOAL|SCORES|HALF TIME|INTERVAL|FINAL WHISTLE|FULL TIME|SUBSTITUTION|Tactical|YELLOW|RED CARD|cautioned|sent off/.test(l));
const long = [...lines.slice(0, 30)];
while (long.join("\r\n").length < 1024 * 1024)
    long.push(...commentary);
long.push(...lines.slice(30));
const large = path.join(work, "one-megabyte.txt");
writeFileSync(large, long.join("\r\n"), "latin1");

const chromium = process.env.CORVANE_CHROMIUM || "/usr/bin/chromium";
const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: path.join(work, "profile"),
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/// Milliseconds from the start of the page's loading to its engine ready.
async function loadToReady() {
    const tab = await browser.newPage();
    await tab.goto("file://" + page + "#kickoff");
    await tab.waitForFunction(() => document.body.dataset.ready === "true", { polling: 1 });
    const ms = await tab.evaluate(() => performance.getEntriesByName("corvane-engine-ready")[0].startTime);
    await tab.close();
    return ms;
}

/// Milliseconds from the report picked (its input's change) to the kick-off on the board.
async function pickToKickOff(report) {
    const tab = await browser.newPage();
    await tab.goto("file://" + page + "#kickoff");
    await tab.waitForFunction(() => document.body.dataset.ready === "true", { polling: 1 });
    await tab.evaluate(() => {
        window.benchPicked = null;
        document.getElementById("reports").addEventListener("change", () => {
            window.benchPicked = performance.now();
        }, { capture: true });
        new MutationObserver((changes, observer) => {
            if (document.getElementById("play").textContent !== "Kick Off" && window.benchPicked !== null) {
                window.benchShown = performance.now();
                observer.disconnect();
            }
        }).observe(document.getElementById("play"), { childList: true, characterData: true, subtree: true });
    });
    const input = await tab.$("#reports");
    await input.uploadFile(report);
    await tab.waitForFunction(() => window.benchShown !== undefined, { polling: 1, timeout: 60000 });
    const ms = await tab.evaluate(() => window.benchShown - window.benchPicked);
    await tab.close();
    return ms;
}

const figures = [];
const measure = async (name, fn) => {
    const values = [];
    for (let i = 0; i < runs; ++i)
        values.push(await fn());
    figures.push([name, `${median(values).toFixed(0)} ms`, `(median of ${runs}; ${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`]);
};
await measure("load to ready", loadToReady);
await measure(`pick to kick-off, ${path.basename(derby)} (${(statSync(derby).size / 1024).toFixed(0)} KB)`, () => pickToKickOff(derby));
await measure(`pick to kick-off, a report of ${(statSync(large).size / 1048576).toFixed(2)} MB`, () => pickToKickOff(large));
await browser.close();

const engine = path.join(path.dirname(corvane), "web");
const size = (file) => {
    const bytes = readFileSync(file);
    return `${(bytes.length / 1024).toFixed(0)} KB (${(gzipSync(bytes).length / 1024).toFixed(0)} KB gzipped)`;
};
const wasm = path.join(engine, "corvane-engine.wasm");
const script = path.join(engine, "corvane-engine.js");
const both = readFileSync(wasm).length + readFileSync(script).length;
figures.push(["corvane-engine.wasm", size(wasm), ""]);
figures.push(["corvane-engine.js", size(script), ""]);
figures.push(["engine, .wasm + script", `${(both / 1024).toFixed(0)} KB`, "(aim: under 400 KB)"]);
figures.push(["the app's page, index.html", size(page), "(engine in base64, artwork, player)"]);
for (const [name, value, note] of figures)
    console.log(`${name.padEnd(58)} ${value.padStart(28)}  ${note}`);
rmSync(work, { recursive: true, force: true });
