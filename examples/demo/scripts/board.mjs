// The merge board: a 5 x 4 grid of cells under the scene's "Board", items made from the item
// templates, and the finger that moves them. The board reads touches from the engine's input every
// frame, so an injected drag (the demo's own finger) plays exactly like a player's.
const { AssetManager } = Host.Tovik;
const { Object: EngineObject, Vector2, Vector3, Input } = Host.Engine;
const { MergeNode, MergeCD, MergeSpAssistorNode, CDSpeed, Bubble } = Host.Game;

export const COLS = 5;
export const ROWS = 4;
export const CELL = 1.3;  // world units from one cell's centre to the next
// Two items of a kind merge into the next; the last one merges no further.
export const CHAIN = ['dough', 'bread', 'cake'];
const PRODUCER = 'oven';
const ASSISTOR = 'speed';  // tapped while the oven cools, it makes the cooldown run faster
const TAPPED = [PRODUCER, ASSISTOR];  // items that are tapped, not dragged
const COOLDOWN = 3;  // seconds before the oven bakes again
const SPEED_UP = 3;
const Phase = { Began: 0, Moved: 1, Stationary: 2, Ended: 3, Canceled: 4 };

const icon = (kind) => `Art/${kind}.png`;
const key = (cell) => `${cell.c},${cell.r}`;

// Loads object templates and resolves with them by address once all are in.
export async function loadTemplates(addresses) {
    const requests = addresses.map((address) => AssetManager.LoadTemplate(address));
    await Tovik.until(() => requests.every((r) => r.IsDone));
    const templates = {};
    addresses.forEach((address, i) => {
        if (!requests[i].Succeed) throw new Error(`the template ${address} did not load`);
        templates[address] = AssetManager.GetTemplate(address);
    });
    return templates;
}

export class Board {
    // `root`: the scene's "Board" transform; `camera`: the camera that shows it.
    constructor(root, camera, templates) {
        this.root = root;
        this.items = root.Find('Items');
        this.camera = camera;
        this.templates = templates;
        this.cells = new Map();   // "c,r" -> { kind, node }
        this.finger = null;       // what the touch that is down holds
        this.cooldown = null;     // { left, total } while the oven cools down
        this.speed = 1;           // how fast the cooldown runs
        this.boost = null;        // { item, overlay, effect } while a speed-up runs
        this.onMerged = null;     // (kind, cell) after a merge made an item of `kind`
        this.onProduced = null;   // (cell) after the oven dropped an item there
        this.onFreed = null;      // (item) after its bubble broke
    }

    // Lays out the cells, checkered.
    build() {
        const cells = this.root.Find('Cells');
        for (let r = 0; r < ROWS; r++) {
            for (let c = 0; c < COLS; c++) {
                const cell = EngineObject.Instantiate(this.templates['Board/cell.template'], cells);
                const p = this.local({ c, r });
                cell.transform.localPosition = new Vector3(p.x, p.y, 0.5);
                cell.GetComponent(Host.Tovik.SpriteLoader).LoadAsset((c + r) % 2 ? 'Art/cell_dark.png' : 'Art/cell_light.png', null);
            }
        }
    }

