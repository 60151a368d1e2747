// The commentary aloud on the pages, in Chromium: a stand-in for the browser's speech synthesis,
// put in before the page's scripts run, notes what it is asked to say and ends an utterance only
// when the case says so. The match's page, the round's page and the web app say the words the
// program recorded, in order; at Normal the player waits for each utterance's end.
import {
    check, equal, fileUrl, holdTime, open, pageOf, playFor, roundOf, runCorvane, sample, test, text, until,
} from "./harness.mjs";
import { openApp, pick } from "./webapp.test.mjs";
import path from "node:path";

const derby = sample("01-derby-decided-in-play.txt");
const penalties = sample("02-cup-tie-penalties.txt");

/// Runs in the page before its scripts: a speech synthesis that says nothing (or none at all,
/// with `mode` "none"); with `mode` "on", Listen was left on in an earlier visit.
function speechStandIn(mode) {
    if (mode === "none") {
        Object.defineProperty(window, "speechSynthesis", { value: undefined, configurable: true });
        Object.defineProperty(window, "SpeechSynthesisUtterance", { value: undefined, configurable: true });
        return;
    }
    if (mode === "on")
        window.localStorage.setItem("corvane.listen", "on");
    const said = [];
    let current = null;
    class Utterance extends EventTarget {
        constructor(text) {
            super();
            this.text = text;
        }
    }
    const synth = {
        speak(utterance) {
            said.push(utterance.text);
            current = utterance;
        },
        cancel() {
            const cut = current;
            current = null;
            if (cut) /* as a browser does: the utterance cut off ends in an error */
                cut.dispatchEvent(new Event("error"));
        },
    };
    Object.defineProperty(window, "speechSynthesis", { value: synth, configurable: true });
    Object.defineProperty(window, "SpeechSynthesisUtterance", { value: Utterance, configurable: true });
    window.speech = {
        said,
        get busy() {
            return current !== null;
        },
        finish() {
            const done = current;
            current = null;
            if (done)
                done.dispatchEvent(new Event("end"));
            return done !== null;
        },
    };
}

/// What the program says of a report (`corvane --radio REPORT --text`): [{text, highlight}].
function script(report) {
    const out = runCorvane(["--radio", report, "--text"]).stdout;
    return out.split("\n").filter((l) => l !== "").map((line) => {
        const [, mark, ...words] = line.split("\t");
        return { text: words.join("\t"), highlight: mark === "*" };
    });
}

const said = (page) => page.evaluate(() => window.speech.said.slice());
const busy = (page) => page.evaluate(() => window.speech.busy);
const finish = (page) => page.evaluate(() => window.speech.finish());
const pressed = (page) => page.$eval("#listen", (b) => b.getAttribute("aria-pressed"));

/// Plays on at Normal, each utterance ended a second after it began, until `count` are said;
/// checks on the way that while one is being said the page shows no new line.
async function listenTo(page, count) {
    for (let guard = 0; guard < 4 * count && (await said(page)).length < count; ++guard) {
        await playFor(page, 1000);
        if (await busy(page)) {
            const line = await text(page, "commentary");
            const before = (await said(page)).length;
            await playFor(page, 4000);
            equal(await text(page, "commentary"), line, "the commentary while the voice speaks");
            equal((await said(page)).length, before, "utterances while one is being said");
            await finish(page);
        }
    }
}

test("TheMatchPageSaysTheRecordedWordsAndWaitsForEachAtNormal", async () => {
    const page = await open(fileUrl(pageOf(derby)), undefined, speechStandIn, "off");
    equal(await pressed(page), "false", "Listen at first");
    await page.click("#listen");
    equal(await pressed(page), "true", "Listen pressed");
    // The key A is Listen too.
    await page.keyboard.press("a");
    equal(await pressed(page), "false", "after A");
    await page.keyboard.press("a");
    equal(await pressed(page), "true", "after A again");
    await page.click("#play");
    const expected = script(derby).slice(0, 14).map((u) => u.text);
    await listenTo(page, expected.length);
    equal((await said(page)).slice(0, expected.length), expected, "what was said, in order");
    // Pause: the utterance being said is finished, and nothing more is said.
    await playFor(page, 1000);
    check(await busy(page), "an utterance is being said");
    await page.click("#play");
    const before = (await said(page)).length;
    await finish(page);
    await playFor(page, 10000);
    equal((await said(page)).length, before, "utterances after the pause");
    // The live region still tells a screen reader each line.
    check((await page.$$eval("#log-lines li", (l) => l.length)) > 5, "the commentary so far");
    equal(page.errors, [], "errors in the page");
});

