// The second frame fails; the frames after it still run, and the run ends with exit code 1.
let frames = 0;
Host.Tovik.JsEngine.Instance.OnStartGame = () => () => {
    frames++;
    if (frames === 2) throw new Error('burnt on frame two');
    if (frames === 4) console.log('frame 4 ran');
};
