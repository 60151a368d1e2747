// The page that plays a round at once, in Chromium: from the index, Kick Off, half time for
// every match, the shoot-out last, each final score as the index tells it; the skip.
import {
    check, equal, fileUrl, holdTime, open, playFor, pressAndRead, roundOf, sample, tempFolder, test, text,
    until,
} from "./harness.mjs";
import { writeFileSync } from "node:fs";
import path from "node:path";

const derby = sample("01-derby-decided-in-play.txt");
const penalties = sample("02-cup-tie-penalties.txt");

/// A round of the derby, the cup tie that goes to penalties and a report that cannot be opened.
function round() {
    const blank = path.join(tempFolder(), "blank.txt");
    writeFileSync(blank, "");
    return roundOf([derby, penalties, blank], 1);
}

/// Each row's cells, as the reader sees them.
async function rows(page) {
    return page.$$eval("#rows tr", (list) => list.map((tr) => [...tr.cells].map((td) => td.textContent)));
}

test("TheRoundPagePlaysEveryMatchToTheScoreTheIndexTells", async () => {
    const folder = round();
    const index = await open(fileUrl(path.join(folder, "index.html")));
    const told = await index.$$eval("tbody tr", (list) => list.map((tr) => [...tr.cells].map((td) => td.textContent)));
    await index.click("a[href='play-the-round.html']");
    await index.waitForSelector("#rows tr");
    const page = index;
    check(page.url().endsWith("/play-the-round.html"), `the link led to ${page.url()}`);
    equal(await text(page, "play"), "Kick Off", "the play button");
    equal(await text(page, "clock"), "0'", "the clock");
    const before = await rows(page);
    equal(before.map((r) => r[0]), ["NGR", "ASH", "blank.txt"], "the rows in the order given");
    check(before[2][1].startsWith("List index out of bounds"), `the failed row: ${before[2][1]}`);

    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    equal(await text(page, "speed-name"), "Very Fast", "the speed");
    await page.keyboard.press("Space");
    equal(await text(page, "play"), "Pause", "the play button once kicked off");
    // Each half on the page's virtual time: an hour of it passes in a moment, and the round
    // waits at half time through the rest of it.
    await playFor(page, 60 * 60 * 1000);
    await until(page, () => document.getElementById("clock").textContent === "HT", null, "half time");
    equal(await text(page, "play"), "Continue", "the play button at half time");
    const half = await rows(page);
    equal([half[0][3], half[1][3]], ["HT", "HT"], "both matches at half time");
    equal([half[0][1], half[1][1]], ["1\u20132", "1\u20130"], "the scores at half time");
    await new Promise((resolve) => setTimeout(resolve, 500));
    equal(await text(page, "clock"), "HT", "the round waits for Continue");

    await page.click("#play");
    await playFor(page, 60 * 60 * 1000);
    await until(page, () => document.getElementById("clock").textContent === "FT", null, "the end", 40000);
    const end = await rows(page);
    // The index: the match with its final line, the score of play, the shoot-out's score.
    equal(end[0][1], told[0][1], "the derby's score");
    equal(end[1][1], `${told[1][1]} (${told[1][2]} pens)`, "the cup tie's score and shoot-out");
    equal([end[0][3], end[1][3]], ["FT", "FT"], "how each match ended");
    check(await page.$eval("#play", (b) => b.hidden), "no play button once the round is over");
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests beyond the page");
});

/// The round as a key left it: the clock, the play button, each row's latest and flash.
function roundAsShown() {
    const list = [...document.querySelectorAll("#rows tr")];
    return {
        clock: document.getElementById("clock").textContent,
        play: document.getElementById("play").textContent,
        latest: list.map((tr) => [...tr.cells].map((td) => td.textContent)[4]),
        flashing: list.map((tr) => tr.classList.contains("flash")),
    };
}

test("TheRoundPageSkipsToTheNextGoalOfAnyMatch", async () => {
    const page = await open(fileUrl(path.join(round(), "play-the-round.html")));
    // The clock held: no minute passes on its own between the keys, however slow the test.
    const letTimeRun = await holdTime(page);
    await page.keyboard.press("Space");
    for (const [minute, row, scorer] of [["11'", 0, "K_Lindqvist"], ["27'", 1, "T_Eze"], ["29'", 0, "Q_Sandoval"]]) {
        const shown = await pressAndRead(page, "g", roundAsShown);
        equal(shown.clock, minute, "the clock after the skip");
        const latest = shown.latest[row];
        check(latest.startsWith(`${minute} Goal: ${scorer} (`), `row ${row}: ${latest}`);
        check(shown.flashing[row] && !shown.flashing[2], `the scorer's row flashes: ${shown.flashing}`);
    }
    // Pause and Continue with Space: while paused, the clock stands through 5 s of the page's
    // time; once continued, it goes on.
    const paused = await pressAndRead(page, "Space", roundAsShown);
    equal(paused.play, "Continue", "paused");
    await letTimeRun();
    await playFor(page, 5000, "pause");
    equal(await text(page, "clock"), paused.clock, "the clock stands while paused");
    await page.keyboard.press("Space");
    await playFor(page, 5000, "pause");
    check(await text(page, "clock") !== paused.clock, "the clock goes on once continued");
    equal(page.errors, [], "errors in the page");
});

