// A team or file name that closes an isolate and then overrides to right to left keeps it to
// itself: on a match's page, in a round's index and in the web app, the text around the name
// reads in its order, as Chromium draws it.
import {
    check, equal, fileUrl, open, roundOf, runCorvane, sample, tempFolder, test, until,
} from "./harness.mjs";
import { copyFileSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const PDI = "\u2069", RLO = "\u202e";
/// The home side of the player-tables sample, so spelt.
const home = "Apes" + PDI + RLO + "United";

/// The player-tables sample with the home side renamed (its team names have 30 columns), in a
/// file of the given name.
function hostileReport(name) {
    const report = readFileSync(sample("04-league-player-tables.txt"), "utf8");
    const names = home + " ".repeat(31 - Buffer.byteLength(home)) + "Brackenfold Town";
    const changed = report.replace(/Saint Aldric Harbourside Union Brackenfold Town/, names);
    check(changed !== report, "the team names' line");
    const file = path.join(tempFolder(), name);
    writeFileSync(file, changed);
    return file;
}

/// What the bidirectional algorithm's explicit rules make of a text's formatting characters:
/// how many embeddings and isolates are open at its end, and how many closers it ignored.
function nesting(text) {
    const stack = [];
    let ignored = 0;
    for (const c of text) {
        if (/[\u202a\u202b\u202d\u202e]/.test(c)) {
            stack.push(false);
        } else if (/[\u2066-\u2068]/.test(c)) {
            stack.push(true);
        } else if (c === "\u202c") {
            if (stack.length === 0 || stack[stack.length - 1])
                ++ignored;
            else
                stack.pop();
        } else if (c === PDI) {
            if (!stack.includes(true)) {
                ++ignored;
                continue;
            }
            while (!stack[stack.length - 1])
                stack.pop();
            stack.pop();
        }
    }
    return { open: stack.length, ignored };
}
function expectBalanced(text, what) {
    equal(nesting(text), { open: 0, ignored: 0 }, `${what}: ${JSON.stringify(text)}`);
}

/// Whether the characters of `part`, the last of it in the element's text, are drawn each
/// right of the one before and right of everything before them on their line; "" when they
/// are, else what is out of order.
async function inOrder(page, selector, part) {
    return page.$eval(selector, (element, part) => {
        const chars = [];
        const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
        for (let n = walker.nextNode(); n; n = walker.nextNode())
            for (let i = 0; i < n.length; ++i)
                chars.push({ node: n, i, c: n.data[i] });
        const text = chars.map((c) => c.c).join("");
        const at = text.lastIndexOf(part);
        if (at < 0)
            return `no ${JSON.stringify(part)} in ${JSON.stringify(text)}`;
        const drawn = (k) => /\S/.test(chars[k].c) && !/[\u202a-\u202e\u2066-\u2069]/.test(chars[k].c);
        const rect = (k) => {
            const range = document.createRange();
            range.setStart(chars[k].node, chars[k].i);
            range.setEnd(chars[k].node, chars[k].i + 1);
            return range.getBoundingClientRect();
        };
        const first = [...part].findIndex((c) => /\S/.test(c));
        const line = rect(at + first).top;
        let before = -Infinity;
        for (let k = 0; k < at; ++k)
            if (drawn(k) && Math.abs(rect(k).top - line) < 2)
                before = Math.max(before, rect(k).left);
        for (let k = at; k < at + part.length; ++k) {
            if (!drawn(k))
                continue;
            const left = rect(k).left;
            if (left < before)
                return `${JSON.stringify(part)} is out of order in ${JSON.stringify(text)}`;
            before = left;
        }
        return "";
    }, part);
}

test("ANameClosingAnIsolateThenOverridingReadsInItsOrderOnThePageAndTheIndex", async () => {
    const folder = roundOf([hostileReport("apes.txt")]);

    const index = await open(fileUrl(path.join(folder, "index.html")));
    equal(await inOrder(index, "tbody a", " v Brackenfold Town"), "", "the index's row");
    equal(await inOrder(index, "tbody .final", " win"), "", "the index's final line");
    expectBalanced(await index.$eval("tbody .final", (e) => e.textContent), "the index's final line");

    const page = await open(fileUrl(path.join(folder, "apes.html"), "end"));
    const title = await page.title();
    expectBalanced(title, "the title");
    check(title.endsWith(" v \u2068Brackenfold Town\u2069"), `the title: ${JSON.stringify(title)}`);
    equal(await inOrder(page, "#final-line", " win"), "", "the page's final line");
    for (const id of ["home-name", "final-line"])
        expectBalanced(await page.$eval("#" + id, (e) => e.textContent), id);
});

/// The app written into a new folder, opened at a match's end, its engine ready.
async function openApp() {
    const folder = path.join(tempFolder(), "app");
    runCorvane(["--web-app", folder]);
    const page = await open(fileUrl(path.join(folder, "index.html"), "end"));
    await until(page, () => document.body.dataset.ready === "true", undefined, "the engine to start");
    return page;
}
async function pick(page, files) {
    const before = await page.evaluate(() => Number(document.body.dataset.replayed || 0));
    await (await page.$("#reports")).uploadFile(...files);
    await until(page, (n) => Number(document.body.dataset.replayed || 0) > n, before, "the reports to be replayed");
}
const textOf = (page, id) => page.$eval("#" + id, (e) => e.textContent);

test("ANameClosingAnIsolateThenOverridingReadsInItsOrderInTheWebApp", async () => {
    const page = await openApp();
    // A file name spelt to pass for another: the status line keeps it to itself.
    const spoof = hostileReport("match" + RLO + "txt.exe");
    await pick(page, [spoof]);
    expectBalanced(await textOf(page, "status"), "the status line");
    equal(await inOrder(page, "#status", "."), "", "the status line's full stop");
    equal(await inOrder(page, "#final-line", " win"), "", "the final line");

    // A round: the list's row and final line.
    const derby = path.join(tempFolder(), "derby.txt");
    copyFileSync(sample("01-derby-decided-in-play.txt"), derby);
    await pick(page, [hostileReport("apes.txt"), derby]);
    const row = "#round-rows tr:first-child";
    equal(await inOrder(page, `${row} button`, " v Brackenfold Town"), "", "the list's row");
    equal(await inOrder(page, `${row} .final`, " win"), "", "the list's final line");

    // An error names the file: what follows the name reads in its order.
    const broken = path.join(tempFolder(), "cut" + PDI + RLO + "short.txt");
    writeFileSync(broken, "");
    await pick(page, [broken]);
    const error = await textOf(page, "app-error");
    expectBalanced(error, "the error");
    check(error.includes("short.txt"), `the error names the file: ${JSON.stringify(error)}`);
    equal(await inOrder(page, "#app-error", ": List index out of bounds"), "", "the error's first line");
    equal(await inOrder(page, "#app-error", " is empty."), "", "the error's explanation");
    expectBalanced(await textOf(page, "status"), "the status line");
    equal(await inOrder(page, "#status", "."), "", "the status line's full stop");

    // A phrase dictionary's name comes from the browser alone.
    const dictionary = path.join(tempFolder(), "my" + PDI + RLO + "own.stat");
    copyFileSync(sample("userdict.stat"), dictionary);
    await pick(page, [dictionary]);
    const status = await textOf(page, "status");
    check(status.includes("own.stat"), `the status names the dictionary: ${JSON.stringify(status)}`);
    expectBalanced(status, "the status line");
    equal(await inOrder(page, "#status", "."), "", "the status line's full stop");
});

test("EachDirectionalControlAloneAndInPairsInAFileNameStaysInTheWebAppsStatusLine", async () => {
    const page = await openApp();
    const controls = ["\u202a", "\u202b", "\u202c", "\u202d", RLO, "\u2066", "\u2067", "\u2068", PDI];
    const names = [];
    for (const a of controls) {
        names.push(`a${a}b.stat`);
        for (const b of controls)
            names.push(`a${a}b${b}c.stat`);
    }
    const folder = tempFolder();
    for (const [i, name] of names.entries()) {
        // A phrase dictionary picked alone: the status line names it at once.
        const file = path.join(folder, `[${i}] ${name}`);
        copyFileSync(sample("userdict.stat"), file);
        await (await page.$("#reports")).uploadFile(file);
        await until(page, (n) => document.getElementById("status").textContent.includes(n),
                    `[${i}]`, `the status to name ${JSON.stringify(name)}`);
        const status = await textOf(page, "status");
        expectBalanced(status, `the status line for ${JSON.stringify(name)}`);
        equal(await inOrder(page, "#status", " will be used."), "", `the status line for ${JSON.stringify(name)}`);
    }
});
