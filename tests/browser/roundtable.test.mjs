// The round page's live league table, in Chromium: beside the rows on a desktop and below them
// on a phone, its lines at chosen moments of the replay (the order changing after a goal), a
// table file that cannot be read told in its place, and the page without a table as before.
import {
    Desktop, Phone, box, check, equal, fileUrl, open, pressAndRead, runCorvane, sample, seriousViolations,
    tempFolder, test, text, until,
} from "./harness.mjs";
import { copyFileSync, mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";

// The table before the round, as the league tool writes it: the derby (NGR v SGA) and the cup
// tie (ASH v MBU) are this round's; Oldfield do not play.
const TableBefore =
    "Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n" +
    "-----------------------------------------------------------------\n" +
    "1    MBU                     3    2   0   1     5    3    2     6\n" +
    "2    SGA                     3    1   2   0     4    3    1     5\n" +
    "3    NGR                     3    1   1   1     3    3    0     4\n" +
    "4    ASH                     3    1   1   1     2    2    0     4\n" +
    "5    Oldfield                3    0   0   3     1    4   -3     0\n";

/// The round's reports in a folder of their own with `table` as its table.txt (none for
/// null), and the pages written from them; the pages' folder.
function roundWithTable(table, status = 0) {
    const reports = path.join(tempFolder(), "round");
    mkdirSync(reports);
    const files = ["01-derby-decided-in-play.txt", "02-cup-tie-penalties.txt"].map((name) => {
        copyFileSync(sample(name), path.join(reports, name));
        return path.join(reports, name);
    });
    if (table !== null) {
        writeFileSync(path.join(reports, "table.txt"), table);
        files.push(path.join(reports, "table.txt")); // as round/*.txt gives it
    }
    const pages = path.join(tempFolder(), "pages");
    const run = runCorvane(["--html", ...files, "-o", pages], status);
    return { pages, err: run.stderr };
}

/// The league table as the reader sees it: a line a team, its cells joined by "|" (the move
/// as its mark shows it), and whether the team is shown as playing (in bold).
function tableAsShown() {
    return [...document.querySelectorAll("#table-rows tr")].map((tr) => {
        const cells = [...tr.cells].map((td) => {
            const mark = td.querySelector("[aria-hidden=true]");
            return mark ? mark.textContent : td.textContent;
        });
        const bold = Number(getComputedStyle(tr.querySelector("td.team")).fontWeight) >= 600;
        return cells.join("|") + (bold ? " (playing)" : "");
    });
}

test("TheRoundPagesTableMovesAsTheGoalsGoIn", async () => {
    const { pages } = roundWithTable(TableBefore);
    const page = await open(fileUrl(path.join(pages, "play-the-round.html")));
    await page.evaluate(`window.tableAsShown = ${tableAsShown}`);
    const rows = await page.$$eval("#rows tr", (list) => list.map((tr) => tr.cells[0].textContent));
    equal(rows, ["NGR", "ASH"], "the table file is no match of the round");
    equal(await page.evaluate(tableAsShown), [
        "1||MBU|3|+2|6|", "2||SGA|3|+1|5|", "3||NGR|3|0|4|", "4||ASH|3|0|4|", "5||Oldfield|3|-3|0|",
    ], "the table before kick-off");
    // The table beside the rows, wholly on the screen.
    const matches = await box(page, "#rows"), table = await box(page, "#standings");
    check(table.left >= matches.right && table.top < matches.bottom,
          `the table is not beside the rows: ${JSON.stringify({ matches, table })}`);
    check(table.right <= Desktop.width, `the table runs off the page: ${JSON.stringify(table)}`);

    // Kick Off: every team of the round playing, level.
    const kickedOff = await pressAndRead(page, "Space", tableAsShown);
    equal(kickedOff, [
        "1||MBU|4|+2|7|0\u20130 (playing)", "2||SGA|4|+1|6|0\u20130 (playing)",
        "3||NGR|4|0|5|0\u20130 (playing)", "4||ASH|4|0|5|0\u20130 (playing)", "5||Oldfield|3|-3|0|",
    ], "the table at kick-off");
    // Each goal of the round moves the table, each team's score from its own side.
    const goals = [
        ["11'", [
            "1||MBU|4|+2|7|0\u20130 (playing)", "2|\u25B2|NGR|4|+1|7|1\u20130 (playing)",
            "3|\u25BC|SGA|4|0|5|0\u20131 (playing)", "4||ASH|4|0|5|0\u20130 (playing)", "5||Oldfield|3|-3|0|",
        ]],
        ["27'", [
            "1|\u25B2|NGR|4|+1|7|1\u20130 (playing)", "2|\u25B2|ASH|4|+1|7|1\u20130 (playing)",
            "3|\u25BC|MBU|4|+1|6|0\u20131 (playing)", "4|\u25BC|SGA|4|0|5|0\u20131 (playing)",
            "5||Oldfield|3|-3|0|",
        ]],
    ];
    for (const [minute, expected] of goals) {
        const shown = await pressAndRead(page, "g", () => ({
            clock: document.getElementById("clock").textContent,
            table: window.tableAsShown(),
        }));
        equal(shown.clock, minute, "the clock after the skip");
        equal(shown.table, expected, `the table at ${minute}`);
    }
    equal(page.errors, [], "errors in the page");
    equal(page.outside, [], "requests beyond the page");
});

test("TheRoundPagesTableEndsWithTheRoundAndSitsBelowTheRowsOnAPhone", async () => {
    const { pages } = roundWithTable(TableBefore);
    const page = await open(fileUrl(path.join(pages, "play-the-round.html")), Phone);
    const matches = await box(page, "#rows"), table = await box(page, "#standings");
    check(table.top >= matches.bottom, `the table is not below the rows: ${JSON.stringify({ matches, table })}`);
    check(table.left >= 0 && table.right <= Phone.width, `the table runs off the screen: ${JSON.stringify(table)}`);
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Space");
    await until(page, () => document.getElementById("clock").textContent === "HT", null, "half time", 60000);
    await page.keyboard.press("Space");
    await until(page, () => document.getElementById("clock").textContent === "FT", null, "the end", 60000);
    // The derby won 3-2, the cup tie a draw in play (its shoot-out counts not); nobody playing.
    equal(await page.evaluate(tableAsShown), [
        "1||MBU|4|+2|7|1\u20131", "2|\u25B2|NGR|4|+1|7|3\u20132", "3|\u25BC|SGA|4|0|5|2\u20133",
        "4||ASH|4|0|5|1\u20131", "5||Oldfield|3|-3|0|",
    ], "the table at the end");
    equal(page.errors, [], "errors in the page");
});

test("ARoundPagesTableThatCannotBeReadIsToldAndTheRoundPlays", async () => {
    const bad = TableBefore + "6    Westfield               3    0   x   3     1    4   -3     0\n";
    const { pages, err } = roundWithTable(bad, 1);
    check(err.includes("table.txt, line 8: "), `the program's error: ${err}`);
    const page = await open(fileUrl(path.join(pages, "play-the-round.html")));
    check(!(await page.$("#standings")), "a table shown");
    const note = await text(page, "table-note");
    check(note.startsWith("The league table cannot be shown: table.txt, line 8: "), `the note: ${note}`);
    check(!note.includes("/"), `the note names a folder: ${note}`);
    await page.keyboard.press("Space");
    const skipped = await pressAndRead(page, "g", () => ({
        clock: document.getElementById("clock").textContent,
        score: document.querySelectorAll("#rows tr")[0].cells[1].textContent,
    }));
    equal(skipped, { clock: "11'", score: "1\u20130" }, "the round after the first goal");
    equal(page.errors, [], "errors in the page");
});

test("ARoundPageWithoutATableIsAsItWas", async () => {
    const { pages } = roundWithTable(null);
    const page = await open(fileUrl(path.join(pages, "play-the-round.html")));
    const layout = await page.evaluate(() => ({
        table: document.querySelectorAll("#standings, #table-note, .tables, .standings").length,
        matches: document.getElementById("rows").closest("table").parentElement.tagName,
        wide: document.querySelector("main").classList.contains("with-table"),
    }));
    equal(layout, { table: 0, matches: "MAIN", wide: false }, "the page without a table");
    equal(page.errors, [], "errors in the page");
});

test("ARoundPageWithATableHasNoSeriousAccessibilityViolation", async ({ axe }) => {
    const { pages } = roundWithTable(TableBefore);
    for (const viewport of [Desktop, Phone]) {
        const page = await open(fileUrl(path.join(pages, "play-the-round.html")), viewport);
        await pressAndRead(page, "Space", () => null);
        await pressAndRead(page, "g", () => null); // a team up, a team down, teams playing
        equal(await seriousViolations(page, axe), [], `the round page at ${viewport.width} px`);
        await page.close();
    }
    const { pages: unread } = roundWithTable(TableBefore + "garbage\n", 1);
    const page = await open(fileUrl(path.join(unread, "play-the-round.html")));
    equal(await seriousViolations(page, axe), [], "the round page with its table's note");
});

test("ARoundPagesTableShowsItsNamesAsText", async () => {
    const markup = "<img src=x onerror=alert(1)>";
    const { pages } = roundWithTable(TableBefore.replace("Oldfield    ", markup));
    const page = await open(fileUrl(path.join(pages, "play-the-round.html")));
    const shown = await page.evaluate(() => ({
        last: document.querySelector("#table-rows tr:last-child td.team").textContent,
        isolated: document.querySelector("#table-rows tr:last-child td.team > bdi") !== null,
        images: document.querySelectorAll("main img").length,
    }));
    equal(shown, { last: markup, isolated: true, images: 0 }, "the name as the table file has it");
    equal(page.errors, [], "errors in the page");
});
