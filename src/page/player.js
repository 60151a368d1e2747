/* What every player of the pages shares (a match's page, the round's page, the web app): the
   pace of a timer, the speed slider, the keys, the flashes, a reader's wish for less motion
   and whether the results show ahead of the replay. The build puts this script before each
   page's own, in the page's one script. */
const CorvanePlayer = (function () {
    "use strict";

    /* A reader who asks for less motion sees a flash's first colour for its whole length
       instead of the colours changing every few hundredths of a second. */
    const calm = window.matchMedia("(prefers-reduced-motion: reduce)").matches;
    function flashSteps(steps) {
        if (!calm || steps.length === 0)
            return steps;
        return [[steps[0][0], steps.reduce((sum, step) => sum + step[1], 0)]];
    }

    /* Shows a flash, [colour, ms] after [colour, ms]: paint(colour) for each step's time, then
       done(). Returns what stops it where it stands (done is then never called). */
    function flash(steps, paint, done) {
        const shown = flashSteps(steps);
        let k = 0;
        let timer = null;
        const step = () => {
            if (k >= shown.length) {
                timer = null;
                done();
                return;
            }
            paint(shown[k][0]);
            timer = setTimeout(step, shown[k][1]);
            k += 1;
        };
        step();
        return () => clearTimeout(timer);
    }

    /* One timer that runs a call after a time; a new time replaces the one waited for. */
    function pacer() {
        let timer = null;
        return {
            after(ms, call) {
                clearTimeout(timer);
                timer = setTimeout(() => {
                    timer = null;
                    call();
                }, Math.max(0, ms));
            },
            stop() {
                clearTimeout(timer);
                timer = null;
            },
            get waiting() {
                return timer !== null;
            }
        };
    }

    /* The speed slider and the name of its speed: speeds are [{name, ms}], slowest first. The
       slider's listener goes once `signal` is aborted. */
    function speedSlider(speeds, slider, name, position, signal) {
        let at = 0;
        const set = (value) => {
            at = Math.max(0, Math.min(speeds.length - 1, value));
            slider.value = String(at);
            name.textContent = speeds[at].name;
        };
        slider.addEventListener("input", () => set(Number(slider.value)), { signal });
        set(Number(position));
        return {
            get position() {
                return at;
            },
            get ms() {
                return speeds[at].ms;
            },
            set,
            faster: () => set(at + 1),
            slower: () => set(at - 1)
        };
    }

    /* The keys of a player, on the whole document: Space plays, pauses and continues, Left and
       Right set the speed, and a page's own keys (`more`: key to a call that says whether it
       took the key). Space is a focused control's own (a button, a link, a field), unless
       `ownsSpace` says otherwise of a target; over a slider it plays as anywhere else, and the
       arrows are then the slider's. The keys act only while `active()` (a player on show) and
       go once `signal` is aborted. */
    function keys({ press, speed, more = {}, ownsSpace = () => undefined, active = () => true, signal }) {
        const controls = "button, a[href], input:not([type=range]), select, textarea, summary, " +
            "[contenteditable]:not([contenteditable=false])";
        document.addEventListener("keydown", (event) => {
            if (event.altKey || event.ctrlKey || event.metaKey || !active())
                return;
            const target = event.target;
            const onRange = target instanceof HTMLInputElement && target.type === "range";
            const own = ownsSpace(target);
            const onControl = own !== undefined ? own : target instanceof Element && target.matches(controls);
            const other = more[event.key];
            let taken = true;
            if (other) {
                taken = other({ onRange }) !== false;
            } else if ((event.key === "ArrowLeft" || event.key === "ArrowRight") && !onRange) {
                if (event.key === "ArrowLeft")
                    speed.slower();
                else
                    speed.faster();
            } else if (event.key === " " && !onControl) {
                press();
            } else {
                taken = false;
            }
            if (taken)
                event.preventDefault();
        }, { signal });
    }

    /* Whether the results are shown ahead of the replay: the scores, scorers, cards and marks
       a reader has not reached yet. The address remembers it as the word "results" (a link to
       "#results", or "#min=67&results" beside a moment), so that a link opens with them shown;
       every "Show results" button of the page shares the one state. */
    const addressWords = () => {
        let fragment;
        try {
            fragment = decodeURIComponent(location.hash.replace(/^#/, ""));
        } catch (error) {
            fragment = "";
        }
        return fragment === "" ? [] : fragment.split("&");
    };
    const inAddress = () => addressWords().includes("results");
    /* The address without the word "results": what else it names (a moment). */
    const addressMoment = () => addressWords().filter((word) => word !== "results").join("&");
    const resultsWatchers = new Set();
    let resultsShown = inAddress();
    function setResults(shown) {
        resultsShown = shown;
        for (const watcher of resultsWatchers)
            watcher(shown);
    }
    function writeResults(shown) {
        const words = addressWords().filter((word) => word !== "results");
        if (shown)
            words.push("results");
        const hash = words.length > 0 ? "#" + words.join("&") : "";
        try {
            history.replaceState(history.state, "", location.pathname + location.search + hash);
        } catch (error) {
            /* A browser that keeps a page's history to itself: the address changes anyway. */
            location.replace(hash === "" ? "#" : hash);
        }
    }
    window.addEventListener("hashchange", () => {
        if (inAddress() !== resultsShown)
            setResults(inAddress());
    });
    /* A "Show results" button: pressed (aria-pressed) while the results show, toggling them
       and the address; `changed(shown)` hears every change, and at once how it stands. Both go
       once `signal` is aborted. */
    function results(button, changed = () => {}, signal = undefined) {
        const watcher = (shown) => {
            button.setAttribute("aria-pressed", String(shown));
            changed(shown);
        };
        resultsWatchers.add(watcher);
        if (signal)
            signal.addEventListener("abort", () => resultsWatchers.delete(watcher));
        button.addEventListener("click", () => {
            writeResults(!resultsShown);
            setResults(!resultsShown);
        }, { signal });
        button.hidden = false;
        watcher(resultsShown);
    }
    /* A link's address with "#results" when they show, so that the page it opens shows
       them too. */
    const withResults = (href) => href.replace(/#.*$/, "") + (resultsShown ? "#results" : "");

    /* The commentary aloud, through the browser's speech synthesis, behind a Listen button (a
       toggle, remembered in the browser's local storage where it may be): the words come in the
       page's data, a line as its text and a highlight as {h: text}. At the speeds up to
       `sayAllUpTo` every line is said and the player waits for each (`holds`); faster, only
       the highlights, which wait their turn and are never cut, and lines are dropped. Without
       speech synthesis the button stands disabled, its title saying why. Once `signal` is
       aborted, the button is let go and the voice falls silent. */
    const ListenKey = "corvane.listen";
    function voice(button, signal = undefined) {
        const synth = typeof window.speechSynthesis === "object" ? window.speechSynthesis : null;
        const usable = synth !== null && typeof window.SpeechSynthesisUtterance === "function";
        let on = false;
        let queue = [];      /* {text, highlight}, oldest first */
        let saying = null;   /* the utterance being said */
        let quiet = null;    /* called once, when all is said */
        const fallQuiet = () => {
            const call = quiet;
            quiet = null;
            if (call)
                call();
        };
        const sayNext = () => {
            if (queue.length === 0) {
                saying = null;
                fallQuiet();
                return;
            }
            const utterance = new SpeechSynthesisUtterance(queue.shift().text);
            const over = () => {
                if (saying === utterance)
                    sayNext();
            };
            utterance.addEventListener("end", over);
            utterance.addEventListener("error", over);
            saying = utterance;
            synth.speak(utterance);
        };
        const silence = () => {
            queue = [];
            if (saying) {
                saying = null;
                synth.cancel();
            }
            fallQuiet();
        };
        const show = () => {
            button.setAttribute("aria-pressed", String(on));
        };
        const stored = () => {
            try {
                return window.localStorage.getItem(ListenKey) === "on";
            } catch (error) {
                return false; /* no storage: off, as at first */
            }
        };
        const store = () => {
            try {
                window.localStorage.setItem(ListenKey, on ? "on" : "off");
            } catch (error) {
                /* remembered for this page only */
            }
        };
        if (!usable) {
            button.disabled = true;
            button.title = "This browser cannot speak: it has no speech synthesis.";
        } else {
            on = stored();
            button.addEventListener("click", () => {
                on = !on;
                if (!on)
                    silence();
                show();
                store();
            }, { signal });
            /* A player stopped says no more. */
            if (signal)
                signal.addEventListener("abort", silence);
        }
        show();
        return {
            get on() {
                return on;
            },
            get speaking() {
                return saying !== null || queue.length > 0;
            },
            /* What a step says, at the speed slider's position. */
            say(items, position, sayAllUpTo) {
                if (!on || !items)
                    return;
                for (const item of items) {
                    const highlight = typeof item === "object";
                    const text = highlight ? item.h : item;
                    if (text === "")
                        continue;
                    if (position > sayAllUpTo) {
                        if (!highlight)
                            continue;
                        queue = queue.filter((waiting) => waiting.highlight);
                    }
                    queue.push({ text, highlight });
                }
                if (!saying && queue.length > 0)
                    sayNext();
            },
            /* The player waits for the voice at this position of the slider. */
            holds(position, sayAllUpTo) {
                return on && position <= sayAllUpTo && (saying !== null || queue.length > 0);
            },
            /* Calls `call` once all is said (now when nothing is); a later call replaces it. */
            whenQuiet(call) {
                quiet = call;
                if (saying === null && queue.length === 0)
                    fallQuiet();
            },
            /* The key A: Listen pressed, where it can be. */
            key() {
                if (button.disabled)
                    return false;
                button.click();
                return true;
            },
            /* What is being said is finished, the rest left unsaid (a pause). */
            hush() {
                queue = [];
            },
            silence
        };
    }

    return {
        calm, flashSteps, flash, pacer, speedSlider, keys, results, withResults, addressMoment,
        voice,
        get resultsShown() {
            return resultsShown;
        }
    };
}());
