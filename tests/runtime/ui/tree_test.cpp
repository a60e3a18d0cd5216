/*
 * Builds trees of nodes and checks the flat column of cells that the tree makes from them. Nodes
 * hold the structure and the expanded state; a cell exists only while its node is shown, and
 * changes to the nodes appear in the cells at once. Most checks compare one string made from the
 * cells' titles and indents, others send taps at fixed heights or record the order of callbacks.
 * The last test covers refused node operations, the depth limit and what is left of the nodes once
 * their tree is disposed.
 */
#include <string>
#include <vector>

#include "runtime/ui/button.h"
#include "runtime/ui/tree.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using ui::TreeNode;

class TreeTest : public uitest::WidgetTest {
protected:
    // With an indent of 20 a cell is shifted by (level - 1) * 20: nodes directly under the root
    // get 0, level 2 gets 20, level 3 gets 40.
    void SetUp() override {
        WidgetTest::SetUp();
        tree = OnRoot<ui::Tree>(0, 0, 300, 800);
        tree->SetIndent(20);
    }
    // The text is set before the node joins its parent, because joining a shown tree renders the
    // cell at once and the render callback reads the text.
    static std::shared_ptr<TreeNode> Node(const std::shared_ptr<TreeNode>& parent, const std::string& text, bool folder) {
        auto n = std::make_shared<TreeNode>(folder);
        n->SetText(text);
        parent->AddChild(n);
        return n;
    }
    // The cells' titles in order, each with its indent.
    std::string Shown() const {
        // Needs cells that are buttons with a child named "indent". The hand-built cells further
        // down have no such child, and their test counts the cells instead.
        std::string out;
        for (int i = 0; i < tree->NumChildren(); ++i) {
            auto cell = std::static_pointer_cast<ui::Button>(tree->GetChildAt(i));
            out += (out.empty() ? "" : " ") + cell->Title() + "@" + std::to_string(static_cast<int>(cell->GetChild("indent")->Width()));
        }
        return out;
    }
    std::shared_ptr<ui::Tree> tree;
};

TEST_F(TreeTest, FoldersShowTheirChildrenDepthFirstWhileExpanded) {
    auto root = tree->RootNode();
    auto fruit = Node(root, "fruit", true);
    auto apple = Node(fruit, "apple", false);
    auto veg = Node(root, "veg", true);
    Node(veg, "leek", false);
    auto nuts = Node(fruit, "nuts", true);
    Node(nuts, "pecan", false);
    EXPECT_EQ(Shown(), "fruit@0 veg@0");
    // The level comes from the node's place in the tree, so it is right even while the node has no
    // visible cell.
    EXPECT_EQ(nuts->Level(), 2);

    fruit->SetExpanded(true);
    EXPECT_EQ(Shown(), "fruit@0 apple@20 nuts@20 veg@0");
    nuts->SetExpanded(true);
    veg->SetExpanded(true);
    EXPECT_EQ(Shown(), "fruit@0 apple@20 nuts@20 pecan@40 veg@0 leek@20");
    EXPECT_EQ(tree->GetChildAt(3)->Y(), 3 * 40);  // laid out as a column of the cells

    fruit->SetExpanded(false);  // the nested folder keeps its state for the next time
    EXPECT_EQ(Shown(), "fruit@0 veg@0 leek@20");
    fruit->SetExpanded(true);
    EXPECT_EQ(Shown(), "fruit@0 apple@20 nuts@20 pecan@40 veg@0 leek@20");

    // Adding, moving and removing nodes show at once.
    Node(fruit, "fig", false);
    // Fruit has three children here, so index 5 lies past the end and puts apple last.
    fruit->SetChildIndex(apple, 5);
    EXPECT_EQ(Shown(), "fruit@0 nuts@20 pecan@40 fig@20 apple@20 veg@0 leek@20");
    // Nuts still belongs to fruit at this point: adding it elsewhere takes it out of the old
    // parent first. It is still expanded, so pecan moves along.
    veg->AddChildAt(nuts, 0);  // a moved subtree comes with its level
    EXPECT_EQ(Shown(), "fruit@0 fig@20 apple@20 veg@0 nuts@20 pecan@40 leek@20");
    root->RemoveChild(veg);
    EXPECT_EQ(Shown(), "fruit@0 fig@20 apple@20");
    EXPECT_FALSE(veg->GetTree());
    // Removing veg detaches everything below it, so nuts loses its cell too.
    EXPECT_FALSE(nuts->Cell());
    apple->SetText("APPLE");
    EXPECT_EQ(Shown(), "fruit@0 fig@20 APPLE@20");
}

TEST_F(TreeTest, CallbacksFillCellsAndLoadFoldersLazily) {
    std::vector<std::string> log;
    // Logs 1 when the node already knows its cell at the time of the call, so the callback may use
    // either of them.
    tree->TreeNodeRenderCallback = [&](TreeNode* node, ui::Object* cell) {
        log.push_back("render:" + node->Text() + ":" + std::to_string(node->Cell().get() == cell));
    };
    // Runs before the folder's cells are made, so a child added here shows in the same expansion.
    // The check for no children keeps a second opening from adding another one. AddChild works on
    // shared pointers, hence shared_from_this on the raw node.
    tree->TreeNodeWillExpandCallback = [&](TreeNode* node, bool expand) {
        log.push_back(std::string(expand ? "open:" : "close:") + node->Text());
        if (expand && node->NumChildren() == 0) Node(node->shared_from_this(), "child", false);
    };
    auto folder = Node(tree->RootNode(), "folder", true);
    folder->SetExpanded(true);
    folder->SetExpanded(true);  // unchanged: no call
    folder->SetExpanded(false);
    EXPECT_EQ(log, (std::vector<std::string>{"render:folder:1", "open:folder", "render:folder:1", "render:child:1",
                                             "close:folder", "render:folder:1"}));
}

