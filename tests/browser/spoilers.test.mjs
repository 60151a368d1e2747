// Nothing of a result ahead of the replay: the index, a match's page and the round's page
// show no score, scorer, card or mark that play has not reached, until the reader asks with
// "Show results" (or opens the page at #results); then they show, and the address keeps it.
import {
    browserContext, check, equal, fileUrl, open, playFor, pressAndRead, roundOf, runCorvane, sample, test,
    text, until,
} from "./harness.mjs";
import path from "node:path";

const derby = sample("01-derby-decided-in-play.txt");
const penalties = sample("02-cup-tie-penalties.txt");

/// What the summary tells of a report.
function summaryOf(report) {
    return JSON.parse(runCorvane(["--summary", "--json", report]).stdout.trim());
}

/// Every text of a match's result that a page must not show ahead of the replay: the scores
/// of play and of the shoot-out, how it ended, and each scorer's name.
function resultTexts(summary) {
    const texts = [`${summary.home.score}\u2013${summary.away.score}`, summary.final.replace(/[\u2068\u2069]/g, "")];
    if (summary.home.shootout !== null)
        texts.push(`${summary.home.shootout}\u2013${summary.away.shootout}`);
    for (const side of [summary.home, summary.away])
        for (const entry of side.entries)
            if (!entry.includes("->"))
                texts.push(entry.replace(/ \(\d+\)$/, ""));
    return texts;
}

/// The texts of `texts` that the page shows as a reader sees it (its body's innerText, with
/// the isolates taken out).
async function shownOf(page, texts) {
    const shown = (await page.evaluate(() => document.body.innerText)).replace(/[\u2068\u2069]/g, "");
    return texts.filter((t) => shown.includes(t));
}

/// The results button as a screen reader is told it, and the address's fragment.
async function resultsState(page) {
    return page.evaluate(() => {
        const button = document.getElementById("show-results");
        return { role: button.tagName, label: button.textContent, hidden: button.hidden,
                 pressed: button.getAttribute("aria-pressed"), hash: location.hash };
    });
}

/// Presses the results button from the keyboard: Tab brings the focus to it, as a reader's
/// Tab would from the control before it, then Enter.
async function pressResults(page) {
    await page.evaluate(() => {
        const button = document.getElementById("show-results");
        const all = [...document.querySelectorAll("a[href], button, input")].filter((e) => !e.disabled && e.getClientRects().length > 0);
        const before = all[all.indexOf(button) - 1];
        if (before)
            before.focus();
        else
            document.activeElement.blur();
    });
    await page.keyboard.press("Tab");
    equal(await page.evaluate(() => document.activeElement.id), "show-results", "the focus after Tab");
    await page.keyboard.press("Enter");
}

const summaries = () => [summaryOf(derby), summaryOf(penalties)];

test("TheIndexShowsNoResultUntilTheReaderAsks", async () => {
    const folder = roundOf([derby, penalties]);
    const index = path.join(folder, "index.html");
    const [derbySummary, cupSummary] = summaries();
    const secret = [...resultTexts(derbySummary), ...resultTexts(cupSummary)];
    const scores = (page) => page.$$eval("td.score", (cells) => cells.map((td) => td.innerText));

    // The index as written, before any script runs: no result as visible text.
    const bare = await browserContext().newPage();
    await bare.setJavaScriptEnabled(false);
    await bare.goto(fileUrl(index), { waitUntil: "load" });
    equal(await shownOf(bare, secret), [], "results shown by the index as written");
    equal(await scores(bare), ["", "", "", ""], "the score cells as written");
    await bare.close();

    const page = await open(fileUrl(index));
    equal(await shownOf(page, secret), [], "results shown before the reader asks");
    equal(await scores(page), ["", "", "", ""], "the score cells before the reader asks");
    equal(await resultsState(page), { role: "BUTTON", label: "Show results", hidden: false, pressed: "false", hash: "" },
          "the results button");
    await pressResults(page);
    equal(await resultsState(page), { role: "BUTTON", label: "Show results", hidden: false, pressed: "true", hash: "#results" },
          "the results button pressed");
    equal(await scores(page), ["3\u20132", "", "1\u20131", "5\u20134"], "the score cells with the results");
    equal(await shownOf(page, [derbySummary.final, cupSummary.final].map((f) => f.replace(/[\u2068\u2069]/g, ""))),
          ["3\u20132, NGR win", "1\u20131, ASH win 5\u20134 on penalties"], "how each match ended");
    // The links pass the choice on, to the matches and to the round.
    equal(await page.$$eval("main a[href]", (links) => links.map((a) => a.getAttribute("href"))),
          ["play-the-round.html#results", "01-derby-decided-in-play.html#results", "02-cup-tie-penalties.html#results"],
          "the links with the results shown");
    await pressResults(page);
    equal(await resultsState(page), { role: "BUTTON", label: "Show results", hidden: false, pressed: "false", hash: "" },
          "the results button pressed again");
    equal(await scores(page), ["", "", "", ""], "the score cells hidden again");
    equal(await page.$$eval("main a[href]", (links) => links.map((a) => a.getAttribute("href"))),
          ["play-the-round.html", "01-derby-decided-in-play.html", "02-cup-tie-penalties.html"],
          "the links with the results hidden");

    // A link to #results opens with them shown, and a change of the address is followed.
    const linked = await open(fileUrl(index, "results"));
    equal(await scores(linked), ["3\u20132", "", "1\u20131", "5\u20134"], "the score cells at #results");
    equal((await resultsState(linked)).pressed, "true", "the button at #results");
    await linked.evaluate(() => { location.hash = ""; });
    await until(linked, () => document.querySelector("td.score").innerText === "", null, "the results to hide");
    equal(page.errors.concat(linked.errors), [], "errors in the page");
});

