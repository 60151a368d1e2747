// What the browser tests share: Chromium driven by puppeteer-core, the program that writes the
// pages, and a few checks. A case is registered with test(NAME, FN) and run alone by run.mjs,
// as one ctest test of its own, in the run's one Chromium where there is one (shared.mjs).
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

/// ctest's SKIP_RETURN_CODE: the case is skipped, not failed.
export const Skipped = 77;

export const cases = new Map();
export function test(name, fn) {
    cases.set(name, fn);
}

export const corvane = process.env.CORVANE_EXE;
export const samples = process.env.CORVANE_SAMPLES;

/// Chromium, from $CORVANE_CHROMIUM or the path; null when there is none.
export function findChromium() {
    const given = process.env.CORVANE_CHROMIUM;
    const candidates = given ? [given] : ["chromium", "chromium-browser"];
    for (const name of candidates) {
        if (name.includes("/"))
            return existsSync(name) ? name : null;
        for (const dir of (process.env.PATH || "").split(":")) {
            const file = path.join(dir, name);
            try {
                if (statSync(file).isFile())
                    return file;
            } catch {
                /* not in this folder */
            }
        }
    }
    return null;
}

export class Failure extends Error {}
export function check(condition, message) {
    if (!condition)
        throw new Failure(message);
}
export function equal(actual, expected, what) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    check(a === e, `${what}: ${a}, expected ${e}`);
}

/// A temporary folder, removed when the case ends.
const folders = [];
export function tempFolder() {
    const folder = mkdtempSync(path.join(tmpdir(), "corvane-browser-"));
    folders.push(folder);
    return folder;
}
export function removeTempFolders() {
    for (const folder of folders)
        rmSync(folder, { recursive: true, force: true });
}

export function sample(name) {
    return path.join(samples, name);
}

/// Runs the program (in the folder `cwd`, else the test's); throws when its status is not
/// `status` (any status will do for null).
export function runCorvane(args, status = 0, cwd = undefined) {
    const run = spawnSync(corvane, args, {
        cwd,
        encoding: "utf8",
        env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" },
        maxBuffer: 64 * 1024 * 1024,
    });
    check(status === null || run.status === status, `corvane ${args.join(" ")}: status ${run.status}: ${run.stderr}`);
    return run;
}

/// The page of a report, written into a new folder; its path.
export function pageOf(report) {
    const file = path.join(tempFolder(), "page.html");
    runCorvane(["--html", report, "-o", file]);
    return file;
}

/// A round's folder of pages with its index; `status` is the program's, 1 when a report fails.
export function roundOf(reports, status = 0) {
    const folder = path.join(tempFolder(), "round");
    mkdirSync(folder);
    runCorvane(["--html", ...reports, "-o", folder], status);
    return folder;
}

export function fileUrl(file, fragment = "") {
    return "file://" + file + (fragment ? "#" + fragment : "");
}

export const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const Desktop = { width: 1280, height: 900 };

let browser = null;
let context = null;
let shared = false;
const browserArgs = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync"];

/// The browser of the run that `stateFile` names (shared.mjs started it), or null when there
/// is none or it does not answer.
async function connectShared(puppeteer, stateFile) {
    let state;
    try {
        state = JSON.parse(readFileSync(stateFile, "utf8"));
    } catch {
        return null;
    }
    try {
        return await puppeteer.connect({ browserWSEndpoint: state.endpoint, protocolTimeout: 120000 });
    } catch {
        return null;
    }
}

/// The browser the case's pages open in: the run's shared one ($CORVANE_SHARED_BROWSER names
/// its state file), in a browser context of the case's own, else a Chromium of the case's own.
export async function launch(puppeteer, executablePath) {
    const stateFile = process.env.CORVANE_SHARED_BROWSER;
    browser = stateFile ? await connectShared(puppeteer, stateFile) : null;
    if (browser) {
        shared = true;
        context = await browser.createBrowserContext();
    } else {
        browser = await puppeteer.launch({
            executablePath,
            headless: true,
            userDataDir: tempFolder(),
            args: browserArgs,
        });
        context = browser.defaultBrowserContext();
    }
    return browser;
}
/// The browser context the case's pages open in.
export function browserContext() {
    return context;
}
export async function closeBrowser() {
    if (!browser)
        return;
    if (shared) {
        await context.close();
        await browser.disconnect();
    } else {
        await browser.close();
    }
}

