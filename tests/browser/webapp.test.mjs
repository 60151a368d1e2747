// The web app in Chromium: written by --web-app, opened from file://, given reports through
// its file input and by a drop, and played; what it shows is what --summary --json tells.
import {
    Phone, check, equal, fileUrl, open, playFor, pressAndRead, roundOf, runCorvane, sample, samples, seriousViolations,
    tempFolder, test, text, until,
} from "./harness.mjs";
import { endlessReport, longReport } from "./big-reports.mjs";
import { copyFileSync, readFileSync, readdirSync, truncateSync, writeFileSync } from "node:fs";
import path from "node:path";

/// The app written into a new folder; the path of its page.
function webApp() {
    const folder = path.join(tempFolder(), "app");
    runCorvane(["--web-app", folder]);
    equal(readdirSync(folder), ["index.html"], "the app's folder");
    return path.join(folder, "index.html");
}

/// The app opened and its engine ready; `beforeLoad` as open() takes it.
export async function openApp(fragment = "", viewport = undefined, beforeLoad = null, beforeArg = undefined) {
    const file = webApp();
    const page = await open(fileUrl(file, fragment), viewport, beforeLoad, beforeArg);
    page.own = "file://" + file;
    await until(page, () => document.body.dataset.ready === "true", undefined, "the engine to start");
    return page;
}

/// Opens the files through the app's file input, as a person picks them.
export async function pick(page, files, timeout = undefined) {
    const before = await page.evaluate(() => Number(document.body.dataset.replayed || 0));
    const input = await page.$("#reports");
    await input.uploadFile(...files);
    await until(page, (n) => Number(document.body.dataset.replayed || 0) > n, before, "the reports to be replayed", timeout);
}

/// Keeps every text the status line shows, in window.statusSeen.
async function watchStatus(page) {
    await page.evaluate(() => {
        window.statusSeen = [];
        const status = document.getElementById("status");
        new MutationObserver(() => window.statusSeen.push(status.textContent))
            .observe(status, { childList: true, characterData: true, subtree: true });
    });
}
const statusSeen = (page) => page.evaluate(() => window.statusSeen.splice(0));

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
    // The round at once is on show; the derby, chosen there, plays.
    equal(await page.evaluate(() => document.body.dataset.view), "live", "the round at once on show");
    await page.click("#live-rows tr");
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
    // A replay cancelled ends the engine, and the new one keeps the dictionary dropped: one
    // that knows no goal line, so that the derby ends otherwise.
    const noGoals = path.join(folder, "no goals.stat");
    writeFileSync(noGoals, readFileSync(sample("userdict.stat"), "latin1").replace("GOAL!:SCORES", "NO SUCH PHRASE"), "latin1");
    const withNoGoals = summaryOf(report, ["--dictionary", "no goals.stat"]).final;
    check(withNoGoals !== summaryOf(report).final, `the derby without goals: ${withNoGoals}`);
    await drop(page, [noGoals]);
    await until(page, () => document.body.dataset.playing === "derby.txt" && /no goals\.stat/.test(document.getElementById("status").textContent),
                undefined, "the derby to be replayed with the dictionary");
    const long = path.join(folder, "long.txt");
    writeFileSync(long, longReport(samples, 20 * 1024 * 1024));
    await (await page.$("#reports")).uploadFile(long);
    await until(page, () => document.body.dataset.working === "replaying", undefined, "the long match to be replayed");
    await page.keyboard.press("Escape");
    await until(page, () => document.body.dataset.cancelled !== undefined, undefined, "the replay to be cancelled");
    const copy = path.join(folder, "derby again.txt");
    copyFileSync(report, copy);
    await pick(page, [report, copy]);
    const finals = await page.$$eval("#round-rows .final", (spans) => spans.map((s) => s.textContent));
    equal(finals.map(strip), [withNoGoals, withNoGoals], "the round after Escape, with the dictionary dropped");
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

const MB = 1024 * 1024;

