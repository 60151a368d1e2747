// A match's page and a round's index in Chromium, used as a reader uses them: keys, clicks, a
// drag, a phone's screen, and an accessibility engine.
import {
    Desktop, Phone, box, check, equal, fileUrl, open, pageOf, pressAndRead, roundOf, runCorvane,
    sample, seriousViolations, tempFolder, test, text, until,
} from "./harness.mjs";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const derby = sample("01-derby-decided-in-play.txt");
const penalties = sample("02-cup-tie-penalties.txt");
const suddenDeath = sample("05-cup-sudden-death-player-tables.txt");

/// Whether the element is drawn: laid out, and not hidden.
async function shows(page, selector) {
    return page.$eval(selector, (e) => e.getClientRects().length > 0 &&
                                       getComputedStyle(e).visibility !== "hidden");
}

/// The page's match data.
async function matchData(page) {
    return page.$eval("#match-data", (e) => JSON.parse(e.textContent));
}

async function pressKey(page, key) {
    await page.keyboard.press(key);
}

test("MatchesShowsOnlyOnAPageBesideItsIndex", async () => {
    const single = await open(fileUrl(pageOf(derby)));
    check(!(await shows(single, "#matches")), "a page on its own shows Matches");
    const folder = roundOf([derby, penalties]);
    const inRound = await open(fileUrl(path.join(folder, "01-derby-decided-in-play.html")));
    check(await shows(inRound, "#matches"), "a page beside its index has no Matches");
    await inRound.click("#matches");
    await inRound.waitForSelector("table");
    check(inRound.url().endsWith("/index.html"), `Matches led to ${inRound.url()}`);
});

test("StoppageMinutesStayOnOneLineInTheLog", async () => {
    for (const viewport of [Desktop, Phone]) {
        const page = await open(fileUrl(pageOf(suddenDeath), "end"), viewport);
        const minutes = await page.$$eval(".log-minute", (list) => list.map((e) => {
            const range = document.createRange();
            range.selectNodeContents(e);
            return { text: e.textContent, lines: new Set([...range.getClientRects()].map((r) => r.top)).size };
        }));
        const stoppage = minutes.filter((m) => m.text.includes("+"));
        check(stoppage.length > 0, "the sample has stoppage minutes");
        for (const m of minutes)
            check(m.lines === 1, `${viewport.width} px: the minute ${m.text} takes ${m.lines} lines`);
    }
});

test("SpacePlaysOnAfterAClickOnAMarkOrADragOfTheTimeline", async () => {
    // With the results shown, every mark stands on the timeline before kick-off.
    const page = await open(fileUrl(pageOf(derby), "results"));
    const marks = await page.$$(".mark");
    check(marks.length > 2, "the match has marks");
    await marks[1].click();
    equal(await text(page, "play"), "Continue", "after a click on a mark, the play button");
    const minute = await text(page, "minute");
    // Read as Space left the page: a tick of play could come before a later reading.
    const after = await pressAndRead(page, "Space", () => ({
        play: document.getElementById("play").textContent,
        minute: document.getElementById("minute").textContent,
    }));
    equal(after.play, "Pause", "Space after a click on a mark");
    equal(after.minute, minute, "the mark's moment is where play went on from");

    // A drag of the timeline's handle to its middle.
    await pressKey(page, "Space");
    const slider = await box(page, "#moment");
    const y = slider.top + slider.height / 2;
    await page.mouse.move(slider.left + 4, y);
    await page.mouse.down();
    await page.mouse.move(slider.left + slider.width / 4, y, { steps: 5 });
    await page.mouse.move(slider.left + slider.width / 2, y, { steps: 5 });
    await page.mouse.up();
    const at = Number(await page.$eval("#moment", (e) => e.value));
    const last = Number(await page.$eval("#moment", (e) => e.max));
    check(at > last / 3 && at < (2 * last) / 3, `the drag ended at moment ${at} of ${last}`);
    equal(await text(page, "play"), "Continue", "after a drag, the play button");
    await pressKey(page, "Space");
    equal(await text(page, "play"), "Pause", "Space after a drag of the timeline");
    equal(page.errors, [], "errors");
});

