/*
 * Keeps a flat list of cells in step with a hierarchy of nodes. A change to a node updates its
 * links, level or flag and tells its tree, which makes, refills or pools the cells affected. Nodes
 * own their children and hold parent and tree weakly; the tree maps each cell back to its node for
 * clicks and selection. A cell is made only after its parent's, because its list index is worked
 * out from the cells already there. Script callbacks run in the middle of these steps, so several
 * of them check state again afterwards.
 */
#include "runtime/ui/tree.h"

#include <algorithm>

#include "runtime/engine/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/plain_item.h"

namespace ui {

// ---- nodes ----

TreeNode::TreeNode(bool isFolder, std::string resourceUrl) : _isFolder(isFolder), _resourceUrl(std::move(resourceUrl)) {}

// Walks with its own stack instead of recursion, giving each child its parent's level plus one. A
// null tree detaches the whole subtree.
void TreeNode::setTree(const std::shared_ptr<Tree>& tree, int level) {
    std::vector<std::pair<TreeNode*, int>> stack{{this, level}};
    while (!stack.empty()) {
        auto [node, at] = stack.back();
        stack.pop_back();
        node->_tree = tree;
        node->_level = at;
        for (auto& c : node->_children) stack.emplace_back(c.get(), at + 1);
    }
}

int TreeNode::height() const {
    int most = 0;
    std::vector<std::pair<const TreeNode*, int>> stack{{this, 0}};
    while (!stack.empty()) {
        auto [node, at] = stack.back();
        stack.pop_back();
        most = std::max(most, at);
        for (auto& c : node->_children) stack.emplace_back(c.get(), at + 1);
    }
    return most;
}

void TreeNode::SetExpanded(bool expanded) {
    if (!_isFolder || expanded == _expanded) return;
    auto tree = GetTree();
    // The root always shows its children.
    if (tree && tree->_rootNode.get() == this) return;
    // The callback may drop the last outside reference to this node.
    auto keep = shared_from_this();
    if (tree && tree->TreeNodeWillExpandCallback) {
        // Called through a copy, since the callback may replace or clear the tree's member while
        // it runs.
        auto callback = tree->TreeNodeWillExpandCallback;
        callback(this, expanded);
        // If the callback disposed the tree or took the node out of it, only the flag is set and
        // no cells are touched.
        if (tree->IsDisposed() || GetTree() != tree) tree.reset();
    }
    _expanded = expanded;
    if (tree) tree->nodeExpanded(*this);
}

// Goes from the nearest folder up. A folder without a cell only records its flag; when the topmost
// closed one opens, showSubtree follows the flags down and makes the cells.
void TreeNode::ExpandToRoot() {
    for (auto p = Parent(); p; p = p->Parent()) p->SetExpanded(true);
}

void TreeNode::SetText(std::string text) {
    _text = std::move(text);
    if (auto tree = GetTree()) tree->nodeChanged(*this);
}

void TreeNode::SetIcon(std::string icon) {
    _icon = std::move(icon);
    if (auto tree = GetTree()) tree->nodeChanged(*this);
}

std::shared_ptr<TreeNode> TreeNode::AddChild(const std::shared_ptr<TreeNode>& child) {
    return AddChildAt(child, NumChildren());
}

std::shared_ptr<TreeNode> TreeNode::AddChildAt(const std::shared_ptr<TreeNode>& child, int index) {
    if (!child || !_isFolder) return nullptr;
    // A cycle would make the walks over parents and children endless, so the check starts at this
    // node itself.
    for (const TreeNode* p = this; p; p = p->_parent.lock().get())
        if (p == child.get()) return nullptr;
    if (child->_parent.lock().get() == this) {
        SetChildIndex(child, index);
        return child;
    }
    auto tree = GetTree();
    // The deepest node of the moved subtree counts, not just the child: at level 254 a child with
    // one level below it fits (254 + 1 + 1 = 256), one with two does not. Checked before the old
    // parent lets go, so a refusal leaves the child where it was.
    if (_level + 1 + child->height() > MaxDepth) {
        engine::Log::Warning("tree node: nodes nest at most " + std::to_string(MaxDepth) + " deep; child refused");
        return nullptr;
    }
    if (auto old = child->Parent()) old->RemoveChild(child);
    index = std::clamp(index, 0, NumChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = weak_from_this();
    // The level must be set before nodeAdded, because renderCell works out the indent from it.
    child->setTree(tree, _level + 1);
    if (tree) tree->nodeAdded(*child);
    return child;
}

std::shared_ptr<TreeNode> TreeNode::RemoveChild(const std::shared_ptr<TreeNode>& child) {
    const int index = GetChildIndex(child.get());
    return index < 0 ? nullptr : RemoveChildAt(index);
}

std::shared_ptr<TreeNode> TreeNode::RemoveChildAt(int index) {
    if (index < 0 || index >= NumChildren()) return nullptr;
    auto child = _children[static_cast<std::size_t>(index)];
    // The cells go back to the pool while the node is still linked; the local pointer keeps the
    // node alive after the erase.
    if (auto tree = GetTree()) tree->nodeRemoved(*child);
    _children.erase(_children.begin() + index);
    child->_parent.reset();
    child->setTree(nullptr, 0);
    return child;
}

void TreeNode::RemoveChildren(int beginIndex, int endIndex) {
    if (endIndex < 0 || endIndex >= NumChildren()) endIndex = NumChildren() - 1;
    beginIndex = std::max(beginIndex, 0);
    // Goes from the back so that removals do not shift the indexes still to come: with five
    // children, 1 to 3 removes 3, 2, 1. An empty node gives endIndex -1 and no step.
    for (int i = endIndex; i >= beginIndex && i < NumChildren(); --i) RemoveChildAt(i);
}

std::shared_ptr<TreeNode> TreeNode::GetChildAt(int index) const {
    if (index < 0 || index >= NumChildren()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int TreeNode::GetChildIndex(const TreeNode* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

// `index` is the position after the move: in [a, b, c, d], moving a to 2 gives [b, c, a, d]. The
// subtree's cells are pooled and made again at the new place; expanded flags stay, so open folders
// show open again.
void TreeNode::SetChildIndex(const std::shared_ptr<TreeNode>& child, int index) {
    const int from = GetChildIndex(child.get());
    if (from < 0) return;
    index = std::clamp(index, 0, NumChildren() - 1);
    if (index == from) return;
    auto tree = GetTree();
    if (tree) tree->nodeRemoved(*child);
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, child);
    if (tree) tree->nodeAdded(*child);
}

void TreeNode::SwapChildren(const std::shared_ptr<TreeNode>& a, const std::shared_ptr<TreeNode>& b) {
    const int i = GetChildIndex(a.get()), j = GetChildIndex(b.get());
    if (i < 0 || j < 0 || i == j) return;
    // Uses the indexes read before the first move: in [a, x, b], a to 2 gives [x, b, a], then b to
    // 0 gives [b, x, a].
    SetChildIndex(a, j);
    SetChildIndex(b, i);
}

std::shared_ptr<TreeNode> TreeNode::GetPrevSibling() const {
    auto p = Parent();
    if (!p) return nullptr;
    return p->GetChildAt(p->GetChildIndex(this) - 1);
}

std::shared_ptr<TreeNode> TreeNode::GetNextSibling() const {
    auto p = Parent();
    if (!p) return nullptr;
    const int i = p->GetChildIndex(this);
    // Without the check, a not-found -1 would become 0 and return the first child.
    return i < 0 ? nullptr : p->GetChildAt(i + 1);
}

// ---- tree ----

Tree::Tree() : _rootNode(std::make_shared<TreeNode>(true)) {
    _rootNode->_expanded = true;
    SetItemCreator([this](const std::string& url) -> std::shared_ptr<Object> {
        if (url == PlainItemUrl) return MakePlainItem(std::max(Width(), 1.0f), PlainCellHeight);
        return ObjectFactory::CreateObjectFromURL(url);
    });
    OnClickItem().Add([this](EventContext& c) { onClickItem(c); });
}

const std::shared_ptr<TreeNode>& Tree::RootNode() {
    // No shared pointer to the tree exists yet in the constructor, so the root is bound on the
    // first call. Children take the tree from their parent, so the root must have it before nodes
    // are added.
    if (_rootNode->_tree.expired() && !IsDisposed()) _rootNode->_tree = std::static_pointer_cast<Tree>(shared_from_this());
    return _rootNode;
}

void Tree::SetIndent(int indent) {
    if (IsDisposed()) return;
    _indent = std::clamp(indent, 0, 10000);
    for (auto& [cell, weak] : _nodeOfCell)
        if (auto node = weak.lock()) renderCell(*node);
}

std::shared_ptr<TreeNode> Tree::NodeOfCell(const Object* cell) const {
    auto it = _nodeOfCell.find(cell);
    return it == _nodeOfCell.end() ? nullptr : it->second.lock();
}

bool Tree::shows(const TreeNode& node) const {
    if (&node == _rootNode.get()) return true;
    if (node._tree.lock().get() != this || !node._cell) return false;
    // A cell alone is not enough: every folder up to this tree's root must be expanded and have a
    // cell too. A chain that ends before the root counts as not shown.
    for (auto p = node.Parent(); p; p = p->Parent()) {
        if (p == _rootNode) return true;
        if (!p->_expanded || !p->_cell) return false;
    }
    return false;
}

int Tree::insertIndexOf(const TreeNode& node) const {
    // After the last shown cell of the previous sibling's subtree, else right after the parent.
    const TreeNode* before = nullptr;
    if (auto prev = node.GetPrevSibling()) {
        before = prev.get();
        // Descends through last children while they have cells. With A expanded over A1 and A2 at
        // list indexes 0 to 2, its next sibling B comes after A2, at 3.
        while (before->_expanded && !before->_children.empty() && before->_children.back()->_cell)
            before = before->_children.back().get();
    } else if (auto parent = node.Parent(); parent && parent != _rootNode) {
        before = parent.get();
    }
    if (!before || !before->_cell) return 0;
    const int at = GetChildIndex(before->_cell.get());
    return at < 0 ? NumChildren() : at + 1;
}

void Tree::createCell(TreeNode& node, int index) {
    const std::string& url = !node._resourceUrl.empty() ? node._resourceUrl : !DefaultItem().empty() ? DefaultItem()
                                                                                                   : std::string(PlainItemUrl);
    auto cell = GetFromPool(url);
    if (!cell) return;
    node._cell = cell;
    _nodeOfCell[cell.get()] = node.weak_from_this();
    // Cells come back from the pool for other nodes, so the click handler is added only the first
    // time a cell is seen, and it looks up the node at click time instead of capturing one.
    if (auto* c = dynamic_cast<Component*>(cell.get()); c && _wiredCells.insert(cell.get()).second) {
        if (auto button = c->GetChild("expandButton")) {
            // Scripts may keep a cell beyond its tree: both are held weakly.
            std::weak_ptr<Object> weakCell = cell, weakTree = weak_from_this();
            button->OnClick().Add([weakTree, weakCell](EventContext& e) {
                auto tree = std::static_pointer_cast<Tree>(weakTree.lock());
                auto owner = tree && !tree->IsDisposed() ? tree->NodeOfCell(weakCell.lock().get()) : nullptr;
                if (!owner) return;
                // With click to expand on, a second toggle from the same click would undo this
                // one.
                e.StopPropagation();
                owner->SetExpanded(!owner->Expanded());
            });
        }
    }
    AddChildAt(cell, index);
    renderCell(node);
}

void Tree::renderCell(TreeNode& node) {
    auto cell = node._cell;
    if (!cell) return;
    if (auto* c = dynamic_cast<Component*>(cell.get())) {
        if (auto indent = c->GetChild("indent")) {
            // Level 1 gets no indent; with the default of 15, level 3 gets (3 - 1) * 15 = 30.
            indent->SetWidth(static_cast<float>(std::max(0, node._level - 1) * _indent));
            // The plain cell's title follows its indent.
            if (auto title = c->GetChild("title"); title && c->GetPackageItem() == nullptr)
                title->SetX(indent->X() + indent->Width() + 8);
        }
        if (auto expanded = c->GetController("expanded"); expanded && expanded->PageCount() > 1)
            expanded->SetSelectedIndex(node._expanded ? 1 : 0);
        if (auto leaf = c->GetController("leaf"); leaf && leaf->PageCount() > 1)
            leaf->SetSelectedIndex(node._isFolder ? 0 : 1);
    }
    ShowTitleOn(cell.get(), node._text);
    ShowIconOn(cell.get(), node._icon);
    // Runs last so that it can override the title, icon and pages set above.
    if (TreeNodeRenderCallback) {
        auto callback = TreeNodeRenderCallback;
        callback(&node, cell.get());
    }
}

void Tree::removeCell(TreeNode& node) {
    auto cell = std::move(node._cell);
    node._cell.reset();
    if (!cell) return;
    // Unmapped before it is pooled, so a pooled cell finds no node and its expand button does
    // nothing.
    _nodeOfCell.erase(cell.get());
    RemoveChildToPool(cell);
}

// Shows the node's cell and, while it is expanded, its children's, depth first.
void Tree::showSubtree(TreeNode& node) {
    if (IsDisposed()) return;
    if (&node != _rootNode.get() && !node._cell) createCell(node, insertIndexOf(node));
    if (!node._expanded || (&node != _rootNode.get() && !node._cell)) return;
    // Making a cell runs the render callback, which may change the child list: hence the copy, and
    // the skip of children that have moved away.
    for (auto& child : std::vector<std::shared_ptr<TreeNode>>(node._children))
        if (child->Parent().get() == &node) showSubtree(*child);
}

// Ignores expanded flags, since on a collapse the node's own is already false. Nodes without a
// cell pass through removeCell unchanged.
void Tree::hideSubtree(TreeNode& node, bool withNode) {
    std::vector<TreeNode*> stack;
    for (auto& c : node._children) stack.push_back(c.get());
    while (!stack.empty()) {
        TreeNode* n = stack.back();
        stack.pop_back();
        removeCell(*n);
        for (auto& c : n->_children) stack.push_back(c.get());
    }
    if (withNode) removeCell(node);
}

void Tree::nodeAdded(TreeNode& node) {
    auto parent = node.Parent();
    // Under a closed or hidden folder nothing is made now; showSubtree makes the cell when the
    // folders above open.
    if (IsDisposed() || !parent || !shows(*parent) || !parent->_expanded) return;
    showSubtree(node);
}

void Tree::nodeRemoved(TreeNode& node) { hideSubtree(node, true); }

void Tree::nodeExpanded(TreeNode& node) {
    if (IsDisposed()) return;
    if (node._cell) renderCell(node);
    // Checked again because the render callback may have taken the cell away.
    if (!node._cell) return;
    if (node._expanded) {
        for (auto& child : std::vector<std::shared_ptr<TreeNode>>(node._children)) showSubtree(*child);
    } else {
        hideSubtree(node, false);
    }
}

void Tree::nodeChanged(TreeNode& node) {
    if (!IsDisposed()) renderCell(node);
}

void Tree::onClickItem(EventContext& context) {
    if (IsDisposed() || _clickToExpand == 0) return;
    auto node = NodeOfCell(dynamic_cast<Object*>(context.Initiator()));
    if (node && node->IsFolder()) node->SetExpanded(!node->Expanded());
}

std::shared_ptr<TreeNode> Tree::GetSelectedNode() const {
    const int index = SelectedIndex();
    return index < 0 ? nullptr : NodeOfCell(GetChildAt(index).get());
}

std::vector<std::shared_ptr<TreeNode>> Tree::GetSelectedNodes() const {
    std::vector<std::shared_ptr<TreeNode>> out;
    for (int index : GetSelection())
        if (auto node = NodeOfCell(GetChildAt(index).get())) out.push_back(std::move(node));
    return out;
}

void Tree::SelectNode(const std::shared_ptr<TreeNode>& node, bool scrollItToView) {
    if (IsDisposed() || !node || node->GetTree().get() != this || node == _rootNode) return;
    node->ExpandToRoot();
    if (!node->_cell) return;
    AddSelection(GetChildIndex(node->_cell.get()), scrollItToView);
}

void Tree::UnselectNode(const std::shared_ptr<TreeNode>& node) {
    if (IsDisposed() || !node || !node->_cell) return;
    RemoveSelection(GetChildIndex(node->_cell.get()));
}

void Tree::ExpandAll(const std::shared_ptr<TreeNode>& folder) { setExpandedBelow(folder, true); }
void Tree::CollapseAll(const std::shared_ptr<TreeNode>& folder) { setExpandedBelow(folder, false); }

// Folders first, so that expanding shows each level before the next.
void Tree::setExpandedBelow(const std::shared_ptr<TreeNode>& folder, bool expanded) {
    if (IsDisposed()) return;
    std::vector<std::shared_ptr<TreeNode>> stack{folder ? folder : RootNode()};
    while (!stack.empty()) {
        auto node = std::move(stack.back());
        stack.pop_back();
        if (node->GetTree().get() != this) continue;
        node->SetExpanded(expanded);
        // Read after SetExpanded, so children added by the will-expand callback are included.
        // Pushed in reverse so that the first child is handled first.
        for (auto it = node->_children.rbegin(); it != node->_children.rend(); ++it) stack.push_back(*it);
    }
}

void Tree::SetupBeforeAdd(const nlohmann::json& d) {
    List::SetupBeforeAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    // Clamped as a 64-bit value before the cast, so 5000000000 becomes 10000 instead of a cut-off
    // int.
    if (auto it = d.find("indent"); it != d.end() && it->is_number_integer())
        SetIndent(static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, 10000)));
    if (auto it = d.find("clickToExpand"); it != d.end() && it->is_boolean()) SetClickToExpand(it->get<bool>() ? 1 : 0);
}

void Tree::Dispose() {
    if (IsDisposed()) return;
    TreeNodeRenderCallback = nullptr;
    TreeNodeWillExpandCallback = nullptr;
    std::vector<TreeNode*> stack{_rootNode.get()};
    while (!stack.empty()) {
        TreeNode* n = stack.back();
        stack.pop_back();
        n->_cell.reset();
        for (auto& c : n->_children) stack.push_back(c.get());
    }
    // Nodes that scripts still hold keep their text and children, but without a tree their later
    // changes no longer reach this object.
    _rootNode->setTree(nullptr, 0);
    _nodeOfCell.clear();
    _wiredCells.clear();
    List::Dispose();
}

}  // namespace ui