/// Every time the replay reaches a new moment: the goals on the board against the goal marks
/// shown, and how many marks show of all, in window.reachedSeen.
async function watchMarks(page) {
    await page.evaluate(() => {
        window.reachedSeen = [];
        document.addEventListener("corvane-reached", () => {
            const goals = Number(document.getElementById("home-goals").textContent) +
                Number(document.getElementById("away-goals").textContent);
            const shown = [...document.querySelectorAll(".mark")].filter((m) => !m.hidden);
            window.reachedSeen.push({
                goals, goalMarks: shown.filter((m) => m.classList.contains("goal")).length,
                marks: shown.length, all: document.querySelectorAll(".mark").length,
                minute: document.getElementById("minute").textContent.trim(),
            });
        });
    });
}

const marksShown = (page) => page.$$eval(".mark", (marks) => marks.filter((m) => !m.hidden).length);

test("AMatchsPageMarksWhatPlayHasReachedAndNoMore", async () => {
    const summary = summaryOf(derby);
    const folder = roundOf([derby, penalties]);
    const file = path.join(folder, "01-derby-decided-in-play.html");
    const page = await open(fileUrl(file));
    const all = await page.$$eval(".mark", (marks) => marks.length);
    check(all > 10, `the derby's marks: ${all}`);
    equal(await marksShown(page), 0, "marks before kick-off");
    equal(await shownOf(page, resultTexts(summary)), [], "results shown before kick-off");
    check(await page.$eval("#final-line", (e) => e.hidden), "the final line before kick-off");

    // Played through: at every moment the goal marks are the goals on the board, and a mark
    // shows only once play has reached it.
    await watchMarks(page);
    await page.evaluate(() => { location.hash = "autoplay"; });
    await playFor(page, 30 * 60 * 1000);
    await until(page, () => !document.getElementById("final-line").hidden, null, "the end", 40000);
    const seen = await page.evaluate(() => window.reachedSeen);
    check(seen.length > 30, `moments reached: ${seen.length}`);
    for (const s of seen)
        check(s.goals === s.goalMarks, `at ${s.minute}': ${s.goals} goals and ${s.goalMarks} goal marks`);
    const firstGoal = seen.find((s) => s.goals > 0);
    check(firstGoal.minute === "11" && firstGoal.marks < all, `the first goal: ${JSON.stringify(firstGoal)}`);
    equal(seen[seen.length - 1].marks, all, "the marks at the end");
    for (let i = 1; i < seen.length; ++i)
        check(seen[i].marks >= seen[i - 1].marks, `marks went at ${seen[i].minute}'`);
    // Back to the start: the marks reached stay.
    await page.click("#again");
    equal(await text(page, "play"), "Kick Off", "after Start Again");
    equal(await marksShown(page), all, "the marks after Start Again");
    equal(page.errors, [], "errors in the page");
});

