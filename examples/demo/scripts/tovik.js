// The demo's little framework: a clock advanced by the host's frame time, timers on it, and waits
// that let the game read as a story ("await Tovik.wait(0.5)").
(function () {
    'use strict';
    const timers = [];
    const waits = [];  // { at: time or frame, frames: bool, resolve }
    let time = 0;
    let frame = 0;
    globalThis.Tovik = {
        get time() { return time; },
        get frame() { return frame; },
        // Calls fn(second) each time another `seconds` of frame time have passed.
        every(seconds, fn) { timers.push({ seconds, next: seconds, fn }); },
        // Resolves once `seconds` of frame time have passed.
        wait(seconds) { return new Promise((resolve) => waits.push({ at: time + seconds - 1e-6, frames: false, resolve })); },
        // Resolves `count` frames from now.
        frames(count = 1) { return new Promise((resolve) => waits.push({ at: frame + count, frames: true, resolve })); },
        // Resolves on the first frame that `test()` is true, checking once a frame.
        async until(test, seconds = 10) {
            const end = time + seconds;
            while (!test()) {
                if (time > end) throw new Error('gave up waiting after ' + seconds + ' s');
                await this.frames(1);
            }
        },
        // A host call that takes a completion callback, as a promise: Tovik.done(cb => item.PlayMerge(cb)).
        done(start) { return new Promise((resolve) => start(resolve)); },
        step(dt) {
            time += dt;
            frame++;
            for (const timer of timers) {
                while (time + 1e-6 >= timer.next) {
                    timer.fn(Math.round(timer.next));
                    timer.next += timer.seconds;
                }
            }
            for (let i = waits.length - 1; i >= 0; i--) {
                const w = waits[i];
                if ((w.frames ? frame : time) >= w.at) {
                    waits.splice(i, 1);
                    w.resolve();
                }
            }
        },
    };
    console.log('tovik.js: clock ready');
})();
