// The demo game: a small merge-and-cook kitchen built only on the host's script API.
//
// Booted by the start-up component it fills the loading bar and dismisses the loading screen, then
// plays itself step by step: the board, a merge made by dragging, the oven cooling down, coins flying
// to the counter, the guest's order, a decoration in edit mode, the merge tip and the tutorial hand.
// Each step prints one line "step N: ..." and captures the screen as "step-NN-<name>.png". The game
// is saved in the archive and read back on the next run; then it quits with exit code 0.
//
// Run without the start-up component ("tovik scripts"), there is no kitchen: only the purse, the
// friends and the archive run, and the game quits after a second.
'use strict';
const { Bootstrap, JsEngine, JsBehaviour, JsBehaviourUpdate, ApplicationHelper, ArchiveHelper, CaptureHelper } = Host.Tovik;
const { Loading } = Host.Game;
const engine = JsEngine.Instance;
console.log(`main.js: game version ${engine.GetGameVersion()}`);

const SAVE_KEY = 'kitchen';

// The saved game: how often the kitchen opened and the purse when it closed.
function readSave() {
    const text = ArchiveHelper.GetItem(SAVE_KEY);
    if (!text) return null;
    try {
        return JSON.parse(text);
    } catch (e) {
        console.warn(`main.js: the saved game is unreadable and starts over (${e.message})`);
        return null;
    }
}
const saved = readSave();
console.log(saved ? `main.js: read back the saved game of run ${saved.run}: ${saved.coins} coins, ${saved.dishes.join(', ')}`
                  : 'main.js: no saved game yet');
if (saved) Transaction.coins = saved.coins;

function save(dishes) {
    const game = { run: saved ? saved.run + 1 : 1, coins: Transaction.coins, dishes };
    ArchiveHelper.SetItem(SAVE_KEY, JSON.stringify(game));
    return game;
}

// The main scene is loaded before the scripts run; its script component hands it over here.
let kitchen = null;
let updates = 0;
JsBehaviour.BehaviourInit = (behaviour) => {
    if (!(behaviour instanceof JsBehaviourUpdate)) return;
    behaviour.OnScriptUpdate = () => { updates++; };
    if (behaviour.sceneObject.name === 'Kitchen') kitchen = behaviour.transform;
};

let stepCount = 0;
// One line and one capture per step of the story. The capture is taken once the frame is drawn,
// so the story waits for that frame before it changes the scene again.
function step(name, text, capture = true) {
    stepCount++;
    console.log(`step ${stepCount}: ${text}`);
    if (capture) CaptureHelper.Capture(`step-${String(stepCount).padStart(2, '0')}-${name}.png`);
    return Tovik.frames(1);
}

