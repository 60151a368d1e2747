// One Chromium for every browser test of a run: node shared.mjs start|stop STATE-FILE.
// ctest runs "start" before the first browser case and "stop" after the last (a fixture);
// start writes the browser's address, its process and its profile into STATE-FILE, and each
// case connects to it (harness.mjs) and plays in a browser context of its own, so that no
// case pays for starting Chromium. Without Chromium, start writes nothing and the cases skip.
import { findChromium } from "./harness.mjs";
import { spawn } from "node:child_process";
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

const [command, stateFile] = process.argv.slice(2);

/// The browser's flags: puppeteer's own for a headless browser it would launch, and ours.
async function chromiumArgs(profile) {
    let args = ["--headless=new", "--hide-scrollbars", "--mute-audio", "about:blank"];
    try {
        const puppeteer = (await import("puppeteer-core")).default;
        args = puppeteer.defaultArgs({ headless: true, userDataDir: profile });
    } catch {
        /* the cases say that the modules are missing */
    }
    // The page to open comes last.
    const flags = args.filter((a) => a.startsWith("--") && !a.startsWith("--user-data-dir"));
    return [...flags, "--user-data-dir=" + profile, "--remote-debugging-port=0", "--no-sandbox",
            "--disable-gpu", "--disable-quic", "--disable-component-update", "about:blank"];
}

function readState() {
    try {
        return JSON.parse(readFileSync(stateFile, "utf8"));
    } catch {
        return null;
    }
}

/// Whether the process still runs (a zombie, not yet reaped by whoever inherited it, does not).
function alive(pid) {
    try {
        const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
        return stat.slice(stat.lastIndexOf(")") + 2)[0] !== "Z";
    } catch {
        return false;
    }
}

/// Ends the browser a state file names (one left by an interrupted run too) and removes its
/// profile and the file.
async function stop() {
    const state = readState();
    if (state) {
        // Only our own browser: the process must still run with the profile we gave it.
        let ours = false;
        try {
            ours = readFileSync(`/proc/${state.pid}/cmdline`, "utf8").includes(state.profile);
        } catch {
            /* gone */
        }
        if (ours) {
            // The browser and its helpers are a process group of their own, and nothing of
            // them is kept: killed at once, rather than the seconds a browser takes to close.
            try {
                process.kill(-state.pid, "SIGKILL");
            } catch {
                process.kill(state.pid, "SIGKILL");
            }
            for (let i = 0; i < 100 && alive(state.pid); ++i)
                await new Promise((r) => setTimeout(r, 50));
        }
        rmSync(state.profile, { recursive: true, force: true });
    }
    rmSync(stateFile, { force: true });
}

async function start() {
    await stop();
    const chromium = findChromium();
    if (!chromium) {
        console.log("Chromium not found: the browser tests are skipped");
        return 0;
    }
    const profile = mkdtempSync(path.join(tmpdir(), "corvane-chromium-"));
    // Its output goes to a file, so that ctest, which waits for this test's output to end, does
    // not wait for the browser.
    const log = openSync(path.join(profile, "chromium.log"), "w");
    const child = spawn(chromium, await chromiumArgs(profile), { detached: true, stdio: ["ignore", log, log] });
    closeSync(log);
    child.unref();
    let exited = null;
    child.on("exit", (code, signal) => (exited = signal || code));
    // The browser writes its port and path once it takes connections.
    const portFile = path.join(profile, "DevToolsActivePort");
    for (let waited = 0; waited < 120000; waited += 50) {
        if (exited !== null)
            break;
        if (existsSync(portFile)) {
            const [port, address] = readFileSync(portFile, "utf8").split("\n");
            if (port && address) {
                const endpoint = `ws://127.0.0.1:${port}${address}`;
                writeFileSync(stateFile, JSON.stringify({ pid: child.pid, profile, endpoint }) + "\n");
                console.log(`Chromium ${child.pid} at ${endpoint}`);
                return 0;
            }
        }
        await new Promise((r) => setTimeout(r, 50));
    }
    let output = "";
    try {
        output = readFileSync(path.join(profile, "chromium.log"), "utf8");
    } catch {
        /* none */
    }
    console.error(`${chromium} did not start (${exited === null ? "no answer in 120 s" : "it ended: " + exited}): ${output}`);
    if (exited === null)
        process.kill(child.pid, "SIGKILL");
    rmSync(profile, { recursive: true, force: true });
    return 1;
}

if (command === "start")
    process.exitCode = await start();
else if (command === "stop")
    await stop();
else {
    console.error("usage: node shared.mjs start|stop STATE-FILE");
    process.exitCode = 2;
}
