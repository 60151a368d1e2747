/* A round's index: the scores and how each match ended stand hidden (elements of the class
   "result") until the reader asks for them with "Show results", so that a match can be
   watched without knowing how it ends. The address remembers the choice (#results), and the
   links to the matches and to the round pass it on. */
(function () {
    "use strict";

    const links = [...document.querySelectorAll("main a[href]")];
    CorvanePlayer.results(document.getElementById("show-results"), (shown) => {
        for (const result of document.querySelectorAll(".result"))
            result.hidden = !shown;
        for (const link of links)
            link.setAttribute("href", CorvanePlayer.withResults(link.getAttribute("href")));
    });
}());
