// What the players of a match's page and of the round's page share, in Chromium: a reader who
// asks for less motion sees each flash in one colour on both pages; any other sees it change.
import { check, equal, fileUrl, open, pageOf, playFor, roundOf, sample, test, until } from "./harness.mjs";
import path from "node:path";

const derby = sample("01-derby-decided-in-play.txt");
const penalties = sample("02-cup-tie-penalties.txt");

/// Opens `url` as a reader who asks for less motion (`calm`) or not: the wish is read as the
/// page starts, so the page is loaded again once the browser has it.
async function openAs(url, calm) {
    const page = await open(url);
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: calm ? "reduce" : "no-preference" }]);
    await page.reload({ waitUntil: "load" });
    return page;
}

/// Writes down every colour `selector`'s element takes (its `property`), in order.
async function watchColours(page, selector, property) {
    await page.evaluate((selector, property) => {
        const element = document.querySelector(selector);
        window.colours = [];
        new MutationObserver(() => {
            const colour = element.style[property];
            if (window.colours[window.colours.length - 1] !== colour)
                window.colours.push(colour);
        }).observe(element, { attributes: true, attributeFilter: ["style"] });
    }, selector, property);
}

/// The first flash among the colours written down: those taken from the first one that is not
/// `rest` up to the next `rest`.
async function firstFlash(page, rest) {
    const colours = await page.evaluate(() => window.colours);
    const from = colours.findIndex((c) => c !== rest);
    check(from >= 0, `no flash: ${JSON.stringify(colours)}`);
    const to = colours.indexOf(rest, from);
    check(to > from, `the flash never ended: ${JSON.stringify(colours)}`);
    return colours.slice(from, to);
}

/// How each page shows its first goal's flash.
const pages = {
    // The match's page, from a minute before the derby's first goal.
    async match(calm) {
        const page = await openAs(fileUrl(pageOf(derby), "min=10"), calm);
        const rest = await page.$eval("#commentary", (c) => c.style.color);
        await watchColours(page, "#commentary", "color");
        await page.keyboard.press("Space");
        await playFor(page, 20000);
        return { page, flash: await firstFlash(page, rest) };
    },
    // The round's page, skipped to the first goal of any match: the derby's.
    async round(calm) {
        const page = await openAs(fileUrl(path.join(roundOf([derby, penalties]), "play-the-round.html")), calm);
        await watchColours(page, "#rows tr", "backgroundColor");
        await page.keyboard.press("Space");
        await page.keyboard.press("g");
        await playFor(page, 3000);
        await until(page, () => !document.querySelector("#rows tr").classList.contains("flash"), null, "the flash's end");
        return { page, flash: await firstFlash(page, "") };
    },
};

test("AskingForLessMotionCalmsTheFlashesOnTheMatchAndTheRoundPage", async () => {
    for (const [name, show] of Object.entries(pages)) {
        const lively = await show(false);
        check(new Set(lively.flash).size > 1, `${name}: the flash keeps one colour: ${JSON.stringify(lively.flash)}`);
        const calm = await show(true);
        equal(calm.flash, [lively.flash[0]], `${name}: the flash for less motion`);
        for (const { page } of [lively, calm])
            equal(page.errors, [], `${name}: errors in the page`);
    }
});