test("ABigFileShowsItsProgressWhileThePageAnswersAndEscapeCancelsIt", async () => {
    const folder = tempFolder();
    const long = path.join(folder, "long match.txt");
    writeFileSync(long, longReport(samples, 40 * MB));
    const endless = path.join(folder, "endless.txt");
    writeFileSync(endless, endlessReport(samples, 50 * MB));
    const page = await openApp();
    await pick(page, [sample("01-derby-decided-in-play.txt")]);
    await watchStatus(page);
    // What the page's thread does while the engine works: the keys it handles, and (a measure,
    // told, not held to a figure) the longest time between two frames.
    await page.evaluate(() => {
        window.keysHandled = [];
        document.addEventListener("keydown", (event) => {
            if (event.key === "x")
                window.keysHandled.push(document.body.dataset.working || "idle");
        });
        window.longestFrameGap = 0;
        let last = performance.now();
        const frame = (now) => {
            if (document.body.dataset.working)
                window.longestFrameGap = Math.max(window.longestFrameGap, now - last);
            last = now;
            requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
    });

    // A long match (some 680,000 lines) takes the engine seconds, telling how far it has come:
    // the page answers a key meanwhile, and Escape cancels the replay, the match on show staying.
    await (await page.$("#reports")).uploadFile(long);
    await until(page, () => /^Replaying long match\.txt \(40\.0 MB\): [1-9]\d? %… \(Escape cancels\)$/.test(document.getElementById("status").textContent),
                undefined, "the long match's replay to be under way");
    // The key and Escape at once, while the engine surely works: a slow test may not wait
    // between them.
    await page.keyboard.press("x");
    await page.keyboard.press("Escape");
    await until(page, () => window.keysHandled.length > 0, undefined, "the key to be handled");
    equal(await page.evaluate(() => window.keysHandled), ["replaying"], "a key handled while the engine works");
    await until(page, () => document.body.dataset.cancelled !== undefined, undefined, "the replay to be cancelled");
    equal(await text(page, "status"), "Cancelled: long match.txt was not replayed.", "the status after Escape");
    equal(await page.evaluate(() => document.body.dataset.playing), "01-derby-decided-in-play.txt", "the match on show");
    check(await page.evaluate(() => document.body.dataset.working === undefined), "the work over");
    const seen = await statusSeen(page);
    check(seen.some((s) => s.startsWith("Reading long match.txt (40.0 MB)")), `the reading told: ${seen}`);
    check(seen.includes("Replaying long match.txt (40.0 MB): 0 %… (Escape cancels)"), `the replay told: ${seen}`);

    // A file of 50 MB that is no report, in a new engine: read with its progress, then
    // explained as the program explains it.
    await pick(page, [endless], 120000);
    const told = await statusSeen(page);
    const percents = told.map((s) => /^Reading endless\.txt \(50\.0 MB\): (\d+) %… \(Escape cancels\)$/.exec(s))
        .filter((m) => m).map((m) => Number(m[1]));
    check(percents.some((p) => p > 0 && p < 100), `the reading's progress: ${told}`);
    equal(percents, [...percents].sort((a, b) => a - b), "the progress in order");
    check(told.includes("Replaying endless.txt (50.0 MB): 0 %… (Escape cancels)"), `the replay told: ${told}`);
    const expected = summaryOf(endless).error;
    check(typeof expected === "string" && expected.startsWith("This report is cut short"), `the summary's error: ${expected}`);
    equal(await text(page, "app-error"), "endless.txt: " + expected, "the explanation on show");
    console.log(`longest time between two frames while the engine worked: ${(await page.evaluate(() => window.longestFrameGap)).toFixed(0)} ms`);
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests outside the folder");
    equal(page.requests.filter((r) => r.split("#")[0] !== page.own && !r.startsWith("data:")), [],
          "requests for anything but the page");
});

test("AFileOverTheLargestSizeIsRefusedUnread", async () => {
    // 129 MB of nothing (a sparse file, taking no room on the disk).
    const folder = tempFolder();
    const huge = path.join(folder, "huge.txt");
    writeFileSync(huge, "");
    truncateSync(huge, 129 * MB);
    const refusal = "The file is 129.0 MB, larger than the 128.0 MB that the web app reads.\n\n" +
        "No match report is that long: choose the report itself. To replay a file this large, " +
        "use the Corvane program on a computer.";
    const page = await openApp();
    await watchStatus(page);
    await pick(page, [huge]);
    equal(await text(page, "app-error"), "huge.txt: " + refusal, "the refusal");
    const seen = await statusSeen(page);
    check(!seen.some((s) => s.startsWith("Reading huge.txt")), `the file read: ${seen}`);
    // In a round, it is a row of its own and the others play.
    const derby = path.join(folder, "derby.txt");
    copyFileSync(sample("01-derby-decided-in-play.txt"), derby);
    await pick(page, [derby, huge]);
    const rows = await page.$$eval("#round-rows tr", (trs) => trs.map((tr) => tr.textContent));
    equal(rows.length, 2, "the round's rows");
    check(rows[1].startsWith("huge.txt") && rows[1].includes(refusal), `the refused row: ${rows[1]}`);
    // The round at once plays the derby alone; chosen there, it plays.
    equal(await page.$$eval("#live-rows tr", (trs) => trs.length), 1, "the round's rows");
    await page.click("#live-rows tr");
    equal(await page.evaluate(() => document.body.dataset.playing), "derby.txt", "the match on show");
    // A dictionary as large is refused as well, and the one in use stays.
    const hugeDictionary = path.join(folder, "huge.stat");
    writeFileSync(hugeDictionary, "");
    truncateSync(hugeDictionary, 129 * MB);
    await (await page.$("#reports")).uploadFile(hugeDictionary);
    await until(page, () => !document.getElementById("app-error").hidden, undefined, "the dictionary to be refused");
    equal(await text(page, "app-error"), "huge.stat: " + refusal, "the dictionary's refusal");
    check(await page.evaluate(() => document.getElementById("own-dictionary").hidden), "a dictionary taken");
    equal(page.errors, [], "errors in the page");
});

test("AMatchOfManyLinesIsReplayedInTheWebAppAsTheSummaryTellsIt", async () => {
    // Some 103,000 lines: beyond any limit on a day of play. Listed in a round, its row tells
    // how the engine's replay ended, as the summary does.
    const folder = tempFolder();
    const report = path.join(folder, "long.txt");
    writeFileSync(report, longReport(samples, 6 * MB));
    const derby = path.join(folder, "derby.txt");
    copyFileSync(sample("01-derby-decided-in-play.txt"), derby);
    const page = await openApp();
    await pick(page, [report, derby], 120000);
    const summary = summaryOf(report);
    equal(summary.error, null, "the summary's error");
    const rows = await page.$$eval("#round-rows tr", (trs) => trs.map((tr) => ({
        failed: tr.classList.contains("failed"), final: tr.querySelector(".final")?.textContent,
        score: tr.querySelector("td.score")?.textContent,
    })));
    rows[0].final = strip(rows[0].final ?? "");
    equal(rows[0], { failed: false, final: summary.final,
                     score: `${summary.home.score}\u2013${summary.away.score}` }, "the long match's row");
    await page.click("#live-rows tr");
    equal(await page.evaluate(() => document.body.dataset.playing), "long.txt", "the match on show");
    equal(page.errors, [], "errors in the page");
});

test("SpaceOnAFocusedControlIsThatControlsAndAChosenMatchComesIntoView", async () => {
    const reports = [sample("01-derby-decided-in-play.txt"), sample("02-cup-tie-penalties.txt")];
    const page = await openApp("", { width: 1280, height: 800 });
    await pick(page, reports);
    equal(await text(page, "live-play"), "Kick Off", "the round, ready");

    // Space on the focused "Open reports" opens the file chooser, and kicks nothing off.
    // The key activates the file input (the click that opens the chooser). Whether the browser
    // then shows its chooser also depends on how fresh the key's activation still is, which a
    // loaded machine can let lapse: the chooser is taken when it comes, not waited for.
    await page.focus("#reports");
    await page.evaluate(() => {
        window.reportsClicked = false;
        document.getElementById("reports").addEventListener("click", () => { window.reportsClicked = true; }, { once: true });
    });
    const chooser = page.waitForFileChooser({ timeout: 20000 }).catch(() => null);
    await page.keyboard.press("Space");
    await until(page, () => window.reportsClicked, null, "Space to activate Open reports");
    const opened = await chooser;
    if (opened) {
        check(opened.isMultiple(), "the chooser takes several reports");
        await opened.cancel();
    }
    equal(await text(page, "live-play"), "Kick Off", "after Space on Open reports, the round's play button");

    // A match chosen in the list, by the keyboard: its board in view, the focus on its play
    // button; Space there kicks off.
    await page.click("#live-matches");
    const buttons = await page.$$("#round-rows button.link");
    equal(buttons.length, 2, "the list's matches");
    await buttons[1].focus();
    await page.keyboard.press("Space");
    await until(page, (f) => document.body.dataset.playing === f, path.basename(reports[1]), "the second match");
    equal(await text(page, "play"), "Kick Off", "the chosen match, not kicked off by the Space that chose it");
    const board = await page.$eval(".frame", (e) => {
        const r = e.getBoundingClientRect();
        return { top: r.top, bottom: r.bottom };
    });
    check(board.top > -1 && board.top < 100, `the board's top is ${board.top} px down the screen`);
    equal(await page.evaluate(() => document.activeElement.id), "play", "the focus");
    await page.keyboard.press("Space");
    equal(await text(page, "play"), "Pause", "Space on the play button");
    // A click chooses as well.
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.click("#round-rows button.link");
    await until(page, (f) => document.body.dataset.playing === f, path.basename(reports[0]), "the first match again");
    const top = await page.$eval(".frame", (e) => e.getBoundingClientRect().top);
    check(top > -1 && top < 100, `after a click, the board's top is ${top} px down the screen`);
    equal(await page.evaluate(() => document.activeElement.id), "play", "the focus after a click");
    equal(page.errors, [], "errors in the page");
});

test("TheWebAppListsARoundAsItsIndexDoes", async () => {
    const folder = tempFolder();
    const cut = path.join(folder, "cut <b>short.txt");
    writeFileSync(cut, readFileSync(sample("01-derby-decided-in-play.txt")).subarray(0, 900));
    const reports = [sample("01-derby-decided-in-play.txt"), sample("02-cup-tie-penalties.txt"), cut];
    // Each row as a reader finds it: its kind, and each cell's kind, width and text.
    const rowsOf = (selector) => [...document.querySelectorAll(selector)].map((tr) => ({
        failed: tr.classList.contains("failed"),
        cells: [...tr.cells].map((td) => [td.className, td.colSpan, td.textContent,
                                          td.querySelector("a, button")?.textContent ?? null]),
    }));
    const index = await open(fileUrl(path.join(roundOf(reports, 1), "index.html")));
    const listed = await index.evaluate(rowsOf, "tbody tr");
    equal(listed.map((r) => r.failed), [false, false, true], "the index's rows that failed");
    const page = await openApp();
    await pick(page, reports);
    equal(await page.evaluate(rowsOf, "#round-rows tr"), listed, "the web app's rows against the index's");
    equal(await page.$$eval("#round-rows tr button.link", (b) => b.length), 2, "a button for each match played");
    equal(page.errors, [], "errors in the page");
});

test("TheWebAppsListShowsNoResultUntilWatchedOrAsked", async () => {
    const reports = [sample("01-derby-decided-in-play.txt"), sample("02-cup-tie-penalties.txt")];
    const summaries = reports.map((r) => summaryOf(r));
    // The scores, how each match ended and its scorers: nothing a reader should see ahead.
    const secret = summaries.flatMap((s) => [
        `${s.home.score}\u2013${s.away.score}`, strip(s.final),
        ...[...s.home.entries, ...s.away.entries].filter((e) => !e.includes("->")).map((e) => e.replace(/ \(\d+\)$/, "")),
    ]);
    const shown = (page) => page.evaluate((texts) => {
        const body = document.body.innerText.replace(/[\u2068\u2069]/g, "");
        return texts.filter((t) => body.includes(t));
    }, secret);
    const scores = (page) => page.$$eval("#round-rows td.score", (cells) => cells.map((td) => td.innerText));
    const pressed = (page) => page.$$eval("#round-results, #show-results", (b) => b.map((e) => e.getAttribute("aria-pressed")));
    const page = await openApp();
    await pick(page, reports);
    equal(await shown(page), [], "results shown before any is watched, in the round at once");
    await page.click("#live-matches");
    equal(await shown(page), [], "results shown before any is watched");
    equal(await scores(page), ["", "", "", ""], "the list's scores before any is watched");
    await page.click("#round-rows button.link");
    await until(page, () => document.body.dataset.playing === "01-derby-decided-in-play.txt", undefined, "the derby");
    equal(await shown(page), [], "results shown with the derby on the board, before kick-off");
    // Asked for from the list, by the keyboard: the list and the match both show them.
    await page.focus("#round-results");
    await page.keyboard.press("Enter");
    equal(await pressed(page), ["true", "true"], "the results buttons");
    equal(await page.evaluate(() => location.hash), "#results", "the address");
    equal(await scores(page), ["3\u20132", "", "1\u20131", "5\u20134"], "the list's scores with the results");
    equal(await page.$$eval(".mark", (marks) => marks.filter((m) => m.hidden).length), 0, "marks hidden with the results");
    await page.keyboard.press("Enter");
    equal(await pressed(page), ["false", "false"], "the results buttons pressed again");
    equal(await scores(page), ["", "", "", ""], "the list's scores hidden again");
    // A match watched to its end shows its result in the list, and the others stay hidden.
    await page.evaluate(() => { location.hash = "end"; });
    await until(page, () => !document.getElementById("final-line").hidden, undefined, "the end of the first match");
    equal(await scores(page), ["3\u20132", "", "", ""], "the list's scores once the first match is watched");
    equal(page.errors, [], "errors in the page");
});

test("SeveralReportsDroppedPlayAtOnceAndAMatchChosenOpensWhereItStands", async () => {
    const folder = tempFolder();
    const derby = path.join(folder, "derby.txt"), cup = path.join(folder, "cup tie.txt");
    copyFileSync(sample("01-derby-decided-in-play.txt"), derby);
    copyFileSync(sample("02-cup-tie-penalties.txt"), cup);
    const page = await openApp();
    const before = await drop(page, [derby, cup]);
    await until(page, (n) => Number(document.body.dataset.replayed || 0) > n, before, "the dropped reports to be replayed");
    // The round at once, as the round's page plays it: its clock, its rows, its keys.
    const round = () => page.evaluate(() => ({
        view: document.body.dataset.view,
        clock: document.getElementById("live-clock").textContent,
        play: document.getElementById("live-play").textContent,
        rows: [...document.querySelectorAll("#live-rows tr")].map((tr) => [...tr.cells].map((td) => td.textContent)),
    }));
    const opened = await round();
    equal(opened, { view: "live", clock: "0'", play: "Kick Off",
                    rows: [["NGR", "0\u20130", "SGA", "", ""], ["ASH", "0\u20130", "MBU", "", ""]] }, "the round as dropped");
    equal(await page.evaluate(() => document.activeElement.id), "live-title", "the focus");
    check(await page.$eval(".frame", (e) => e.getClientRects().length === 0), "a board on show beside the round");
    // Kicked off at Normal, so that the clock cannot pass the first goal before the skip,
    // however slowly the test goes on; then the clock moves on by itself.
    await page.keyboard.press("Space");
    const skipped = await pressAndRead(page, "g", () => document.querySelector("#live-rows tr").cells[4].textContent);
    equal(skipped, "11' Goal: K_Lindqvist (NGR), 1\u20130", "the derby's first goal, skipped to");
    await until(page, () => document.getElementById("live-clock").textContent !== "11'", null, "the clock to move");
    await page.keyboard.press("Space");
    const paused = await round();
    equal(paused.play, "Continue", "the round paused");

    // The derby chosen by a click on its row: on the board where the round has it, waiting.
    await page.click("#live-rows tr");
    await until(page, () => document.body.dataset.playing === "derby.txt", null, "the derby on the board");
    const board = () => page.evaluate(() => ({
        view: document.body.dataset.view,
        minute: document.getElementById("minute").textContent.trim() + "'",
        score: document.getElementById("home-goals").textContent + "\u2013" + document.getElementById("away-goals").textContent,
        play: document.getElementById("play").textContent,
        focus: document.activeElement.id,
    }));
    equal(await board(), { view: "list", minute: paused.rows[0][3], score: paused.rows[0][1], play: "Continue", focus: "play" },
          "the derby taken from the round");
    // Back to the round, where it stood; the cup tie chosen by Enter on its name.
    await page.click("#round-live");
    equal(await round(), paused, "the round again");
    await page.focus("#live-rows tr:nth-child(2) button.link");
    await page.keyboard.press("Enter");
    await until(page, () => document.body.dataset.playing === "cup tie.txt", null, "the cup tie on the board");
    equal(await board(), { view: "list", minute: paused.rows[1][3], score: paused.rows[1][1], play: "Continue", focus: "play" },
          "the cup tie taken from the round");

    // The round played to its end: the cup tie taken then is over, its shoot-out's score on
    // the board, and the list shows both results, watched in the round.
    await page.click("#round-live");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    equal(await text(page, "live-speed-name"), "Very Fast", "the round's speed");
    await page.keyboard.press("Space");
    await playFor(page, 60 * 60 * 1000);
    await until(page, () => document.getElementById("live-clock").textContent === "HT", null, "half time", 40000);
    await page.keyboard.press("Space");
    await playFor(page, 60 * 60 * 1000);
    await until(page, () => document.getElementById("live-clock").textContent === "FT", null, "the end", 40000);
    const end = await round();
    equal(end.rows.map((r) => r[1]), ["3\u20132", "1\u20131 (5\u20134 pens)"], "the scores at the end");
    await page.click("#live-rows tr:nth-child(2)");
    await until(page, () => !document.getElementById("final-line").hidden, null, "the cup tie's end");
    equal((await board()).score, "5\u20134", "the shoot-out's score on the board");
    equal(await page.$$eval("#round-rows td.score", (cells) => cells.map((td) => td.innerText)),
          ["3\u20132", "", "1\u20131", "5\u20134"], "the list's scores, both matches watched");
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests outside the folder");
});

/// The live league table as the reader sees it, a line a team (its cells joined by "|", the
/// move as its mark shows it), or the note that tells why it cannot be shown.
function standingsShown() {
    const note = document.getElementById("table-note");
    if (note)
        return [note.textContent];
    return [...document.querySelectorAll("#table-rows tr")].map((tr) => [...tr.cells].map((td) => {
        const mark = td.querySelector("[aria-hidden=true]");
        return mark ? mark.textContent : td.textContent;
    }).join("|"));
}

test("ALeagueTableDroppedWithTheReportsStandsLiveBesideTheRound", async () => {
    const folder = tempFolder();
    const reports = [sample("01-derby-decided-in-play.txt"), sample("02-cup-tie-penalties.txt")];
    // The table before the round: the derby's teams in it after an earlier match, the cup tie's
    // new to it.
    const before = runCorvane(["--table", path.join(folder, "none yet.txt"), sample("01-derby-decided-in-play.txt"),
                               sample("03-league-thrashing.txt")]).stdout;
    const broken = before.replace(/\n3 .*\n/, "\n3    SGA    one\n");
    check(broken !== before, "the broken table");
    for (const [name, content, read] of [["table.txt", before, true], ["standings.txt", before, true],
                                         ["TABLE.TXT", broken, false]]) {
        const tableFile = path.join(tempFolder(), name);
        writeFileSync(tableFile, content);
        // The round's page of the same reports and table.
        const pages = path.join(tempFolder(), "pages");
        runCorvane(["--html", ...reports, "--table", tableFile, "-o", pages], read ? 0 : null);
        const roundPage = await open(fileUrl(path.join(pages, "play-the-round.html")));
        const expected = await roundPage.evaluate(standingsShown);
        check(expected.length > 0, `${name}: the round's page shows no table`);
        if (!read)
            check(expected[0].startsWith("The league table cannot be shown: "), `${name}: ${expected}`);
        await roundPage.keyboard.press("Space");
        const expectedAtGoal = await pressAndRead(roundPage, "g", standingsShown);

        const page = await openApp();
        const replayed = await drop(page, [...reports, tableFile]);
        await until(page, (n) => Number(document.body.dataset.replayed || 0) > n, replayed, "the dropped files to be replayed");
        equal(await page.evaluate(() => document.body.dataset.view), "live", `${name}: the round at once`);
        equal(await page.$$eval("#live-rows tr", (trs) => trs.length), 2, `${name}: the round's rows`);
        equal(await page.$$eval("#round-rows tr", (trs) => trs.length), 2, `${name}: the list's rows`);
        check((await text(page, "status")).endsWith(`, with the league table ${name}.`), `${name}: the status`);
        equal(await page.evaluate(standingsShown), expected, `${name}: the table before kick-off`);
        await page.keyboard.press("Space");
        const atGoal = await pressAndRead(page, "g", standingsShown);
        equal(atGoal, expectedAtGoal, `${name}: the table at the first goal`);
        if (read)
            check(JSON.stringify(atGoal) !== JSON.stringify(expected), `${name}: the table did not move at the goal`);
        equal(page.errors.concat(roundPage.errors), [], `${name}: errors in the pages`);
        await page.close();
        await roundPage.close();
    }
});
