// The web app in Chromium: written by --web-app, opened from file://, given reports through
// its file input and by a drop, and played; what it shows is what --summary --json tells.
import {
    Phone, check, equal, fileUrl, open, playFor, runCorvane, sample, samples, seriousViolations,
    tempFolder, test, text, until,
} from "./harness.mjs";
import { copyFileSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import path from "node:path";

/// The app written into a new folder; the path of its page.
function webApp() {
    const folder = path.join(tempFolder(), "app");
    runCorvane(["--web-app", folder]);
    equal(readdirSync(folder), ["index.html"], "the app's folder");
    return path.join(folder, "index.html");
}

/// The app opened and its engine ready.
async function openApp(fragment = "", viewport = undefined) {
    const file = webApp();
    const page = await open(fileUrl(file, fragment), viewport);
    page.own = "file://" + file;
    await until(page, () => document.body.dataset.ready === "true", undefined, "the engine to start");
    return page;
}

/// Opens the files through the app's file input, as a person picks them.
async function pick(page, files) {
    const before = await page.evaluate(() => Number(document.body.dataset.replayed || 0));
    const input = await page.$("#reports");
    await input.uploadFile(...files);
    await until(page, (n) => Number(document.body.dataset.replayed || 0) > n, before, "the reports to be replayed");
}

/// Drops files on the page as a browser delivers a drop from the desktop.
async function drop(page, files) {
    const before = await page.evaluate(() => Number(document.body.dataset.replayed || 0));
    const contents = files.map((f) => ({ name: path.basename(f), bytes: [...readFileSync(f)] }));
    await page.evaluate((list) => {
        const transfer = new DataTransfer();
        for (const f of list)
            transfer.items.add(new File([new Uint8Array(f.bytes)], f.name));
        for (const type of ["dragenter", "dragover", "drop"])
            document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, contents);
    return before;
}

/// What the summary tells of a report, run in the report's folder on its bare name, so that
/// an error names the file as the app does.
function summaryOf(report, extra = []) {
    const run = runCorvane(["--summary", "--json", ...extra, path.basename(report)],
                           null, path.dirname(report));
    return JSON.parse(run.stdout.trim().split("\n")[0]);
}

const strip = (s) => s.replace(/[\u2068\u2069]/g, "");

/// The board and statistics on show, once the match is at its end, in the summary's shape.
async function shownAtEnd(page) {
    await page.evaluate(() => {
        if (document.getElementById("stats").hidden)
            document.getElementById("view-stats").click();
    });
    return page.evaluate(() => {
        const t = (id) => document.getElementById(id).textContent;
        const entries = (id) => [...document.getElementById(id).children].map((li) => li.textContent);
        const stats = (side) => [...document.querySelectorAll(`#stats-rows td.${side}`)].map((td) => td.textContent.trim());
        return {
            home: { name: t("home-name"), score: t("home-goals"), entries: entries("home-entries"), statistics: stats("home") },
            away: { name: t("away-name"), score: t("away-goals"), entries: entries("away-entries"), statistics: stats("away") },
            final: t("final-line"),
        };
    });
}
function expectedAtEnd(summary) {
    const side = (s) => ({
        name: s.name, score: s.shootout ?? s.score, entries: s.entries,
        statistics: Object.values(s.statistics).map((v) => v.trim()),
    });
    return { home: side(summary.home), away: side(summary.away), final: summary.final };
}

const sampleFiles = readdirSync(samples).filter((f) => f.endsWith(".txt")).sort().map(sample);

test("TheWebAppShowsEverySampleAsTheSummaryTellsIt", async () => {
    const page = await openApp();
    for (const report of sampleFiles) {
        await pick(page, [report]);
        equal(await page.evaluate(() => document.body.dataset.playing), path.basename(report), "the match on show");
        // The timeline's last moment: the match at its end.
        await page.focus("#moment");
        await page.keyboard.press("End");
        await until(page, () => !document.getElementById("final-line").hidden, undefined, "the end of the match");
        const shown = await shownAtEnd(page);
        shown.final = strip(shown.final);
        equal(shown, expectedAtEnd(summaryOf(report)), path.basename(report));
    }
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests outside the folder");
    equal(page.requests.filter((r) => r.split("#")[0] !== page.own && !r.startsWith("data:")), [],
          "requests for anything but the page");
});

test("TheWebAppPlaysAMatchThroughToItsEnd", async () => {
    // Kicked off by the address, at the fastest speed, Continue pressed at every stop.
    const report = sample("02-cup-tie-penalties.txt");
    const page = await openApp("autoplay");
    await page.evaluate(() => {
        const speed = document.getElementById("speed");
        speed.value = speed.max;
        speed.dispatchEvent(new Event("input"));
    });
    await pick(page, [report]);
    // The page's clock runs on virtual time, so that the match plays in a moment rather than
    // in the minute it takes at the fastest speed.
    await playFor(page, 30 * 60 * 1000);
    await until(page, () => !document.getElementById("final-line").hidden, undefined,
                "the match to play to its end", 120000);
    const shown = await shownAtEnd(page);
    shown.final = strip(shown.final);
    equal(shown, expectedAtEnd(summaryOf(report)), "the match played through");
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests outside the folder");
    equal(page.requests.filter((r) => r.split("#")[0] !== page.own && !r.startsWith("data:")), [],
          "requests for anything but the page");
});

test("TheWebAppExplainsAHostileReportAsTheProgramDoes", async () => {
    const folder = tempFolder();
    const hostile = path.join(folder, "hostile <b>report.txt");
    // A report cut short: the layout's start, then bytes of every kind, and no end.
    const start = readFileSync(sample("01-derby-decided-in-play.txt")).subarray(0, 900);
    writeFileSync(hostile, Buffer.concat([start, Buffer.from([0, 0xff, 0xfe, 0x1b, 0x3c, 0x73, 0x0a])]));
    const page = await openApp();
    await pick(page, [hostile]);
    const expected = summaryOf(hostile).error;
    check(typeof expected === "string" && expected.length > 0, "the summary fails the hostile report");
    equal(await text(page, "app-error"), path.basename(hostile) + ": " + expected, "the error on show");
    check(await page.evaluate(() => document.querySelectorAll("b").length === 0), "a name read as markup");
    // In a round, the failed report is listed with its error and the others play.
    const derby = path.join(folder, "derby.txt");
    copyFileSync(sample("01-derby-decided-in-play.txt"), derby);
    await pick(page, [derby, hostile]);
    const rows = await page.$$eval("#round-rows tr", (trs) => trs.map((tr) => ({
        failed: tr.classList.contains("failed"), text: tr.textContent,
    })));
    equal(rows.map((r) => r.failed), [false, true], "the round's rows failed");
    check(rows[1].text.includes(expected), `the failed row: ${rows[1].text}`);
    check(rows[0].text.includes("3\u20132"), `the played row: ${rows[0].text}`);
    equal(await page.evaluate(() => document.body.dataset.playing), "derby.txt", "the match on show");
    check(await page.evaluate(() => !document.getElementById("matches").hidden), "Matches in a round");
    // A report named as a folder of the engine's own is read all the same.
    for (const name of ["tmp", "corvane", "dev"]) {
        const report = path.join(tempFolder(), name);
        copyFileSync(sample("01-derby-decided-in-play.txt"), report);
        await pick(page, [report]);
        equal(await page.evaluate(() => document.body.dataset.playing), name, `a report named ${name}`);
    }
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests outside the folder");
    equal(page.requests.filter((r) => r.split("#")[0] !== page.own && !r.startsWith("data:")), [],
          "requests for anything but the page");
});

test("ADroppedDictionaryReplacesTheFormatsOwn", async () => {
    const folder = tempFolder();
    const report = path.join(folder, "derby.txt");
    copyFileSync(sample("01-derby-decided-in-play.txt"), report);
    // A dictionary of too few lines: the opening fails, and says why, as with --dictionary.
    const short = path.join(folder, "short.stat");
    writeFileSync(short, readFileSync(sample("userdict.stat"), "latin1").split("\n").slice(0, 3).join("\n"), "latin1");
    const page = await openApp();
    await drop(page, [short]);
    await until(page, () => !document.getElementById("own-dictionary").hidden, undefined, "the dictionary to be taken");
    const before = await drop(page, [report]);
    await until(page, (n) => Number(document.body.dataset.replayed || 0) > n, before, "the dropped report to be replayed");
    const expected = summaryOf(report, ["--dictionary", "short.stat"]).error;
    check(typeof expected === "string" && expected.includes("short.stat"), `the summary's error: ${expected}`);
    equal(await text(page, "app-error"), "derby.txt: " + expected, "the error with the dropped dictionary");
    // Back to the format's own: the report plays.
    await page.click("#own-dictionary");
    await until(page, () => document.body.dataset.playing === "derby.txt", undefined, "the report to play again");
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests outside the folder");
    equal(page.requests.filter((r) => r.split("#")[0] !== page.own && !r.startsWith("data:")), [],
          "requests for anything but the page");
});

test("TheWebAppHasNoSeriousAccessibilityViolation", async ({ axe }) => {
    const folder = tempFolder();
    const missing = path.join(folder, "not a report.txt");
    writeFileSync(missing, "");
    for (const viewport of [undefined, Phone]) {
        const page = await openApp("", viewport);
        const width = viewport ? viewport.width : "desktop";
        equal(await seriousViolations(page, axe), [], `the app before a report, ${width}`);
        await pick(page, [sample("05-cup-sudden-death-player-tables.txt"), sample("01-derby-decided-in-play.txt"), missing]);
        equal(await seriousViolations(page, axe), [], `the app with a round, ${width}`);
        await page.close();
    }
});
