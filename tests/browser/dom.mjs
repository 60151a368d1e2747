// The pages as the browser leaves them once a span of virtual time has passed, as
// `chromium --headless --virtual-time-budget=MS --dump-dom URL` prints a page, but in the run's
// one Chromium (shared.mjs) where there is one, and several pages at once:
//   node dom.mjs MS URL...
// prints a JSON array of the pages' markup, in the order of the URLs.
import * as harness from "./harness.mjs";

const [budget, ...urls] = process.argv.slice(2);

/// One page: loaded, then given `budget` ms of virtual time to play in, then read.
async function dom(context, url) {
    const page = await context.newPage();
    await page.goto(url, { waitUntil: "load" });
    await harness.playFor(page, Number(budget));
    const html = await page.evaluate(() => document.documentElement.outerHTML);
    await page.close();
    return html;
}

async function main() {
    const chromium = harness.findChromium();
    if (!chromium) {
        console.error("Chromium not found");
        return 1;
    }
    const puppeteer = (await import("puppeteer-core")).default;
    await harness.launch(puppeteer, chromium);
    try {
        const pages = await Promise.all(urls.map((url) => dom(harness.browserContext(), url)));
        process.stdout.write(JSON.stringify(pages) + "\n");
        return 0;
    } finally {
        await harness.closeBrowser();
        harness.removeTempFolders();
    }
}

try {
    process.exitCode = await main();
} catch (error) {
    console.error(error.stack || String(error));
    process.exitCode = 1;
}
