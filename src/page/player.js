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

    return {
        calm, flashSteps, flash, pacer, speedSlider, keys, results, withResults, addressMoment,
        get resultsShown() {
            return resultsShown;
        }
    };
}());