test("KeysKickOffSetTheSpeedAndOpenAndCloseTheStatistics", async () => {
    const page = await open(fileUrl(pageOf(derby)));
    equal(await text(page, "speed-name"), "Normal", "the speed as the page opens");
    for (let i = 0; i < 3; ++i)
        await pressKey(page, "ArrowRight");
    equal(await text(page, "speed-name"), "Very Fast", "Right three times");
    await pressKey(page, "ArrowLeft");
    equal(await text(page, "speed-name"), "Fast", "then Left");
    await pressKey(page, "ArrowRight");
    await pressKey(page, "Space");
    equal(await text(page, "play"), "Pause", "Space kicks off");
    await until(page, () => document.getElementById("minute").textContent.trim() !== "", null,
                "the first minute");
    await pressKey(page, "Space");
    equal(await text(page, "play"), "Continue", "Space pauses");
    const minute = await text(page, "minute");
    await new Promise((resolve) => setTimeout(resolve, 400));
    equal(await text(page, "minute"), minute, "paused, the minute");

    // At the end: S shows the statistics, Escape closes them and gives the focus back.
    await page.evaluate(() => { location.hash = "min=200"; });
    await until(page, () => document.getElementById("view-stats").disabled === false, null,
                "View Stats at the end");
    await page.focus("#again");
    await pressKey(page, "s");
    check(await shows(page, "#stats"), "S shows the statistics");
    equal(await page.evaluate(() => document.activeElement.id), "stats-close", "the focus");
    await pressKey(page, "Escape");
    check(!(await shows(page, "#stats")), "Escape closes the statistics");
    equal(await page.evaluate(() => document.activeElement.id), "view-stats", "the focus after");
    equal(page.errors, [], "errors");
});

test("AtTheEndTheFinalLineAndTheScoreOfPlayShowAndNoPause", async () => {
    const page = await open(fileUrl(pageOf(suddenDeath), "end"));
    check(await shows(page, "#stats"), "the statistics at #end");
    equal(await text(page, "stats-play-score"), "2\u20132", "the score of play in the statistics");
    const note = await box(page, "#stats-play-score-note");
    const onTop = await page.evaluate(({ x, y }) =>
        document.getElementById("stats-play-score-note").contains(document.elementFromPoint(x, y)),
        { x: note.left + note.width / 2, y: note.top + note.height / 2 });
    check(onTop, "the score of play is covered");
    check(!(await shows(page, "#play")), "a disabled Pause shows at full time");
    // How the match ended, under the board.
    check(await shows(page, "#final-line"), "the final line at #end");
    equal((await text(page, "final-line")).replace(/[\u2068\u2069]/g, ""),
          "2\u20132, lyd win 6\u20135 on penalties", "the final line");
    const atMinute = await open(fileUrl(pageOf(suddenDeath), "min=60"));
    check(!(await shows(atMinute, "#final-line")), "the final line before the end");
    // A match decided in play has no score of play to note.
    const derbyPage = await open(fileUrl(pageOf(derby), "end"));
    check(!(await shows(derbyPage, "#stats-play-score-note")), "a note for a match without penalties");
});

test("EveryShootoutGoalHasAMark", async () => {
    const page = await open(fileUrl(pageOf(penalties), "results"));
    const data = await matchData(page);
    const goals = data.steps.flatMap((s) => s.events).filter((e) => e.event === "ShootoutKick" && e.scored);
    check(goals.length >= 5, `the sample's shoot-out has ${goals.length} goals`);
    equal(await page.$$eval(".mark.shootout", (l) => l.map((e) => e.textContent)),
          goals.map(() => "P"), "shoot-out marks");
    // The last goal's mark shows the shoot-out's score as it ended.
    const shootoutMarks = await page.$$(".mark.shootout");
    await shootoutMarks[shootoutMarks.length - 1].click();
    const end = data.steps.flatMap((s) => s.events).find((e) => e.event === "ShootoutEnded");
    equal([await text(page, "home-goals"), await text(page, "away-goals")], [end.home, end.away],
          "the shoot-out's score at its last kick");
});