test("AtVeryFastThePageSaysOnlyTheHighlightsAndDoesNotWait", async () => {
    // Listen left on in an earlier visit, remembered.
    const page = await open(fileUrl(pageOf(derby)), undefined, speechStandIn, "on");
    equal(await pressed(page), "true", "Listen remembered");
    await page.evaluate(() => {
        const speed = document.getElementById("speed");
        speed.value = speed.max;
        speed.dispatchEvent(new Event("input"));
        location.hash = "autoplay";
    });
    // The voice never ends an utterance, and the match plays to its end all the same.
    await playFor(page, 10 * 60 * 1000);
    await until(page, () => !document.getElementById("final-line").hidden, undefined, "the end of the match");
    const highlights = script(derby).filter((u) => u.highlight).map((u) => u.text);
    check(highlights.length > 3, "highlights in the script");
    equal(await said(page), highlights.slice(0, 1), "said while the first highlight lasts");
    // Each highlight waited its turn; none was dropped.
    while (await finish(page))
        ;
    equal(await said(page), highlights, "the highlights, in order");
    equal(page.errors, [], "errors in the page");
});

test("WithoutSpeechSynthesisListenIsDisabledAndThePagePlays", async () => {
    const page = await open(fileUrl(pageOf(derby)), undefined, speechStandIn, "none");
    const listen = await page.$eval("#listen", (b) => ({ disabled: b.disabled, title: b.title }));
    check(listen.disabled, "Listen disabled");
    check(listen.title.includes("no speech synthesis"), `its title: ${listen.title}`);
    await page.click("#play");
    await playFor(page, 20000);
    check((await page.$$eval("#log-lines li", (l) => l.length)) > 10, "the match plays");
    equal(page.errors, [], "errors in the page");
});

test("TheRoundPageSaysEachGoalAsARadioConferenceDoes", async () => {
    const file = path.join(roundOf([derby, penalties]), "play-the-round.html");
    const page = await open(fileUrl(file), undefined, speechStandIn, "off");
    await page.click("#listen");
    equal(await pressed(page), "true", "Listen pressed");
    const goals = await page.evaluate(() => JSON.parse(document.getElementById("round-data").textContent)
        .frames.flatMap((f) => (f.say || []).map((s) => s.h)));
    check(goals.length >= 4, `the goals recorded: ${goals.length}`);
    equal(goals[0], "Goal at NGR! NGR 1, SGA 0.", "the first goal's words");
    await page.click("#play");
    await page.keyboard.press("g");
    await playFor(page, 500);
    equal(await said(page), goals.slice(0, 1), "the first goal said");
    // The next goals wait their turn, the round playing on meanwhile: it never waits.
    await page.keyboard.press("g");
    await page.keyboard.press("g");
    await playFor(page, 500);
    equal(await said(page), goals.slice(0, 1), "still the first");
    await finish(page);
    await finish(page);
    equal(await said(page), goals.slice(0, 3), "the next two, in turn");
    equal(page.errors, [], "errors in the page");
});

test("TheWebAppSaysTheReplayedMatchAndWaitsAtNormal", async () => {
    const page = await openApp("", undefined, speechStandIn, "on");
    await pick(page, [derby]);
    equal(await pressed(page), "true", "Listen remembered in the app");
    await page.click("#play");
    const expected = script(derby).slice(0, 6).map((u) => u.text);
    await listenTo(page, expected.length);
    equal((await said(page)).slice(0, expected.length), expected, "what was said, in order");
    equal(page.errors, [], "errors in the page");
});

test("TheWebAppsRoundSaysItsGoalsAndFallsSilentWhenAnotherRoundTakesItsPlace", async () => {
    const page = await openApp("", undefined, speechStandIn, "on");
    const listen = () => page.$eval("#live-listen", (b) => b.getAttribute("aria-pressed"));
    await pick(page, [derby, penalties]);
    await until(page, () => document.body.dataset.view === "live", null, "the round at once");
    equal(await listen(), "true", "Listen remembered in the round");
    // The clock held, so that the skip, not the clock, reaches the first goal.
    const letTimeRun = await holdTime(page);
    await page.keyboard.press("Space");
    await page.keyboard.press("g");
    equal(await said(page), ["Goal at NGR! NGR 1, SGA 0."], "the round's first goal said");
    check(await busy(page), "the goal is being said");
    await letTimeRun();
    // Another round in its place: the round before falls silent at once, and the new one's
    // Listen is pressed once by a click.
    await pick(page, [penalties, derby]);
    await until(page, () => document.getElementById("live-play").textContent === "Kick Off", null, "the new round");
    equal(await busy(page), false, "the round before still speaking");
    const saidBefore = (await said(page)).length;
    await page.click("#live-listen");
    equal(await listen(), "false", "Listen off after one click");
    await page.click("#live-listen");
    equal(await listen(), "true", "Listen on again after another");
    await playFor(page, 2000);
    equal((await said(page)).length, saidBefore, "nothing said before the new round kicks off");
    equal(page.errors, [], "errors in the page");
});
