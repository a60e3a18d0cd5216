/*
 * Checks labels, combo boxes, trees, popup menus, windows and drag and drop from scripts. The
 * script builds the widgets and hangs callbacks on them that write to `log`; C++ taps or drags at
 * points worked out from the layout, and the log then shows both which callbacks ran and in what
 * order. Several of these widgets put something else on the root, such as a dropdown, a menu, a
 * modal layer or a drag agent, so the tests also check where it appears and that it goes away
 * again.
 */
#include <gtest/gtest.h>

#include "bindings/runtime/ui/ui_widget_kinds_wraps.h"
#include "runtime/ui/drag_drop_manager.h"
#include "tests/bindings/runtime/ui_script_fixture.h"

namespace {

// Scripts build labels, combo boxes, trees, menus, windows and drags on a 1000 x 1000 screen at
// content scale 1 and drive them by injected touches and frames.
class UiWidgetKindsBindingTest : public uiscripttest::UiScriptTest {
protected:
    void SetUp() override {
        StartUi(1000, 1000);
        // `strings` builds a host string array, which is the type that a combo box takes for its
        // items and values; a script array is filled over into it element by element.
        Run("globalThis.box = (w, h, name) => { const g = new U.Graph(); g.name = name ?? '';"
            "  g.DrawRect(w, h, 0, new Host.Engine.Color(1, 1, 1, 1), new Host.Engine.Color(1, 1, 1, 1)); return g; };"
            "globalThis.strings = (...s) => { const a = Host.Tovik.ArrayHelper.CreatStringArray(s.length);"
            "  s.forEach((v, i) => a.set(i, v)); return a; };");
    }
};

TEST_F(UiWidgetKindsBindingTest, LabelsAndComboBoxesShowAndPick) {
    Run("const l = new U.Label(); const t = new U.TextField(); t.name = 'title'; l.AddChild(t); l.Attach();"
        "root.AddChild(l); l.title = '金币'; l.titleFontSize = 30; l.titleColor = new Host.Engine.Color(0, 1, 0, 1);"
        "globalThis.lbl = l;"
        "globalThis.c = new U.ComboBox(); c.SetXY(100, 100); c.SetSize(200, 40); c.AddChild(box(200, 40));"
        "root.AddChild(c); c.items = strings('小', '中', '大'); c.values = strings('s', 'm', 'l');"
        "c.onChanged.Add(() => log.push('changed:' + c.value));");
    // With nothing selected the index is -1 and the value is empty. Setting the value looks up its
    // place in `values`: 'm' is at 1, so the title becomes the item at 1. Setting the items to
    // null clears the selection.
    Check({{"[lbl.title, lbl.GetTextField().text, lbl.titleFontSize, lbl.titleColor.g].join()", "金币,金币,30,1"},
           {"[c.items.Length, c.items.get(2), c.selectedIndex, c.value === ''].join()", "3,大,-1,true"},
           {"(c.value = 'm', [c.selectedIndex, c.title].join())", "1,中"},
           {"(c.items = null, c.selectedIndex)", "-1"},
           {"c instanceof U.Component", "true"}});
    // The items were just set to null and have to be given again; the values are still in place,
    // as the later 'changed:l' shows.
    Run("c.items = strings('小', '中', '大'); c.selectedIndex = 0;");
    Tap(150, 120);
    // The dropdown opens right below the box: 100 + 40 = 140.
    Check({{"[c.isDropdownShowing, root.hasAnyPopup, c.list.numItems, c.dropdown.y].join()", "true,true,3,140"}});
    // Rows are 40 high, so 141 + 80 + 20 = 241 is the middle of the third. The log holds this one
    // change, which means that the selections made by script above raised none.
    Tap(150, 141 + 40 * 2 + 20);  // the third item
    Check({{"[c.isDropdownShowing, c.selectedIndex, log.join()].join()", "false,2,changed:l"}});
}

TEST_F(UiWidgetKindsBindingTest, TreesExpandAndRenderTheirNodes) {
    // The children of a folder are made when it is about to open. The test for numChildren === 0
    // keeps a second opening from adding another 'kid'.
    Run("globalThis.t = new U.Tree(); t.SetSize(300, 600); root.AddChild(t); t.indent = 30; t.clickToExpand = 1;"
        "t.treeNodeRender = (node, cell) => log.push('render:' + node.text + ':' + node.level);"
        "t.treeNodeWillExpand = (node, open) => { log.push((open ? 'open:' : 'close:') + node.text);"
        "  if (open && node.numChildren === 0) { const k = new U.TreeNode(); k.text = 'kid'; k.data = { n: 7 }; node.AddChild(k); } };"
        "globalThis.n = new U.TreeNode(true); n.text = 'dir'; t.rootNode.AddChild(n);");
    Tap(100, 20);
    // The callback adds 'kid' before the open folder is laid out, so the same tap renders it as
    // well. Children of the root node are level 1, and 'kid' at level 2 is indented by one step of
    // 30. A node cannot be added to itself, and a node not made as a folder refuses children and
    // returns null.
    Check({{"log.join()", "render:dir:1,open:dir,render:dir:1,render:kid:2"},
           {"[t.numItems, n.expanded, n.GetChildAt(0).data.n, n.GetChildAt(0).cell.GetChild('indent').width].join()", "2,true,7,30"},
           {"t.NodeOfCell(t.GetChildAt(1)).text", "kid"},
           {"(t.SelectNode(n.GetChildAt(0)), t.GetSelectedNode().text)", "kid"},
           {"(n.AddChild(n), n.numChildren)", "1"},
           {"new U.TreeNode().AddChild(new U.TreeNode())", "null"}});
    Run("t.CollapseAll();");
    // Collapsing takes the cell away from 'kid' but leaves the node in its parent.
    Check({{"[t.numItems, n.expanded, n.GetChildAt(0).cell].join()", "1,false,"}});
}

TEST_F(UiWidgetKindsBindingTest, PopupMenusCallTheirItemsAndCloseOnATouchOutside) {
    Run("globalThis.m = new U.PopupMenu(); m.AddItem('复制', c => log.push('copy:' + c.initiator.name));"
        "m.AddSeparator(); m.AddItem('删除', () => log.push('delete')); m.SetItemGrayed('删除', true);"
        "m.AddItemAt('全选', 0, null); m.SetItemCheckable('全选', true);"
        "globalThis.src = new U.Component(); src.SetXY(100, 100); src.SetSize(100, 40); root.AddChild(src);");
    // Inserting at 0 moves the first item to index 1, and the separator counts as an item, which
    // makes 4.
    Check({{"[m.itemCount, m.GetItemName(1), m.isShowing].join()", "4,复制,false"}});
    Run("m.Show(src);");
    // The menu opens at the lower edge of `src`: 100 + 40 = 140.
    Check({{"[m.isShowing, m.contentPane.y].join()", "true,140"}});
    // The rows start 4 below the menu's top; skipping one row of 40 and adding half a row gives y
    // = 204. The menu passes the clicked item as the initiator.
    Tap(150, 140 + 4 + 40 + 20);  // 复制
    Tap(150, 300);
    Check({{"log.join()", "copy:复制"}, {"m.isShowing", "false"}});
    Run("m.ShowAt(500, 500);");
    // An item without a callback still toggles its check mark and closes the menu.
    Tap(550, 504 + 20);  // 全选: no callback, checked now
    Check({{"[m.IsItemChecked('全选'), m.isShowing].join()", "true,false"}});
    Run("m.ShowAt(500, 500);");
    Tap(900, 900);
    // Closing by a touch outside runs no callback, so the log still has the single copy entry.
    Check({{"[m.isShowing, log.length].join()", "false,1"}});
}

TEST_F(UiWidgetKindsBindingTest, WindowsShowModallyAndCallTheirHooks) {
    // The close button is found by its name inside the child called 'frame', so both names matter.
    // The hooks are set before Show because it runs onInit and onShown.
    Run("globalThis.w = new U.Window(); const pane = new U.Component(); pane.SetSize(300, 200);"
        "const frame = new U.Component(); frame.name = 'frame'; frame.SetSize(300, 200); frame.AddChild(box(300, 200));"
        "const close = box(40, 40, 'closeButton'); close.SetXY(260, 0); frame.AddChild(close); pane.AddChild(frame);"
        "w.contentPane = pane; w.modal = true;"
        "w.onInit = () => log.push('init'); w.onShown = () => log.push('shown'); w.onHide = () => log.push('hide');"
        "w.Show(); w.Center();");
    // Centring gives (1000 - 300) / 2 = 350 and (1000 - 200) / 2 = 400. The modal layer lies
    // directly below the window among the root's children.
    Check({{"[w.isShowing, w.isTop, w.inited, w.closeButton.name, w.x, w.y].join()", "true,true,true,closeButton,350,400"},
           {"root.GetChildAt(root.GetChildIndex(w) - 1).name", "ModalLayer"}});
    // The close button covers 260 to 300 across and 0 to 40 down in the window, so the offset
    // (280, 20) is its middle.
    Tap(350 + 280, 400 + 20);
    Check({{"[w.isShowing, log.join()].join()", "false,init,shown,hide"},
           {"(w.Dispose(), w.Show(), w.isShowing)", "false"}});
}

TEST_F(UiWidgetKindsBindingTest, DragsCarryTheirDataToTheDrop) {
    // StartDrag is called from the touch handler because it needs a finger that is down; it logs
    // true here and returns false at the end of the test.
    Run("globalThis.src = new U.Component(); src.SetSize(100, 100); src.AddChild(box(100, 100)); root.AddChild(src);"
        "globalThis.bin = new U.Component(); bin.name = 'bin'; bin.SetXY(500, 500); bin.SetSize(200, 200);"
        "bin.AddChild(box(200, 200)); root.AddChild(bin);"
        "src.onTouchBegin.Add(c => log.push('start:' + U.DragDropManager.inst.StartDrag(src, 'ui://Icons/apple', { id: 7 })));"
        "bin.AddEventListener('onDrop', c => log.push('drop:' + c.data.id + ':' + c.sender.name));");
    auto& stage = ui::Stage::Instance();
    stage.BeginTouch(0, At(50, 50));
    Frames(1);
    Check({{"[U.DragDropManager.inst.dragging, U.DragDropManager.inst.source === src].join()", "true,true"},
           {"U.DragDropManager.inst.dragAgent.url", "ui://Icons/apple"}});
    stage.MoveTouch(0, At(600, 600));
    Frames(1);
    // The agent's corner stays 50 left of and above the finger: 600 - 50 = 550.
    Check({{"[U.DragDropManager.inst.dragAgent.x, U.DragDropManager.inst.dragAgent.y].join()", "550,550"}});
    // The finger is over `bin`, which covers 500 to 700 both ways. Lifting it sends onDrop there
    // with the object given to StartDrag, and ends the drag.
    stage.EndTouch(0);
    Frames(1);
    Check({{"log.join()", "start:true,drop:7:bin"}, {"U.DragDropManager.inst.dragging", "false"}});
    Run("U.DragDropManager.inst.Cancel();");
    Check({{"U.DragDropManager.inst.StartDrag(src, 'x', null)", "false"},  // no finger down
           {"(p => [p.count, p.GetObject('ui://Nowhere/x')].join())(new U.ObjectPool())", "0,"}});
}

}  // namespace
