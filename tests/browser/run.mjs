// Runs one browser test case: node run.mjs CASE (the cases are in *.test.mjs beside it).
// $CORVANE_EXE names the program, $CORVANE_SAMPLES the samples; Chromium comes from
// $CORVANE_CHROMIUM or the path. Under ctest the case connects to the run's one Chromium
// ($CORVANE_SHARED_BROWSER, started by shared.mjs); run by hand, it starts one of its own. Without Chromium the case is skipped (status 77); without
// the npm modules, while Chromium is there, it fails and says how to install them.
import * as harness from "./harness.mjs";
import { readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import path from "node:path";

const here = path.dirname(fileURLToPath(import.meta.url));
const name = process.argv[2];

async function main() {
    const chromium = harness.findChromium();
    if (!chromium) {
        console.log("Chromium not found (Debian's package chromium, or $CORVANE_CHROMIUM): " +
                    "the browser tests are skipped");
        return harness.Skipped;
    }
    let puppeteer;
    const require = createRequire(import.meta.url);
    try {
        puppeteer = (await import("puppeteer-core")).default;
        require.resolve("axe-core"); // loaded only by the cases that use it
    } catch (error) {
        console.error(`tests/browser: the npm modules are missing (${error.code || error.message}): ` +
                      "run tools/ensure-deps.sh, or npm ci in tests/browser");
        return 1;
    }
    for (const file of readdirSync(here).filter((f) => f.endsWith(".test.mjs")).sort())
        await import(path.join(here, file));
    const fn = harness.cases.get(name);
    if (!fn) {
        console.error(`tests/browser: no case ${name}`);
        return 1;
    }
    await harness.launch(puppeteer, chromium);
    try {
        await fn({
            get axe() {
                return require("axe-core");
            },
        });
        console.log(`${name}: passed`);
        return 0;
    } catch (error) {
        console.error(`${name}: ${error instanceof harness.Failure ? error.message : error.stack}`);
        return 1;
    } finally {
        await harness.closeBrowser();
        harness.removeTempFolders();
    }
}

process.exitCode = await main();
