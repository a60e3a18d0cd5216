// The kitchen around the board: the coin counter on the UI, coins flying to it, the guest's order
// marker, the decoration being placed, the chef, and the board's helpers (the merge tip and the
// tutorial hand).
const { SkeletonLoader } = Host.Tovik;
const { Object: EngineObject, Vector2, Vector3, Color } = Host.Engine;
const { Root, Stage, Graph, TextField } = Host.UI;
const { FlyEffect, TaskAnim, FitmentNode, FitmentShadow, NormalTip, CatHandControl } = Host.Game;

// The purse on the UI, top left, in design pixels.
export class CoinCounter {
    constructor() {
        const root = Root.inst;
        this.panel = new Graph();
        this.panel.SetXY(24, 28);
        this.panel.SetSize(250, 80);
        this.panel.DrawRect(250, 80, 4, new Color(0.42, 0.27, 0.16, 1), new Color(1, 0.96, 0.86, 0.95));
        root.AddChild(this.panel);
        this.coin = new Graph();
        this.coin.SetXY(38, 40);
        this.coin.SetSize(56, 56);
        this.coin.DrawEllipse(56, 56, 4, new Color(0.72, 0.52, 0.04, 1), new Color(1, 0.78, 0.24, 1));
        root.AddChild(this.coin);
        this.label = new TextField();
        this.label.SetXY(110, 42);
        this.label.SetSize(150, 56);
        this.label.fontSize = 44;
        this.label.color = new Color(0.3, 0.18, 0.1, 1);
        root.AddChild(this.label);
        this.show(Transaction.coins);
        Transaction.onChange((coins) => this.show(coins));
    }
    show(coins) { this.label.text = String(coins); }
    // Where the coin icon is, in the world the camera shows.
    worldPoint(camera) {
        const stage = this.coin.LocalToGlobal(new Vector2(28, 28));
        const screen = Stage.StageToScreen(stage);
        return camera.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 10));
    }
}

// Coins arc one after another from a world point to the counter; each one counts on arrival.
export async function flyCoins(template, from, camera, counter, count, value) {
    const to = counter.worldPoint(camera);
    const flights = [];
    for (let i = 0; i < count; i++) {
        const fly = EngineObject.Instantiate(template, null).GetComponent(FlyEffect);
        const ctrl = new Vector2((from.x + to.x) / 2 + 1.5 - i, Math.max(from.y, to.y) + 1);
        flights.push(Tovik.done((landed) => fly.FlyResource('Art/coin.png', new Vector2(from.x, from.y), ctrl,
            new Vector2(to.x, to.y), landed)).then(() => {
            Transaction.earn(value);
            EngineObject.Destroy(fly.sceneObject);  // the script owns its effects
        }));
        await Tovik.wait(0.12);
    }
    await Promise.all(flights);
}

// The guest's order: a marker pops up over the guest and bobs once the dish is ready.
export async function showOrder(template, guest) {
    const task = EngineObject.Instantiate(template, guest).GetComponent(TaskAnim);
    task.transform.localPosition = new Vector3(0.2, 1.45, -0.1);
    await Tovik.done((shown) => task.appear(shown));
    return task;
}

// A new decoration in edit mode: lifted on the edit pivot and bobbing, its shadow saying it fits.
export async function placeDecoration(templates, spot) {
    const plant = EngineObject.Instantiate(templates['Decor/plant.template'], spot).GetComponent(FitmentNode);
    await Tovik.done((loaded) => plant.Loader.LoadAsset('Art/plant.png', loaded));
    const shadow = EngineObject.Instantiate(templates['Decor/shadow.template'], spot).GetComponent(FitmentShadow);
    shadow.transform.localPosition = new Vector3(0, -0.8, 0.1);
    shadow.SetCanPut(true);
    plant.StartEdit(0.1, 0.3);
    return { plant, shadow };
}

// The chef behind the counter, breathing.
export async function wakeChef(chef) {
    const loader = chef.sceneObject.GetComponent(SkeletonLoader);
    await Tovik.done((loaded) => loader.LoadAsset('Skeletons/cook.skeleton-data.json', loaded));
    loader.Skeleton.AnimationState.SetAnimation(0, 'idle', true);
}

// The merge tip hovering over a cell of the board.
export function showTip(template, board, cell) {
    const tip = EngineObject.Instantiate(template, null).GetComponent(NormalTip);
    const p = board.local(cell);
    tip.Show(board.items, p.x, p.y + 0.85);
    return tip;
}

// The tutorial hand, its skeleton loaded before it starts.
export async function makeHand(template, parent) {
    const object = EngineObject.Instantiate(template, parent);
    const loader = object.transform.Find('Root/Skel').sceneObject.GetComponent(SkeletonLoader);
    await Tovik.done((loaded) => loader.LoadAsset('Hand/hand.skeleton-data.json', loaded));
    object.SetActive(true);
    await Tovik.frames(1);  // it takes its skeleton's state when it starts
    return object.GetComponent(CatHandControl);
}
