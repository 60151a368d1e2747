// The web app's figures in headless Chromium: the page opened to its engine ready (the drop
// zone live), and a report picked to the kick-off on show, for a sample and for a report of
// 1 MB; a file of 50 MB explained, against the native program, and the page's longest frame
// gap meanwhile; then the sizes of the engine and of the app's page.
//   node bench/web-app.mjs CORVANE-EXE SAMPLES-FOLDER [RUNS]
// puppeteer-core is the browser tests' (tests/browser/node_modules); Chromium is Debian's.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { endlessReport, longReport } from "../tests/browser/big-reports.mjs";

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
// and its end. And a file of 50 MB that begins as a report and never ends as one, which the
// engine explains: timed against the native program's explanation of it (--summary).
const derby = path.join(samples, "01-derby-decided-in-play.txt");
const large = path.join(work, "one-megabyte.txt");
writeFileSync(large, longReport(samples, 1024 * 1024));
const endless = path.join(work, "endless.txt");
writeFileSync(endless, endlessReport(samples, 50 * 1024 * 1024));
const cli = path.join(path.dirname(corvane), "corvane-cli");
const native = existsSync(cli) ? cli : corvane;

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

/// Milliseconds from the file picked to its explanation on show, and the longest time between
/// two frames of the page meanwhile.
async function pickToExplanation(report) {
    const tab = await browser.newPage();
    await tab.goto("file://" + page);
    await tab.waitForFunction(() => document.body.dataset.ready === "true", { polling: 1 });
    await tab.evaluate(() => {
        window.benchPicked = null;
        window.benchGap = 0;
        let last = performance.now();
        const frame = (now) => {
            if (window.benchPicked !== null && window.benchShown === undefined)
                window.benchGap = Math.max(window.benchGap, now - last);
            last = now;
            requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
        document.getElementById("reports").addEventListener("change", () => {
            window.benchPicked = performance.now();
        }, { capture: true });
        const error = document.getElementById("app-error");
        new MutationObserver((changes, observer) => {
            if (!error.hidden && window.benchPicked !== null) {
                window.benchShown = performance.now();
                observer.disconnect();
            }
        }).observe(error, { attributes: true, childList: true, subtree: true });
    });
    await (await tab.$("#reports")).uploadFile(report);
    await tab.waitForFunction(() => window.benchShown !== undefined, { polling: 10, timeout: 120000 });
    const [ms, gap] = await tab.evaluate(() => [window.benchShown - window.benchPicked, window.benchGap]);
    await tab.close();
    frameGaps.push(gap);
    return ms;
}
const frameGaps = [];

/// Milliseconds the browser itself takes to read the file a page is given (its bytes in an
/// ArrayBuffer): what no page can do faster.
async function browserRead(report) {
    const tab = await browser.newPage();
    await tab.goto("file://" + page);
    await tab.waitForFunction(() => document.body.dataset.ready === "true", { polling: 1 });
    const input = await tab.$("#reports");
    await tab.evaluate(() => {
        const picker = document.getElementById("reports");
        picker.addEventListener("change", async (event) => {
            event.stopImmediatePropagation();
            const start = performance.now();
            await picker.files[0].arrayBuffer();
            window.benchRead = performance.now() - start;
        }, { capture: true });
    });
    await input.uploadFile(report);
    await tab.waitForFunction(() => window.benchRead !== undefined, { polling: 10, timeout: 120000 });
    const ms = await tab.evaluate(() => window.benchRead);
    await tab.close();
    return ms;
}

/// Milliseconds the native program takes to explain the report, from its start to its end.
function nativeExplanation(report) {
    const start = performance.now();
    spawnSync(native, ["--summary", "--json", report], { stdio: "ignore" });
    return performance.now() - start;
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
const mb = (file) => (statSync(file).size / 1048576).toFixed(0);
await measure(`a file of ${mb(endless)} MB explained, native (${path.basename(native)} --summary)`, async () => nativeExplanation(endless));
await measure(`a file of ${mb(endless)} MB explained, web app (pick to explanation)`, () => pickToExplanation(endless));
await measure(`  of which no page can do without: the browser reading it`, () => browserRead(endless));
figures.push([`  the page's longest frame gap meanwhile`, `${median(frameGaps).toFixed(0)} ms`,
              `(median; ${Math.min(...frameGaps).toFixed(0)}–${Math.max(...frameGaps).toFixed(0)}; aim: under 200 ms)`]);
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