    local(cell) { return { x: (cell.c - (COLS - 1) / 2) * CELL, y: ((ROWS - 1) / 2 - cell.r) * CELL }; }
    world(cell) {
        const p = this.local(cell);
        return this.root.TransformPoint(new Vector3(p.x, p.y, 0));
    }
    // The screen point (pixels from the lower left) of a cell's centre.
    screen(cell) {
        const s = this.camera.WorldToScreenPoint(this.world(cell));
        return new Vector2(s.x, s.y);
    }
    // The cell under a screen point, or null off the board.
    cellAt(screen) {
        const local = this.root.InverseTransformPoint(this.camera.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 10)));
        const c = Math.round(local.x / CELL + (COLS - 1) / 2);
        const r = Math.round((ROWS - 1) / 2 - local.y / CELL);
        return c >= 0 && c < COLS && r >= 0 && r < ROWS ? { c, r } : null;
    }
    at(cell) { return cell ? this.cells.get(key(cell)) : undefined; }
    emptyCells() {
        const out = [];
        for (let r = 0; r < ROWS; r++) for (let c = 0; c < COLS; c++) if (!this.at({ c, r })) out.push({ c, r });
        return out;
    }
    // Two cells holding the same kind that can still merge, or null.
    findPair() {
        const seen = new Map();
        for (const [k, item] of this.cells) {
            if (!CHAIN.includes(item.kind) || CHAIN.indexOf(item.kind) === CHAIN.length - 1) continue;
            if (seen.has(item.kind)) return [seen.get(item.kind), item.cell];
            seen.set(item.kind, item.cell);
        }
        return null;
    }

    // A new item of `kind` on `cell`, popping in.
    add(kind, cell) {
        const template = this.templates[kind === PRODUCER ? 'Board/oven.template'
            : kind === ASSISTOR ? 'Board/assistor.template' : 'Board/item.template'];
        const node = EngineObject.Instantiate(template, this.items).GetComponent(MergeNode);
        const p = this.local(cell);
        node.transform.localPosition = new Vector3(p.x, p.y, 0);
        node.SetIcon(icon(kind));
        const item = { kind, node, cell };
        this.cells.set(key(cell), item);
        if (kind === PRODUCER) node.PlayIdle();
        return Tovik.done((shown) => node.PlayShow(shown)).then(() => item);
    }

    // Called every frame by the game.
    update(dt) {
        this.coolDown(dt);
        if (Input.touchCount === 0) return;
        const touch = Input.GetTouch(0);
        switch (touch.phase) {
            case Phase.Began: this.press(touch.position); break;
            case Phase.Moved: this.follow(touch.position); break;
            case Phase.Ended: case Phase.Canceled: this.release(touch.position); break;
        }
    }

    press(screen) {
        const cell = this.cellAt(screen);
        const item = this.at(cell);
        if (!item) return;
        this.finger = { item, from: cell, moved: false };
        if (TAPPED.includes(item.kind) || item.bubble) return;
        item.node.DragStart();
        item.node.SetMergeTip(true);
    }

    follow(screen) {
        const f = this.finger;
        if (!f || TAPPED.includes(f.item.kind) || f.item.bubble) return;
        f.moved = true;
        const local = this.items.InverseTransformPoint(this.camera.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 10)));
        f.item.node.transform.localPosition = new Vector3(local.x, local.y, 0);
    }

    release(screen) {
        const f = this.finger;
        this.finger = null;
        if (!f) return;
        const to = this.cellAt(screen);
        if (f.item.bubble) {
            if (to && key(to) === key(f.from)) this.breakBubble(f.item);
            return;
        }
        if (TAPPED.includes(f.item.kind)) {
            if (to && key(to) === key(f.from)) (f.item.kind === PRODUCER ? this.tapOven(f.item) : this.speedUp(f.item));
            return;
        }
        const node = f.item.node;
        node.DragEnd();
        node.SetMergeTip(false);
        const target = this.at(to);
        const next = CHAIN[CHAIN.indexOf(f.item.kind) + 1];
        if (target && target !== f.item && target.kind === f.item.kind && next) return this.merge(f.item, target, next);
        const home = to && !target ? to : f.from;  // onto an empty cell, or back where it was
        this.cells.delete(key(f.from));
        this.cells.set(key(home), f.item);
        f.item.cell = home;
        const p = this.local(home);
        node.MoveTo(p.x, p.y, null);
    }

    // The dragged item glides onto the other, both shrink away and the next kind pops up there.
    async merge(dragged, target, kind) {
        this.cells.delete(key(dragged.cell));
        const p = this.local(target.cell);
        await Tovik.done((arrived) => dragged.node.MoveTo(p.x, p.y, arrived));
        await Promise.all([dragged, target].map((item) => Tovik.done((gone) => item.node.PlayMerge(gone))));
        for (const item of [dragged, target]) EngineObject.Destroy(item.node.sceneObject);
        this.cells.delete(key(target.cell));
        await this.add(kind, target.cell);
        if (this.onMerged) this.onMerged(kind, target.cell);
    }

    // A tap on a ready oven drops fresh dough on the nearest empty cell and starts its cooldown.
    tapOven(oven) {
        oven.node.Click();
        if (this.cooldown) return console.log(`board: the oven is still cooling (${this.cooldown.left.toFixed(1)} s)`);
        const free = this.emptyCells().sort((a, b) => dist(a, oven.cell) - dist(b, oven.cell))[0];
        if (!free) return console.log('board: no room for more dough');
        const p = this.local(free);
        const template = this.templates['Board/item.template'];
        const node = EngineObject.Instantiate(template, this.items).GetComponent(MergeNode);
        node.transform.localPosition = oven.node.transform.localPosition;
        node.SetIcon(icon('dough'));
        const item = { kind: 'dough', node, cell: free };
        this.cells.set(key(free), item);
        node.Drop(1, p.x, p.y, null, () => { if (this.onProduced) this.onProduced(free); });
        this.cooldown = { left: COOLDOWN, total: COOLDOWN };
        const cd = oven.node.sceneObject.GetComponent(MergeCD);
        cd.SetCDActive(true);
        cd.SetCD(0);
    }

    // A tap on the speed-up while the oven cools: the oven's cooldown runs faster until it is done,
    // the speed-up's overlay and the effect over the oven showing how far it is; then it is used up.
    speedUp(item) {
        item.node.Click();
        if (!this.cooldown || this.boost) return console.log('board: nothing to speed up');
        const overlay = item.node.transform.Find('Overlay').sceneObject.GetComponent(MergeSpAssistorNode);
        overlay.Enable();
        overlay.PlayAnimation();
        const effect = EngineObject.Instantiate(this.templates['Effects/speedup.template'], this.oven.node.transform)
            .GetComponent(CDSpeed);
        effect.sceneObject.SetActive(true);
        effect.Play();
        this.boost = { item, overlay, effect };
        this.speed = SPEED_UP;
    }

    endSpeedUp() {
        const { item, overlay, effect } = this.boost;
        this.boost = null;
        effect.Stop();
        EngineObject.Destroy(effect.sceneObject);
        overlay.onWillRemove();
        this.cells.delete(key(item.cell));
        item.node.PlayMerge(() => EngineObject.Destroy(item.node.sceneObject));
    }

    // Wraps an item in a bubble: it stays where it is until a tap breaks the bubble.
    wrap(item) {
        const bubble = EngineObject.Instantiate(this.templates['Board/bubble.template'], this.items).GetComponent(Bubble);
        item.bubble = bubble;
        bubble.Init(item.node, () => {
            EngineObject.Destroy(bubble.sceneObject);
            if (this.onFreed) this.onFreed(item);
        });
    }

    breakBubble(item) {
        const bubble = item.bubble;
        item.bubble = null;
        bubble.Break();
    }

    find(kind) { for (const item of this.cells.values()) if (item.kind === kind) return item; return null; }
    get oven() { return this.find(PRODUCER); }
    // The fraction of the cooldown done, or 1 when the oven is ready.
    get cooled() { return this.cooldown ? 1 - this.cooldown.left / this.cooldown.total : 1; }

    coolDown(dt) {
        const c = this.cooldown;
        if (!c) return;
        c.left -= dt * this.speed;
        const cd = this.oven.node.sceneObject.GetComponent(MergeCD);
        if (c.left > 1e-6) {
            cd.SetCD(this.cooled);
            if (this.boost) {
                this.boost.effect.SetCD(this.cooled);
                this.boost.overlay.SetProgress(this.cooled);
            }
            return;
        }
        this.cooldown = null;
        this.speed = 1;
        if (this.boost) this.endSpeedUp();
        cd.SetCDActive(false);
        console.log('board: the oven is ready again');
    }
}

const dist = (a, b) => Math.abs(a.c - b.c) + Math.abs(a.r - b.r);