/// A page opened at `url` in a viewport; uncaught errors and console errors are kept in
/// page.errors, and a request for anything but the page itself fails the case. `beforeLoad`
/// (a function, with `beforeArg`) runs in the page before any of its scripts.
export async function open(url, viewport = Desktop, beforeLoad = null, beforeArg = undefined) {
    const page = await context.newPage();
    if (beforeLoad)
        await page.evaluateOnNewDocument(beforeLoad, beforeArg);
    page.errors = [];
    page.on("pageerror", (error) => page.errors.push(String(error)));
    page.on("console", (message) => {
        if (message.type() === "error")
            page.errors.push(message.text());
    });
    page.outside = [];
    page.requests = [];
    page.on("request", (request) => {
        const address = request.url();
        page.requests.push(address);
        if (!address.startsWith("file://") && !address.startsWith("data:"))
            page.outside.push(address);
    });
    await page.setViewport(viewport);
    // Every page of the one Chromium behaves as the focused page of a window of its own, as a
    // page a person uses does: keyboard focus, a file chooser opened from the keyboard, while
    // other cases' pages are open beside it.
    page.focusSession = await page.createCDPSession();
    await page.focusSession.send("Emulation.setFocusEmulationEnabled", { enabled: true });
    await page.goto(url, { waitUntil: "load" });
    return page;
}

/// Lets `ms` of the page's time pass at once: its clock runs on virtual time, as fast as the
/// page allows (never while a file is still loading), until `ms` have passed; then it goes on,
/// still on virtual time (which leaps over the waits of a page with nothing else to do), or
/// with `then` "pause" stands still until the function returned is called. The page must have
/// loaded: virtual time set before may run out while it is still being parsed.
export async function playFor(page, ms, then = "advance") {
    const session = await page.createCDPSession();
    const expired = new Promise((resolve) => session.once("Emulation.virtualTimeBudgetExpired", resolve));
    await session.send("Emulation.setVirtualTimePolicy", { policy: "pauseIfNetworkFetchesPending", budget: ms });
    await expired;
    await session.send("Emulation.setVirtualTimePolicy", { policy: then });
    return async () => {
        await session.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
        await session.detach();
    };
}

/// Stops the page's clock: no timer of the page fires, while keys and clicks are still handled,
/// until the function returned is called (then the clock goes on, on virtual time, as after
/// playFor). A test of what keys do to a replay holds the clock so that no tick comes between
/// its keys, however slowly the test itself goes on.
export async function holdTime(page) {
    const session = await page.createCDPSession();
    await session.send("Emulation.setVirtualTimePolicy", { policy: "pause" });
    return async () => {
        await session.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
        await session.detach();
    };
}

/// Presses a key and gives what `read` (a function run in the page) finds as the key left the
/// page: a listener after the page's own runs it in the same turn of the page's event loop, so
/// that no tick of the page's clock comes between the key and the reading, however slowly the
/// test itself goes on.
export async function pressAndRead(page, key, read) {
    await page.evaluate(`window.addEventListener("keydown", () => {
        try {
            window.readAfterKey = { value: (${read})() };
        } catch (error) {
            window.readAfterKey = { error: String(error) };
        }
    }, { once: true });`);
    await page.keyboard.press(key);
    const after = await page.evaluate(() => {
        const value = window.readAfterKey;
        delete window.readAfterKey;
        return value;
    });
    check(after && !after.error, `the page as the key ${key} left it: ${after ? after.error : "no keydown"}`);
    return after.value;
}

/// The text of the element with this id.
export async function text(page, id) {
    return page.$eval("#" + id, (e) => e.textContent);
}

/// Waits until the function, run in the page, returns true.
export async function until(page, fn, arg, what, timeout = 20000) {
    try {
        await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
    } catch {
        throw new Failure(`waited ${timeout} ms for ${what}`);
    }
}

/// The serious and critical accessibility violations axe-core finds on the page.
export async function seriousViolations(page, axe) {
    await page.evaluate(axe.source);
    const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
    return results.violations
        .filter((v) => v.impact === "serious" || v.impact === "critical")
        .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

/// The element's box on the screen.
export async function box(page, selector) {
    return page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    });
}

export { execFileSync };