async function play() {
    const { Board, loadTemplates } = await import('./board.mjs');
    const K = await import('./kitchen.mjs');

    // The loading screen turned the tweening package's auto-play off; the game's views expect it on.
    Host.Tween.TweenManager.DefaultAutoPlay = true;
    await step('tweens', `tweens play from their creation again (auto-play ${Host.Tween.TweenManager.DefaultAutoPlay})`, false);

    const camera = kitchen.Find('Camera').sceneObject.GetComponent(Host.Engine.Camera);
    JsEngine.MainCamera = camera;
    const templates = await loadTemplates(['Board/cell.template', 'Board/item.template', 'Board/oven.template',
        'Board/tip.template', 'Board/hand.template', 'Board/assistor.template', 'Effects/speedup.template',
        'Board/bubble.template', 'Effects/coin.template', 'Tasks/marker.template',
        'Decor/plant.template', 'Decor/shadow.template']);
    const counter = new K.CoinCounter();
    const chef = K.wakeChef(kitchen.Find('Chef'));

    const board = new Board(kitchen.Find('Board'), camera, templates);
    board.build();
    const finger = new Finger(board);
    frameHooks.push((dt) => board.update(dt));
    await Promise.all([
        board.add('dough', { c: 1, r: 1 }), board.add('dough', { c: 3, r: 2 }), board.add('bread', { c: 3, r: 0 }),
        board.add('cake', { c: 0, r: 3 }), board.add('oven', { c: 4, r: 3 }), board.add('speed', { c: 0, r: 0 }), chef]);
    await step('board', `the board shows ${board.cells.size} items: ${[...board.cells.values()].map((i) => i.kind).join(', ')}`);

    // Merge: the finger drags one dough onto the other.
    let merged = null;
    board.onMerged = (kind, cell) => { merged = { kind, cell }; };
    await finger.drag({ c: 3, r: 2 }, { c: 1, r: 1 }, () => step('drag', 'dragging dough onto dough'));
    await Tovik.until(() => merged);
    await step('merge', `two dough merged into ${merged.kind} at cell ${merged.cell.c},${merged.cell.r}`);

    // The oven: a tap bakes dough and starts the cooldown.
    let produced = null;
    board.onProduced = (cell) => { produced = cell; };
    await finger.tap({ c: 4, r: 3 });
    await Tovik.until(() => board.cooldown && board.cooled >= 0.3);
    await step('cooldown', `the oven dropped dough and cools down (${Math.round(board.cooled * 100)} %)`);
    await Tovik.until(() => produced);

    // The speed-up: a tap on the lightning makes the rest of the cooldown run faster.
    await finger.tap(board.find('speed').cell);
    await Tovik.wait(0.15);
    await step('speed', `the speed-up runs the oven's cooldown ${board.speed} times as fast (${Math.round(board.cooled * 100)} %)`);

    // Coins for the merge fly from the new bread to the counter.
    const before = Transaction.coins;
    const flight = K.flyCoins(templates['Effects/coin.template'], board.world(merged.cell), camera, counter, 3, 5);
    await Tovik.wait(0.45);
    await step('coins', 'coins fly from the bread to the counter');
    await flight;
    await step('counter', `the counter went from ${before} to ${Transaction.coins} coins`);

    // The guest at the counter orders; the bread on the board is the dish.
    const order = await K.showOrder(templates['Tasks/marker.template'], kitchen.Find('Guest'));
    order.refreshFinishState(true);
    await step('task', `${Social.friend(1)} waits for bread: the order marker is up and the dish is ready`);

    // A new plant, placed in edit mode.
    const decoration = await K.placeDecoration(templates, kitchen.Find('DecorSpot'));
    await Tovik.wait(0.4);
    await step('decor', 'a plant is being placed: it bobs over the edit pivot, its shadow says it fits');
    decoration.plant.EndEdit();
    decoration.shadow.sceneObject.SetActive(false);

    // A bubble wraps the cake; a tap breaks it and the cake is free to merge again.
    const cake = board.find('cake');
    board.wrap(cake);
    await Tovik.wait(0.3);
    await step('bubble', 'the cake sits in a bubble');
    let freed = null;
    board.onFreed = (item) => { freed = item; };
    await finger.tap(cake.cell);
    await Tovik.until(() => freed);
    await step('popped', `a tap broke the bubble: the ${freed.kind} is free`, false);

    // The merge tip points at one of two breads that could merge.
    const pair = board.findPair();
    const tip = K.showTip(templates['Board/tip.template'], board, pair[0]);
    await Tovik.wait(0.5);
    await step('tip', `the merge tip hovers over the ${board.at(pair[0]).kind} at cell ${pair[0].c},${pair[0].r}`);
    tip.Hide(true);

    // The tutorial hand shows where to tap once the oven is ready; the finger follows it.
    await Tovik.until(() => !board.cooldown);
    const hand = await K.makeHand(templates['Board/hand.template'], board.items);
    const ovenAt = board.local(board.oven.cell);
    hand.transform.localPosition = new Host.Engine.Vector3(ovenAt.x, ovenAt.y, -1);
    hand.PlayClick();
    await Tovik.wait(0.3);
    await step('hand', 'the tutorial hand points at the oven');
    produced = null;
    await finger.tap(board.oven.cell);
    hand.Reset();
    await Tovik.until(() => produced);
    await step('guided', `the guided tap baked more dough: ${board.cells.size} items on the board`);

    const dishes = [...board.cells.values()].map((i) => i.kind).filter((k) => k !== 'oven').sort();
    const game = save(dishes);
    await step('save', `saved run ${game.run} in the archive: ${game.coins} coins, ${dishes.length} dishes`, false);
    console.log(`kitchen: ${updates} updates of its script component`);
    await Tovik.frames(2);  // the last capture is written at the end of its frame
    console.log('main.js: closing the kitchen');
    ApplicationHelper.Quit(0);
}

// The demo's own finger: touches injected at the screen points of cells, through the UI stage as a
// phone's touches arrive, one move a frame.
class Finger {
    constructor(board) { this.board = board; this.stage = Host.UI.Stage.inst; }
    async drag(from, to, midway) {
        const a = this.board.screen(from), b = this.board.screen(to);
        this.stage.BeginTouch(0, a);
        await Tovik.frames(1);
        const moves = 15;
        for (let i = 1; i <= moves; i++) {
            const t = i / moves;
            this.stage.MoveTouch(0, new Host.Engine.Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
            await Tovik.frames(1);
            if (i === 10 && midway) midway();
        }
        this.stage.EndTouch(0);
        await Tovik.frames(1);
    }
    async tap(cell) {
        this.stage.BeginTouch(0, this.board.screen(cell));
        await Tovik.frames(2);
        this.stage.EndTouch(0);
        await Tovik.frames(1);
    }
}

const frameHooks = [];
let started = false;
function start() {
    started = true;
    const boot = Bootstrap.Instance;
    if (!boot || !kitchen) {
        // "tovik scripts": no content, no kitchen.
        const game = save(saved ? saved.dishes : []);
        console.log(`main.js: no kitchen here (tools/demo boots it); saved run ${game.run}`);
        Tovik.every(1, () => ApplicationHelper.Quit(0));
        return;
    }
    const loading = boot.Loader;
    if (loading instanceof Loading) loading.SetLoadPercent(1);  // the scripts' part of the bar: all done
    boot.JsInitFinish();
    console.log('main.js: ready, loading screen dismissed');
    // The story starts once the curtain has opened and the loading screen is gone.
    Tovik.until(() => !(boot.Loader && boot.Loader.IsValid()), 15).then(play).catch((e) => {
        console.error(`main.js: the demo stopped: ${e.message}\n${e.stack}`);
        ApplicationHelper.Quit(1);
    });
}

engine.OnStartGame = () => (dt) => {
    if (!started) start();
    Tovik.step(dt);
    for (const hook of frameHooks) hook(dt);
};
