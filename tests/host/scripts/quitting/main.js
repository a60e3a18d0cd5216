// Imports a module from the same folder and quits with the code it holds, a few frames later.
let code = -1;
import('lib/answer.mjs').then((m) => { code = m.answer; console.log(`answer ${code}`); });
let frames = 0;
Host.Tovik.JsEngine.Instance.OnStartGame = () => () => {
    if (++frames === 5) Host.Tovik.ApplicationHelper.Quit(code);
};