// The shoot-out pauses on the page, as play does, though the window's own button stands
// disabled in it; and goes on from where it stood.
test("TheShootoutPausesAndContinues", async () => {
    const page = await open(fileUrl(pageOf(penalties)));
    await pressKey(page, "ArrowRight");
    await pressKey(page, "ArrowRight");
    await pressKey(page, " ");
    await until(page, () => document.getElementById("play").textContent === "Continue", null, "half time");
    await pressKey(page, " ");
    const inShootout = () => !document.getElementById("play-score-note").hidden &&
        document.getElementById("play").textContent === "Pause" && !document.getElementById("play").disabled;
    await until(page, inShootout, null, "the shoot-out, with Pause to press", 40000);
    await pressKey(page, " ");
    equal(await text(page, "play"), "Continue", "paused in the shoot-out");
    const stood = [await text(page, "home-goals"), await text(page, "away-goals"), await text(page, "commentary")];
    await new Promise((resolve) => setTimeout(resolve, 1500));
    equal([await text(page, "home-goals"), await text(page, "away-goals"), await text(page, "commentary")], stood,
          "the shoot-out stands while paused");
    await page.click("#play");
    await until(page, () => document.getElementById("final-line").hidden === false, null, "the end", 40000);
    equal(page.errors, [], "errors in the page");
});

// A goal line after which the score stays as it was (a goal ruled out for offside) is no goal
// on the timeline.
test("AGoalRuledOutHasNoMark", async () => {
    const league = sample("04-league-player-tables.txt");
    const page = await open(fileUrl(pageOf(league)));
    const data = await matchData(page);
    const goalLines = data.steps.flatMap((s) => s.events).filter((e) => e.event === "Goal");
    const counted = goalLines.filter((e) => e.scoreChanged);
    equal([goalLines.length, counted.length], [6, 5], "goal lines, and goals that changed the score");
    const labels = await page.$$eval(".mark.goal", (l) => l.map((e) => e.dataset.label));
    equal(labels.length, 5, `goal marks: ${labels.join(" | ")}`);
    check(labels.every((label) => !label.includes("58'")), `no mark at 58': ${labels.join(" | ")}`);
});

test("AnAddressThatIsNoTextIsIgnored", async () => {
    const page = await open(fileUrl(pageOf(derby), "%E0%A4%A"));
    equal(await text(page, "play"), "Kick Off", "the page as opened");
    await page.evaluate(() => { location.hash = "%FF"; });
    await page.evaluate(() => { location.hash = "min=30"; });
    await until(page, () => document.getElementById("play").textContent === "Continue", null,
                "the moment of #min=30 after the bad one");
    equal(page.errors, [], "errors");
});

test("APageAndAnIndexHaveNoSeriousAccessibilityViolation", async ({ axe }) => {
    const folder = roundOf([derby, suddenDeath, path.join(tempFolder(), "missing.txt")], 1);
    const pageFile = path.join(folder, "05-cup-sudden-death-player-tables.html");
    const cases = [
        [fileUrl(pageFile), Desktop], [fileUrl(pageFile, "end"), Desktop],
        [fileUrl(pageFile, "min=60"), Phone], [fileUrl(path.join(folder, "index.html")), Desktop],
        [fileUrl(path.join(folder, "index.html")), Phone],
        [fileUrl(path.join(folder, "play-the-round.html")), Desktop],
        [fileUrl(path.join(folder, "play-the-round.html")), Phone],
    ];
    for (const [url, viewport] of cases) {
        const page = await open(url, viewport);
        equal(await seriousViolations(page, axe), [], `${url} at ${viewport.width} px`);
        await page.close();
    }
    // The log can be scrolled from the keyboard.
    const page = await open(fileUrl(pageFile, "end"));
    equal(await page.$eval("#log", (e) => e.tabIndex), 0, "the log's tab index");
});

