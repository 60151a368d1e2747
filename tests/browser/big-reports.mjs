// Reports of any size for the web app's tests and benchmark, made from the samples: a match
// whose running commentary is said over and over, and a file that begins as a report and
// never ends as one.
import { readFileSync } from "node:fs";
import path from "node:path";

const notPlay = /GOAL|SCORES|HALF TIME|INTERVAL|FINAL WHISTLE|FULL TIME|SUBSTITUTION|Tactical|YELLOW|RED CARD|cautioned|sent off/;

/// The lines of `head`, then `filler` over and over until the text is `bytes` long, then
/// those of `tail`, joined by `end`.
function padded(head, filler, tail, bytes, end) {
    const lines = [...head];
    let size = head.join(end).length + tail.join(end).length;
    const fillerSize = filler.reduce((n, l) => n + l.length + end.length, 0);
    while (size < bytes) {
        lines.push(...filler);
        size += fillerSize;
    }
    lines.push(...tail);
    return Buffer.from(lines.join(end), "latin1");
}

/// A match of about `bytes` that replays: the derby's commentary between its first line and
/// its end, without its goals, cards and substitutions, which no match has by the thousand.
export function longReport(samples, bytes) {
    const lines = readFileSync(path.join(samples, "01-derby-decided-in-play.txt"), "latin1").split("\r\n");
    const commentary = lines.slice(30, lines.length - 90).filter((l) => !notPlay.test(l));
    return padded(lines.slice(0, 30), commentary, lines.slice(30), bytes, "\r\n");
}

/// A file of about `bytes` that begins as a report of today's simulators and goes on with its
/// first minutes' commentary, never ending as a report does: the engine explains it.
export function endlessReport(samples, bytes) {
    const lines = readFileSync(path.join(samples, "04-league-player-tables.txt"), "latin1").split(/\r?\n/);
    const kickOff = lines.findIndex((l) => l.includes("KICK OFF"));
    return padded(lines.slice(0, kickOff + 1), lines.slice(kickOff + 1, kickOff + 40), [], bytes, "\n");
}