TEST_F(TreeTest, ClicksToggleFoldersAndSelectNodes) {
    auto a = Node(tree->RootNode(), "a", true);
    Node(a, "a1", false);
    auto b = Node(tree->RootNode(), "b", true);
    auto b1 = Node(b, "b1", false);
    // Cells are 40 high, so y 20 hits the first row and y 60 the second.
    Tap(100, 20);  // the cell only selects while click to expand is off
    EXPECT_EQ(tree->GetSelectedNode(), a);
    EXPECT_FALSE(a->Expanded());
    tree->SetClickToExpand(1);
    Tap(100, 20);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(Shown(), "a@0 a1@20 b@0");
    Tap(100, 60);
    ASSERT_TRUE(tree->GetSelectedNode());
    EXPECT_EQ(tree->GetSelectedNode()->Text(), "a1");
    EXPECT_EQ(tree->NodeOfCell(tree->GetChildAt(1).get())->Text(), "a1");

    tree->SelectNode(b1);  // expands what is above it
    EXPECT_TRUE(b->Expanded());
    EXPECT_EQ(tree->GetSelectedNode(), b1);
    tree->UnselectNode(b1);
    EXPECT_FALSE(tree->GetSelectedNode());
    tree->CollapseAll();
    EXPECT_EQ(Shown(), "a@0 b@0");
    // Only the branch of b opens; a stays collapsed.
    tree->ExpandAll(b);
    EXPECT_EQ(Shown(), "a@0 b@0 b1@20");
}

TEST_F(TreeTest, AnExpandButtonTogglesItsFolderWithoutSelecting) {
    // Cells made from a hand-built item with an expand button at their left.
    tree->SetItemCreator([](const std::string&) {
        auto cell = std::make_shared<ui::Button>();
        cell->SetSize(300, 40);
        auto arrow = std::make_shared<ui::Graph>();
        arrow->SetName("expandButton");
        arrow->SetSize(40, 40);
        arrow->DrawRect(40, 40, 0, engine::Color::Black(), engine::Color::Black());
        cell->AddChild(arrow);
        return std::static_pointer_cast<ui::Object>(cell);
    });
    tree->SetDefaultItem("ui://hand/cell");
    auto a = Node(tree->RootNode(), "a", true);
    Node(a, "a1", false);
    // x 20 lies on the arrow, so the tap toggles the folder and leaves the selection empty.
    Tap(20, 20);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(tree->NumChildren(), 2);
    EXPECT_FALSE(tree->GetSelectedNode());
    Tap(20, 20);
    EXPECT_FALSE(a->Expanded());
    EXPECT_EQ(tree->NumChildren(), 1);
    // A cell a script took out lives on after its tree: its button does nothing then.
    auto kept = tree->GetChildAt(0);
    // Moving the cell to the root takes it out of the tree before Dispose, and it still lies under
    // the next tap.
    ui::Root::Instance()->AddChild(kept);
    tree->Dispose();
    Tap(20, 20);
    EXPECT_FALSE(a->Expanded());
}

TEST_F(TreeTest, BadNodeOperationsAreRefused) {
    auto root = tree->RootNode();
    auto folder = Node(root, "f", true);
    auto leaf = Node(folder, "l", false);
    EXPECT_FALSE(leaf->AddChild(std::make_shared<TreeNode>()));   // a leaf holds no children
    EXPECT_FALSE(folder->AddChild(folder));                        // itself
    EXPECT_FALSE(folder->AddChild(root));                          // a parent
    EXPECT_FALSE(folder->AddChild(nullptr));
    root->SetExpanded(false);                                      // the root stays open
    EXPECT_TRUE(root->Expanded());
    // A chain as deep as allowed, then one more.
    auto deep = std::make_shared<TreeNode>(true);
    auto at = deep;
    // AddChild returns the added node, so at walks down to the deepest one. Starting at 1 counts
    // deep itself, which makes a chain of exactly MaxDepth folders.
    for (int i = 1; i < TreeNode::MaxDepth; ++i) at = at->AddChild(std::make_shared<TreeNode>(true));
    ASSERT_TRUE(at);
    EXPECT_TRUE(root->AddChild(deep));
    EXPECT_FALSE(at->AddChild(std::make_shared<TreeNode>(true)));
    tree->ExpandAll();
    // The cells are f, l and the MaxDepth folders of the chain; the root has no cell of its own.
    EXPECT_EQ(tree->NumChildren(), 2 + TreeNode::MaxDepth);
    // A disposed tree lets its nodes go.
    tree->Dispose();
    EXPECT_FALSE(folder->GetTree());
    EXPECT_FALSE(folder->Cell());
    // Without a tree the node still keeps its own expanded state.
    folder->SetExpanded(true);
    EXPECT_TRUE(folder->Expanded());
}

}  // namespace
