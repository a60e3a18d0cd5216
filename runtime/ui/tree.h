#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/ui/list.h"

namespace ui {

class Tree;

// One node of a tree: a folder holds child nodes and expands or collapses, a leaf holds none. A
// node shows as one cell of its tree while every folder above it is expanded. Its text and icon go
// to its cell's title and icon.
class TreeNode : public std::enable_shared_from_this<TreeNode> {
public:
    // Nodes nest at most this deep below the root.
    static constexpr int MaxDepth = 256;

    explicit TreeNode(bool isFolder = false, std::string resourceUrl = {});
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    bool IsFolder() const { return _isFolder; }
    // The item the cell is made from; empty: the tree's default item.
    const std::string& ResourceUrl() const { return _resourceUrl; }
    std::shared_ptr<TreeNode> Parent() const { return _parent.lock(); }
    // The tree the node is in (through its parents), or null.
    std::shared_ptr<Tree> GetTree() const { return _tree.lock(); }
    // The node's cell while it shows, else null.
    const std::shared_ptr<Object>& Cell() const { return _cell; }
    // 0 for a tree's root node, 1 for its children...
    int Level() const { return _level; }

    // Whatever a script stored.
    std::any Data;
    std::any GetData() const { return Data; }
    void SetData(std::any data) { Data = std::move(data); }

    bool Expanded() const { return _expanded; }
    // Folders only. The tree's will-expand callback runs first and may add the children.
    void SetExpanded(bool expanded);
    // Expands every folder above it.
    void ExpandToRoot();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const std::string& Icon() const { return _icon; }
    void SetIcon(std::string icon);

    // Folders only; refused (null) for a leaf, for the node itself or one of its parents, or below
    // MaxDepth. A node that has a parent moves.
    std::shared_ptr<TreeNode> AddChild(const std::shared_ptr<TreeNode>& child);
    // The index is clamped to 0..NumChildren.
    std::shared_ptr<TreeNode> AddChildAt(const std::shared_ptr<TreeNode>& child, int index);
    std::shared_ptr<TreeNode> RemoveChild(const std::shared_ptr<TreeNode>& child);
    std::shared_ptr<TreeNode> RemoveChildAt(int index);
    // From beginIndex to endIndex inclusive (-1: to the last).
    void RemoveChildren(int beginIndex = 0, int endIndex = -1);
    std::shared_ptr<TreeNode> GetChildAt(int index) const;
    int GetChildIndex(const TreeNode* child) const;
    void SetChildIndex(const std::shared_ptr<TreeNode>& child, int index);
    void SwapChildren(const std::shared_ptr<TreeNode>& a, const std::shared_ptr<TreeNode>& b);
    int NumChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<std::shared_ptr<TreeNode>>& Children() const { return _children; }
    std::shared_ptr<TreeNode> GetPrevSibling() const;
    std::shared_ptr<TreeNode> GetNextSibling() const;

private:
    friend class Tree;
    // The node and everything below it join (or leave) a tree at these levels.
    void setTree(const std::shared_ptr<Tree>& tree, int level);
    // How many levels the subtree reaches below this node.
    int height() const;

    bool _isFolder;
    std::string _resourceUrl;
    std::weak_ptr<TreeNode> _parent;
    std::weak_ptr<Tree> _tree;
    std::vector<std::shared_ptr<TreeNode>> _children;
    std::shared_ptr<Object> _cell;
    int _level = 0;
    bool _expanded = false;
    std::string _text, _icon;
};

// A list that shows a tree of nodes: one cell per shown node, in depth-first order, each indented by
// its level (its cell's "indent" child gets the width). A cell's "expanded" controller shows page 1
// while its folder is expanded, its "leaf" controller page 1 for a leaf; a click on its
// "expandButton" child toggles its folder, and so does a click on the cell itself when click to
// expand is on. Without a default item the cells are the toolkit's plain items.
class Tree : public List {
public:
    Tree();

    // The hidden root: always expanded, its children are the top level.
    const std::shared_ptr<TreeNode>& RootNode();

    // Pixels per level.
    int Indent() const { return _indent; }
    void SetIndent(int indent);
    // 0: only the expand button toggles a folder; 1: a click on its cell does too.
    int ClickToExpand() const { return _clickToExpand; }
    void SetClickToExpand(int mode) { _clickToExpand = mode == 0 ? 0 : 1; }

    // Called whenever a node's cell is filled: (node, cell).
    using NodeRenderer = std::function<void(TreeNode*, Object*)>;
    NodeRenderer TreeNodeRenderCallback;
    // Called when a folder is about to show (true) or hide (false) its children: (node, expanded).
    using NodeWillExpand = std::function<void(TreeNode*, bool)>;
    NodeWillExpand TreeNodeWillExpandCallback;

    // The node shown by a cell of this tree, or null.
    std::shared_ptr<TreeNode> NodeOfCell(const Object* cell) const;
    std::shared_ptr<TreeNode> GetSelectedNode() const;
    std::vector<std::shared_ptr<TreeNode>> GetSelectedNodes() const;
    // Expands the folders above the node so that it shows, then selects it.
    void SelectNode(const std::shared_ptr<TreeNode>& node, bool scrollItToView = false);
    void UnselectNode(const std::shared_ptr<TreeNode>& node);
    // Every folder at and below `folder` (null: the root).
    void ExpandAll(const std::shared_ptr<TreeNode>& folder = nullptr);
    void CollapseAll(const std::shared_ptr<TreeNode>& folder = nullptr);

    void SetupBeforeAdd(const nlohmann::json& desc) override;
    void Dispose() override;

private:
    friend class TreeNode;
    static constexpr float PlainCellHeight = 40;

    bool shows(const TreeNode& node) const;
    // The list index after the cells of everything shown before the node.
    int insertIndexOf(const TreeNode& node) const;
    void showSubtree(TreeNode& node);
    void hideSubtree(TreeNode& node, bool withNode);
    void createCell(TreeNode& node, int index);
    void renderCell(TreeNode& node);
    void removeCell(TreeNode& node);
    void nodeAdded(TreeNode& node);
    void nodeRemoved(TreeNode& node);
    void nodeExpanded(TreeNode& node);
    void nodeChanged(TreeNode& node);
    void onClickItem(EventContext& context);
    void setExpandedBelow(const std::shared_ptr<TreeNode>& folder, bool expanded);

    std::shared_ptr<TreeNode> _rootNode;
    int _indent = 15;
    int _clickToExpand = 0;
    std::unordered_map<const Object*, std::weak_ptr<TreeNode>> _nodeOfCell;
    std::unordered_set<const Object*> _wiredCells;
};

}  // namespace ui