test("ARightToLeftOverrideInATeamNameStaysInIt", async () => {
    // The player-tables layout's team names have 30 columns.
    const report = readFileSync(sample("04-league-player-tables.txt"), "utf8");
    const home = "\u202eReversed FC";
    const names = home + " ".repeat(31 - Buffer.byteLength(home)) + "Brackenfold Town";
    const changed = report.replace(/Saint Aldric Harbourside Union Brackenfold Town/, names);
    check(changed !== report, "the team names' line");
    const file = path.join(tempFolder(), "override.txt");
    writeFileSync(file, changed);
    const folder = roundOf([file]);

    // In the index, the away team still reads after "v", on the right of it.
    const index = await open(fileUrl(path.join(folder, "index.html")));
    const parts = await index.$eval("tbody a", (link) => {
        const boxOf = (node, from, to) => {
            const range = document.createRange();
            range.setStart(node, from);
            range.setEnd(node, to);
            return range.getBoundingClientRect();
        };
        const [homeName, v, awayName] = link.childNodes;
        return { home: boxOf(homeName.firstChild, 0, homeName.firstChild.length).left,
                 v: boxOf(v, 1, 2).left,
                 away: boxOf(awayName.firstChild, 0, awayName.firstChild.length).left,
                 text: link.textContent };
    });
    check(parts.home < parts.v && parts.v < parts.away,
          `the index reads out of order: ${JSON.stringify(parts)}`);
    // On the page: the title and the tooltips hold each name between FSI and PDI, its
    // override, which nothing closes, shown as a mark (U+FFFD) that steers nothing.
    const page = await open(fileUrl(path.join(folder, "override.html"), "end"));
    const shownHome = "\ufffdReversed FC";
    equal(await page.title(), "\u2068" + shownHome + "\u2069 v \u2068Brackenfold Town\u2069", "the title");
    const label = await page.$eval(".mark", (e) => e.getAttribute("aria-label"));
    check(label.includes("\u2068" + shownHome + "\u2069 "), `a mark's label: ${label}`);
    equal(await page.$eval("#home-name", (e) => e.dir), "auto", "the home name's direction");
});

/// What a phone's reader meets on the page as it stands: texts smaller than 14 px, controls
/// smaller than 44 px either way, marks that cover one another, and a page wider than the
/// screen.
async function phoneFaults(page) {
    return page.evaluate(() => {
        const faults = [];
        const visible = (e) => {
            const r = e.getBoundingClientRect();
            return r.width > 1 && r.height > 1 && getComputedStyle(e).visibility !== "hidden";
        };
        const name = (e) => e.id ? "#" + e.id : e.tagName.toLowerCase() + "." + e.className;
        for (const e of document.body.querySelectorAll("*")) {
            const ownText = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== "");
            if (ownText && visible(e) && parseFloat(getComputedStyle(e).fontSize) < 14)
                faults.push(`${name(e)} "${e.textContent.slice(0, 20)}": ${getComputedStyle(e).fontSize}`);
        }
        for (const e of document.querySelectorAll("button, a[href], input, output")) {
            const r = e.getBoundingClientRect();
            if (e.tagName !== "OUTPUT" && visible(e) && (r.width < 44 || r.height < 44))
                faults.push(`${name(e)} "${e.textContent}": ${r.width} x ${r.height}`);
        }
        const marks = [...document.querySelectorAll(".mark")].filter(visible).map((e) => [e, e.getBoundingClientRect()]);
        marks.forEach(([a, ra], i) => {
            for (const [b, rb] of marks.slice(i + 1))
                if (ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom)
                    faults.push(`the marks "${a.getAttribute("aria-label")}" and "${b.getAttribute("aria-label")}" overlap`);
        });
        if (document.documentElement.scrollWidth > window.innerWidth)
            faults.push(`the page is ${document.documentElement.scrollWidth} px wide`);
        return faults;
    });
}

test("OnAPhoneTheBoardIsRearrangedForFingersAndEyes", async () => {
    const folder = roundOf([suddenDeath, derby]);
    const pageFile = path.join(folder, "05-cup-sudden-death-player-tables.html");
    for (const fragment of ["", "results", "min=60", "end"]) {
        const page = await open(fileUrl(pageFile, fragment), Phone);
        equal(await phoneFaults(page), [], `#${fragment}`);
        // Before kick-off the timeline marks nothing, unless the results are shown.
        const marks = await page.$$eval(".mark", (l) => l.filter((e) => !e.hidden).length);
        if (fragment === "")
            equal(marks, 0, "marks before kick-off");
        else
            check(marks >= (fragment === "min=60" ? 1 : 8), `only ${marks} marks show at #${fragment}`);
        equal(page.errors, [], "errors");
    }
    const index = await open(fileUrl(path.join(folder, "index.html")), Phone);
    equal(await phoneFaults(index), [], "the index");
    const round = await open(fileUrl(path.join(folder, "play-the-round.html")), Phone);
    equal(await phoneFaults(round), [], "the round at once");
});

