// The demo's little framework: a clock advanced by the host's frame time, and timers on it.
(function () {
    'use strict';
    const timers = [];
    let time = 0;
    globalThis.Tovik = {
        get time() { return time; },
        // Calls fn(second) each time another `seconds` of frame time have passed.
        every(seconds, fn) { timers.push({ seconds, next: seconds, fn }); },
        step(dt) {
            time += dt;
            for (const timer of timers) {
                while (time + 1e-6 >= timer.next) {
                    timer.fn(Math.round(timer.next));
                    timer.next += timer.seconds;
                }
            }
        },
    };
    console.log('tovik.js: clock ready');
})();
