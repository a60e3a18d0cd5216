// The demo game: on its first frame it fills the loading bar and dismisses the loading screen (when
// it was booted by the start-up component); every second of frame time it reports the kitchen's
// updates, settles an order and has a friend visit; after three seconds it quits with exit code 0.
'use strict';
const { Bootstrap, JsEngine, JsBehaviour, JsBehaviourUpdate, ApplicationHelper } = Host.Tovik;
const { Loading } = Host.Game;
const engine = JsEngine.Instance;
console.log(`main.js: game version ${engine.GetGameVersion()}`);

let updates = 0;
JsBehaviour.BehaviourInit = (behaviour) => {
    if (!(behaviour instanceof JsBehaviourUpdate)) return;
    behaviour.OnScriptStart = () => console.log('kitchen: behaviour started');
    behaviour.OnScriptUpdate = () => { updates++; };
};

Tovik.every(1, (second) => {
    console.log(`${second} s: kitchen updated ${updates} times; ${Social.visit(second)}; ${Transaction.settleNext()}`);
    if (second === 3) {
        console.log('3 s: closing the kitchen');
        ApplicationHelper.Quit(0);
    }
});

let ready = false;
function dismissLoading() {
    ready = true;
    const boot = Bootstrap.Instance;
    if (!boot) return;  // run without the start-up component ("tovik scripts")
    const loading = boot.Loader;
    if (loading instanceof Loading) loading.SetLoadPercent(1);  // the scripts' part of the bar: all done
    boot.JsInitFinish();
    console.log('main.js: ready, loading screen dismissed');
}

engine.OnStartGame = () => (dt) => {
    if (!ready) dismissLoading();
    Tovik.step(dt);
};