test("EveryWidthBetweenAPhoneAndADesktopHasALayoutForItsEyesAndFingers", async () => {
    const folder = roundOf([suddenDeath, derby]);
    const pageFile = path.join(folder, "05-cup-sudden-death-player-tables.html");
    const touch = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    for (const viewport of [
        { width: 601, height: 900 }, { width: 700, height: 900 }, { width: 767, height: 1000 },
        { width: 1000, height: 800 }, { width: 844, height: 390, ...touch },
        { width: 932, height: 430, ...touch }, { width: 768, height: 1024, ...touch },
    ]) {
        const size = `${viewport.width} x ${viewport.height}${viewport.hasTouch ? ", touch" : ""}`;
        for (const fragment of ["min=60", "end"]) {
            const page = await open(fileUrl(pageFile, fragment), viewport);
            equal(await phoneFaults(page), [], `${size}, #${fragment}`);
            check(!(await shows(page, ".window > .skin")), `${size}: the window drawn shrunk`);
            equal(page.errors, [], "errors");
            await page.close();
        }
    }
    // A touch screen wide enough for the window as drawn: marks for a finger.
    const tablet = await open(fileUrl(pageFile, "end"), { width: 1180, height: 820, ...touch });
    check(await shows(tablet, ".window > .skin"), "a large tablet shows the window as drawn");
    const small = await tablet.$$eval(".mark", (l) => l.filter((e) => !e.classList.contains("held"))
        .map((e) => e.getBoundingClientRect()).filter((r) => r.width < 44 || r.height < 44).length);
    equal(small, 0, "marks smaller than 44 px on a large tablet");
    await tablet.close();
    // With room, each side's entries stand beside the other's.
    const page = await open(fileUrl(pageFile, "end"), { width: 767, height: 1000 });
    const home = await box(page, "#home-entries"), away = await box(page, "#away-entries");
    check(Math.abs(home.top - away.top) < 1 && home.left + home.width <= away.left,
          `the entries at ${JSON.stringify([home, away])}`);
});

/// The timeline's marks as they stand: each with its kind, its label, whether it is merged
/// into another (held) and the place it stands at.
async function marksOf(page) {
    return page.$$eval(".mark", (list) => list.map((e) => ({
        kind: ["red", "goal", "shootout", "yellow", "full-time", "half-time", "substitution"].find((k) => e.classList.contains(k)),
        label: e.getAttribute("aria-label"), held: e.classList.contains("held"),
        merged: e.classList.contains("merged"), at: e.style.left + " " + e.style.bottom,
        hidden: e.hidden || getComputedStyle(e).display === "none" || getComputedStyle(e).visibility === "hidden",
        own: e.dataset.label,
    })));
}

