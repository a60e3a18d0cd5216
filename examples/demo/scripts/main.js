// The demo game: every second of frame time it reports the kitchen's updates, settles an order and
// has a friend visit; after three seconds it quits with exit code 0.
'use strict';
const { JsEngine, JsBehaviour, JsBehaviourUpdate, ApplicationHelper } = Host.Tovik;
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

engine.OnStartGame = () => (dt) => Tovik.step(dt);