test("AMatchsPageShowsItsResultsAtTheReadersRequest", async () => {
    const summary = summaryOf(derby);
    const file = path.join(roundOf([derby, penalties]), "01-derby-decided-in-play.html");
    const page = await open(fileUrl(file, "results"));
    const all = await page.$$eval(".mark", (marks) => marks.length);
    equal(await marksShown(page), all, "the marks at #results");
    equal(await text(page, "play"), "Kick Off", "the match at #results, not played");
    equal((await text(page, "final-line")).replace(/[\u2068\u2069]/g, ""), summary.final.replace(/[\u2068\u2069]/g, ""),
          "how the match ended, at #results");
    check(!(await page.$eval("#final-line", (e) => e.hidden)), "the final line at #results");
    check((await page.$eval("#matches", (a) => a.getAttribute("href"))) === "index.html#results", "Matches keeps the results");
    equal((await resultsState(page)).pressed, "true", "the button at #results");
    await pressResults(page);
    equal(await resultsState(page), { role: "BUTTON", label: "Show results", hidden: false, pressed: "false", hash: "" },
          "the results button pressed");
    equal(await marksShown(page), 0, "the marks hidden again before kick-off");
    equal(await shownOf(page, resultTexts(summary)), [], "results shown once hidden again");
    equal(await page.$eval("#matches", (a) => a.getAttribute("href")), "index.html", "Matches without the results");

    // Beside a moment: the moment is followed, and "results" comes and goes beside it in the address.
    const atMinute = await open(fileUrl(file, "min=67&results"));
    equal((await text(atMinute, "minute")).trim(), "67", "the minute at #min=67&results");
    equal(await marksShown(atMinute), all, "the marks at #min=67&results");
    await pressResults(atMinute);
    equal((await resultsState(atMinute)).hash, "#min=67", "the address once the results are hidden");
    const reached = await marksShown(atMinute);
    check(reached > 0 && reached < all, `the marks up to 67': ${reached} of ${all}`);
    equal((await text(atMinute, "minute")).trim(), "67", "the minute, where it stood");
    await pressResults(atMinute);
    equal((await resultsState(atMinute)).hash, "#min=67&results", "the address with the results again");
    equal(page.errors.concat(atMinute.errors), [], "errors in the page");
});

test("TheRoundPageShowsNoResultUntilPlayedOrAsked", async () => {
    const [derbySummary, cupSummary] = summaries();
    const folder = roundOf([derby, penalties]);
    const page = await open(fileUrl(path.join(folder, "play-the-round.html")));
    const finals = [derbySummary.final, cupSummary.final].map((f) => f.replace(/[\u2068\u2069]/g, ""));
    const scores = () => page.$$eval("#rows td.score", (cells) => cells.map((td) => td.innerText));
    equal(await shownOf(page, [...finals, ...resultTexts(derbySummary).slice(2), ...resultTexts(cupSummary).slice(2)]), [],
          "results shown before kick-off");
    equal(await scores(), ["0\u20130", "0\u20130"], "the scores before kick-off");
    await pressResults(page);
    equal((await resultsState(page)).hash, "#results", "the address with the results");
    equal(await shownOf(page, finals), finals, "how each match ended, with the results");
    equal(await scores(), ["0\u20130", "0\u20130"], "the scores on the round's clock, with the results");
    equal(await page.$$eval("a[href]", (links) => links.map((a) => a.getAttribute("href"))),
          ["index.html#results", "01-derby-decided-in-play.html#results", "01-derby-decided-in-play.html#results",
           "02-cup-tie-penalties.html#results", "02-cup-tie-penalties.html#results"], "the links with the results");
    await pressResults(page);
    equal(await shownOf(page, finals), [], "how each match ended, hidden again");
    // Played, the rows tell each goal as it comes: the first goal's scorer once the clock
    // has reached it, and not before.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press("Space");
    const before = await pressAndRead(page, "g", () => document.body.innerText);
    check(before.includes("11' Goal: K_Lindqvist (NGR), 1\u20130") && !before.includes("Q_Sandoval"),
          `the round at its first goal: ${before}`);
    const linked = await open(fileUrl(path.join(folder, "play-the-round.html"), "results"));
    equal(await shownOf(linked, finals), finals, "how each match ended, at #results");
    equal(page.errors.concat(linked.errors), [], "errors in the page");
});