test("AMergedMarkShowsItsMostSeriousKindAndTabReachesEveryMark", async () => {
    const report = sample("04-league-player-tables.txt");
    for (const viewport of [Phone, Desktop]) {
        const page = await open(fileUrl(pageOf(report), "end"), viewport);
        // A timeline narrow enough that most marks are merged.
        await page.evaluate(() => { document.getElementById("marks").style.width = "120px"; });
        await until(page, () => document.querySelector(".mark.merged") !== null, null, "merged marks");
        const marks = await marksOf(page);
        const seriousness = ["red", "goal", "shootout", "yellow", "full-time", "half-time", "substitution"];
        check(marks.some((m) => m.kind === "red"), "the match has a red card");
        check(marks.filter((m) => m.held).length > 3, "marks held in others");
        for (const shown of marks.filter((m) => !m.held)) {
            const held = marks.filter((m) => m.held && m.at === shown.at);
            equal(shown.merged, held.length > 0, `${shown.label}: merged`);
            for (const m of held) {
                check(seriousness.indexOf(m.kind) >= seriousness.indexOf(shown.kind),
                      `a ${m.kind} mark held in a ${shown.kind} one`);
                check(shown.label.includes(m.own), `${shown.label} leaves out ${m.own}`);
            }
        }
        for (const m of marks)
            check(!m.hidden, `${m.own}: out of the Tab order`);

        // Tab from the first mark reaches each in turn, with its own label, and shows it.
        await page.focus(".mark");
        const reached = [];
        for (let i = 0; i < marks.length; ++i) {
            const focused = await page.evaluate(() => {
                const e = document.activeElement;
                const r = e.getBoundingClientRect();
                return { mark: e.classList.contains("mark"), label: e.dataset.label, width: r.width, height: r.height,
                         opacity: getComputedStyle(e).opacity };
            });
            check(focused.mark, `Tab left the marks after ${reached.length}`);
            check(focused.width >= (viewport === Phone ? 44 : 18) && focused.height >= (viewport === Phone ? 44 : 18) &&
                  focused.opacity === "1", `${focused.label} has the focus unseen: ${JSON.stringify(focused)}`);
            reached.push(focused.label);
            await page.keyboard.press("Tab");
        }
        equal(reached, marks.map((m) => m.own), "the marks Tab reached");
        // Space on a mark the keyboard reached goes to its moment, as a click does.
        await page.$eval(".mark.red", (e) => e.click());
        const redMoment = await text(page, "moment-text");
        await page.focus("#moment");
        await page.keyboard.press("End");
        check(await text(page, "moment-text") !== redMoment, "the end is not the red card's moment");
        await page.focus(".mark.red");
        await page.keyboard.press("Tab");
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        await page.keyboard.press("Space");
        equal(await text(page, "moment-text"), redMoment, "the moment after Space on the red card's mark");
        equal(await text(page, "play"), "Continue", "the play button after Space on a mark");
        equal(page.errors, [], "errors");
        await page.close();
    }
});

test("OnAPhoneALongWordIsWrapped", async () => {
    const word = "Unbroken".repeat(12).slice(0, 95);
    const report = readFileSync(sample("04-league-player-tables.txt"), "latin1");
    const line = report.split("\n").find((l) => l.includes("L_Prenduil reads it and cuts it out"));
    check(line !== undefined, "the commentary line");
    const changed = report.replace(line, line.slice(0, 15) + word);
    const file = path.join(tempFolder(), "long.txt");
    writeFileSync(file, changed, "latin1");
    const page = await open(fileUrl(pageOf(file), "end"), Phone);
    const logged = await page.$$eval("#log li", (items, w) => items.some((i) => i.textContent.includes(w)), word);
    check(logged, "the long word in the log");
    equal(await phoneFaults(page), [], "with a 95-letter word");
});

test("OnAWideScreenTheWindowIsDrawnAsTheProgramDrawsIt", async () => {
    const page = await open(fileUrl(pageOf(derby)), Desktop);
    const window = await box(page, ".window");
    const u = window.width / 635;
    check(Math.abs(window.height - 350 * u) < 1, `the window is ${window.width} x ${window.height}`);
    check(await shows(page, ".window > .skin"), "the window's artwork");
    for (const [id, left, top] of [["play", 8, 120], ["home-goals", 105, 140], ["commentary", 104, 248]]) {
        const b = await box(page, "#" + id);
        const at = id === "home-goals" ? await box(page, ".home-goals") : b;
        check(Math.abs(at.left - window.left - left * u) < 1 && Math.abs(at.top - window.top - top * u) < 1,
              `#${id} at ${at.left - window.left}, ${at.top - window.top}`);
    }
});

test("PagesThatShareTheirArtworkShowIt", async () => {
    const folder = path.join(tempFolder(), "round");
    mkdirSync(folder);
    runCorvane(["--html", derby, penalties, "--shared-art", "-o", folder]);
    const page = await open(fileUrl(path.join(folder, "02-cup-tie-penalties.html"), "end"));
    const pictures = await page.$$eval("img.skin", (list) => list.map((img) => ({
        src: img.getAttribute("src"), width: img.naturalWidth, complete: img.complete,
    })));
    equal(pictures.map((p) => p.src), ["corvane-art.svg#main", "corvane-art.svg#stats"], "the pictures");
    for (const picture of pictures)
        check(picture.complete && picture.width > 0, `${picture.src} is not shown: ${JSON.stringify(picture)}`);
    equal(page.errors, [], "errors (a policy that blocks the artwork says so here)");
});