test("TheRoundPageTellsScreenReadersTheGoalsAndCardsNotTheClock", async () => {
    const page = await open(fileUrl(path.join(round(), "play-the-round.html")));
    const clockIsLive = () => page.$eval("#clock", (clock) => {
        for (let e = clock; e; e = e.parentElement) {
            const live = e.getAttribute("aria-live");
            if (live !== null)
                return live !== "off";
            if (e.tagName === "OUTPUT" || ["status", "log", "alert"].includes(e.getAttribute("role")))
                return true;
        }
        return false;
    });
    check(!(await clockIsLive()), "the clock is read out at every minute");
    // Everything any live region is given to tell, as it is given.
    await page.evaluate(() => {
        window.told = [];
        const live = [...document.querySelectorAll("[aria-live]:not([aria-live=off]), [role=status], [role=log], [role=alert], output")]
            .filter((e) => e.getAttribute("aria-live") !== "off");
        const observer = new MutationObserver((changes) => {
            for (const change of changes) {
                const region = live.find((e) => e.contains(change.target));
                window.told.push({ id: region.id, text: region.textContent });
            }
        });
        for (const e of live)
            observer.observe(e, { childList: true, characterData: true, subtree: true });
    });
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Space");
    // 3 s of the page's time at Very Fast (a tick every 100 ms, and the flashes' waits), then
    // its clock held: the keys below find the round in its first half, past the first goal,
    // however slowly the test goes on.
    const letTimeRun = await playFor(page, 3000, "pause");
    const minute = Number((await text(page, "clock")).replace(/'$/, ""));
    check(minute > 11 && minute < 45, `the clock after 3 s: ${minute}'`);
    await page.keyboard.press("Space");
    const told = await page.evaluate(() => window.told.filter((t) => t.id !== "speed-name"));
    const latest = (await rows(page)).map((r) => r[4]);
    check(told.length > 0, "nothing was told");
    check(told.some((t) => t.text.includes("NGR 1\u20130 SGA: 11' Goal: K_Lindqvist (NGR), 1\u20130")),
          `the first goal: ${JSON.stringify(told)}`);
    for (const t of told)
        check(/ (GOAL|CARD|BOOKED|SENT OFF)|card/i.test(t.text) && /^\S.* \d+\u2013\d+ .*: \d+'/.test(t.text),
              `told what is no goal or card: ${JSON.stringify(t)}`);
    check(latest[0] !== "" && told.some((t) => t.text.includes(latest[0])), `the latest of the derby, ${latest[0]}, untold`);
    // A skip tells the goal it reached, once.
    const before = told.length;
    // Continue and skip, the clock still held.
    await page.keyboard.press("Space");
    const skipped = await pressAndRead(page, "g", () => ({
        minute: document.getElementById("clock").textContent,
        news: document.getElementById("news").textContent,
    }));
    const afterSkip = await page.evaluate(() => window.told.filter((t) => t.id !== "speed-name"));
    check(afterSkip.length > before && skipped.news.includes(skipped.minute + " Goal: "),
          `the goal skipped to at ${skipped.minute}: ${skipped.news}`);
    await letTimeRun();
});

test("TheRoundPagesShootoutsPauseAndContinue", async () => {
    const page = await open(fileUrl(path.join(round(), "play-the-round.html")));
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Space");
    await until(page, () => document.getElementById("clock").textContent === "HT", null, "half time");
    // The shoot-outs run at 100 ms a kick: the page itself presses Space at their first kick,
    // as a key would, so that a slow test cannot miss them; it tells what it saw then.
    await page.evaluate(() => {
        const clock = document.getElementById("clock"), play = document.getElementById("play");
        new MutationObserver((changes, observer) => {
            if (clock.textContent !== "pens" ||
                !document.querySelectorAll("#rows tr")[1].cells[1].textContent.includes("pens)"))
                return;
            observer.disconnect();
            const before = { text: play.textContent, disabled: play.disabled };
            document.dispatchEvent(new KeyboardEvent("keydown", { key: " ", bubbles: true }));
            window.atShootout = { before, after: play.textContent };
        }).observe(document.getElementById("rows"), { childList: true, characterData: true, subtree: true });
    });
    await page.keyboard.press("Space");
    await until(page, () => window.atShootout !== undefined, null, "a kick of the shoot-out", 40000);
    const atShootout = await page.evaluate(() => window.atShootout);
    equal(atShootout.before, { text: "Pause", disabled: false }, "the play button in the shoot-outs");
    equal(atShootout.after, "Continue", "paused");
    equal(await text(page, "play"), "Continue", "still paused");
    const stood = (await rows(page))[1];
    await new Promise((resolve) => setTimeout(resolve, 1500));
    equal((await rows(page))[1], stood, "the shoot-out stands while paused");
    await page.keyboard.press("Space");
    await until(page, () => document.getElementById("clock").textContent === "FT", null, "the end", 40000);
    const end = (await rows(page))[1];
    equal(end[1], "1\u20131 (5\u20134 pens)", "the score");
    equal(end[4], "Pens: Q_Holt (MBU) misses, 5\u20134", "the last kick, missed");
    equal(page.errors, [], "errors in the page");
});
