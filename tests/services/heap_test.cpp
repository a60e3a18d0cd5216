/*
 * Tests an intrusive binary heap with the least node on top, where each node records its own slot
 * in Index. The tests push nodes they own, then compare slots, node addresses and Index values
 * after each kind of change. Exact slot layouts are expected, not just pop order, so a change in
 * how ties are settled fails here even if the heap stays valid. A long random run then checks the
 * same rules against a sorted multiset.
 */
#include "services/heap.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <vector>

namespace Tovik {
namespace {

// LessThan casts the other node without a check, so it may only be compared with another Node. Key
// is public so that tests can change it while the node is queued.
class Node final : public HeapNode {
public:
    explicit Node(int key = 0) : Key(key) {}
    bool LessThan(const HeapNode& other) const override { return Key < static_cast<const Node&>(other).Key; }
    int Key;
};

// Nodes with stable addresses, built from keys.
struct Nodes {
    // A deque appends without moving its elements, which matters because the heap hands back the
    // very addresses that were pushed.
    explicit Nodes(std::initializer_list<int> keys) {
        for (int k : keys) items.emplace_back(k);
    }
    Node& operator[](std::size_t i) { return items[i]; }
    std::deque<Node> items;
};

// Lists keys in slot order, which is not sorted order: 1, 4, 2 is a valid heap.
std::vector<int> slots(const Heap<Node>& heap) {
    std::vector<int> keys;
    for (int i = 0; i < heap.Count(); ++i) keys.push_back(heap.Get(i)->Key);
    return keys;
}

// Checks that each node's Index matches its slot and that no node is less than its parent. Slots 3
// and 4, for example, both have (i - 1) >> 1 = 1 as parent. A failed ASSERT here leaves only this
// function, so the calling test goes on.
void expectInvariants(const Heap<Node>& heap) {
    for (int i = 0; i < heap.Count(); ++i) {
        ASSERT_EQ(heap.Get(i)->Index, i);
        if (i > 0) {
            ASSERT_FALSE(heap.Get(i)->LessThan(*heap.Get((i - 1) >> 1))) << "slot " << i;
        }
    }
}

TEST(HeapTest, CapacityZeroOrNegativeBecomesFourAndDoubles) {
    for (int capacity : {0, -3}) {
        Heap<Node> heap(capacity);
        EXPECT_EQ(heap.Capacity(), 4);
        // The keys come in descending order, so each push has to rise to the top. Four fill the
        // starting capacity and the fifth forces the growth to 8.
        Nodes n{5, 4, 3, 2, 1};
        for (int i = 0; i < 4; ++i) heap.Push(n[i]);
        EXPECT_EQ(heap.Capacity(), 4);
        heap.Push(n[4]);
        EXPECT_EQ(heap.Capacity(), 8);
        expectInvariants(heap);
        std::vector<int> order;
        while (Node* top = heap.Pop()) order.push_back(top->Key);
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(heap.Capacity(), 8);  // never shrinks
    }
}

TEST(HeapTest, EmptyHeapAndOutOfRangeSlotsGiveNull) {
    Heap<Node> heap(4);
    EXPECT_TRUE(heap.Empty());
    EXPECT_EQ(heap.Top(), nullptr);
    EXPECT_EQ(heap.Pop(), nullptr);
    Nodes n{7};
    heap.Push(n[0]);
    EXPECT_EQ(heap.Get(-1), nullptr);
    EXPECT_EQ(heap.Get(heap.Count()), nullptr);
    EXPECT_EQ(heap.Get(0), &n[0]);
}

TEST(HeapTest, TiesFollowTheSlotRules) {
    struct Case {
        const char* name;
        std::vector<int> pushed;
        std::vector<int> expectedSlots;   // keys by slot before the pop
        std::vector<int> afterPop;        // keys by slot after one pop
        std::vector<int> afterPopOrigin;  // which pushed node sits in each slot after the pop
    };
    // When both children are equal, the left one is moved up; the second case shows it. Keys can't
    // tell equal nodes apart, so the last column gives positions in the push order.
    const Case cases[] = {
        // An equal node does not rise above its parent.
        {"equal keys", {5, 5, 5}, {5, 5, 5}, {5, 5}, {2, 1}},
        // The 2 of slot 1 moves to 0, the 9 to slot 1, the 2 of slot 2 stays.
        {"1 2 2 9", {1, 2, 2, 9}, {1, 2, 2, 9}, {2, 9, 2}, {1, 3, 2}},
        // An equal child does not rise: the former last (slot 2) goes to slot 0.
        {"1 3 3", {1, 3, 3}, {1, 3, 3}, {3, 3}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<Node> nodes;
        for (int k : c.pushed) nodes.emplace_back(k);
        Heap<Node> heap(4);
        for (Node& node : nodes) heap.Push(node);
        EXPECT_EQ(slots(heap), c.expectedSlots);
        if (c.pushed[0] == 5) {
            EXPECT_EQ(heap.Get(0), &nodes[0]);
        }
        Node* popped = heap.Pop();
        // The first node pushed is least or tied for least in each case, and ties don't displace
        // it, so it is the one popped.
        EXPECT_EQ(popped, &nodes[0]);
        EXPECT_EQ(popped->Index, -1);
        EXPECT_FALSE(heap.Contains(*popped));
        EXPECT_EQ(slots(heap), c.afterPop);
        for (std::size_t slot = 0; slot < c.afterPopOrigin.size(); ++slot)
            EXPECT_EQ(heap.Get(static_cast<int>(slot)), &nodes[c.afterPopOrigin[slot]]) << "slot " << slot;
        expectInvariants(heap);
    }
}

TEST(HeapTest, RemoveLastMiddleAndTop) {
    Nodes n{1, 4, 2, 8, 5, 3};
    Heap<Node> heap(4);
    for (int i = 0; i < 6; ++i) heap.Push(n[i]);
    // The keys were pushed in an order that already satisfies the heap, so none moved and the
    // slots below can be read off directly.
    ASSERT_EQ(slots(heap), (std::vector<int>{1, 4, 2, 8, 5, 3}));

    // The last slot: emptied, the others stay where they are.
    Node& last = *heap.Get(5);
    EXPECT_TRUE(heap.Remove(last));
    EXPECT_EQ(last.Index, -1);
    EXPECT_EQ(heap.Count(), 5);
    EXPECT_EQ(slots(heap), (std::vector<int>{1, 4, 2, 8, 5}));

    // A middle slot: the former last takes its place and is re-placed.
    Node& middle = *heap.Get(1);
    EXPECT_TRUE(heap.Remove(middle));
    EXPECT_EQ(middle.Index, -1);
    expectInvariants(heap);
    // Removing the 4 of slot 1 brings in the last node, 5. Its only child is 8, so it stays there.
    EXPECT_EQ(slots(heap), (std::vector<int>{1, 5, 2, 8}));

    // The 8 moves to the top and sinks past the 2, the lesser of its children 5 and 2.
    EXPECT_TRUE(heap.Remove(*heap.Top()));
    expectInvariants(heap);
    EXPECT_EQ(heap.Top()->Key, 2);
    EXPECT_FALSE(heap.Remove(middle));  // already out
}

TEST(HeapTest, NodesNotQueuedHereAreRefused) {
    Nodes n{1, 2, 3};
    Heap<Node> heap(4), other(4);
    heap.Push(n[0]);
    heap.Push(n[1]);
    // Its Index is a valid slot number in the first heap too, so membership must compare the node
    // at that slot and not just the number.
    other.Push(n[2]);  // Index 0 in the other heap

    Node neverQueued(0);
    neverQueued.Index = -1;
    Node fresh(0);  // a new node's slot reads 0, yet it is not the node at slot 0
    for (Node* node : {&neverQueued, &fresh, &n[2]}) {
        // A refused call must leave Index alone, since it may belong to another heap, as it does
        // for the last of these nodes.
        int index = node->Index;
        EXPECT_FALSE(heap.Contains(*node));
        EXPECT_FALSE(heap.Remove(*node));
        EXPECT_FALSE(heap.Update(*node));
        EXPECT_EQ(node->Index, index);
    }
    EXPECT_EQ(slots(heap), (std::vector<int>{1, 2}));
    EXPECT_EQ(other.Top(), &n[2]);
    EXPECT_EQ(n[2].Index, 0);

    // A node queued here already is not queued twice.
    EXPECT_FALSE(heap.Push(n[1]));
    EXPECT_FALSE(heap.Push(n[0]));
    EXPECT_EQ(slots(heap), (std::vector<int>{1, 2}));
    EXPECT_EQ(heap.Pop(), &n[0]);
    EXPECT_EQ(heap.Pop(), &n[1]);
    EXPECT_EQ(heap.Pop(), nullptr);
    // Once popped, a node can be queued again.
    EXPECT_TRUE(heap.Push(n[1]));
}

TEST(HeapTest, UpdateReplacesAChangedKeyBothWays) {
    Nodes n{10, 20, 30, 40, 50};
    Heap<Node> heap(2);
    for (int i = 0; i < 5; ++i) heap.Push(n[i]);
    // The heap doesn't notice a key change by itself; Update must follow before the order can be
    // relied on. Here the node goes from slot 4 through slot 1 to the top.
    n[4].Key = 1;  // rises
    EXPECT_TRUE(heap.Update(n[4]));
    EXPECT_EQ(heap.Top(), &n[4]);
    // It sinks past 10 and then 20, ending in slot 4 again.
    n[4].Key = 100;  // sinks from the top
    EXPECT_TRUE(heap.Update(n[4]));
    expectInvariants(heap);
    EXPECT_EQ(heap.Top(), &n[0]);
}

TEST(HeapTest, ClearKeepsIndexesAndEmptiesSlots) {
    Nodes n{3, 1, 2};
    Heap<Node> heap(4);
    for (int i = 0; i < 3; ++i) heap.Push(n[i]);
    std::vector<int> before{n[0].Index, n[1].Index, n[2].Index};
    heap.Clear();
    EXPECT_EQ(heap.Count(), 0);
    EXPECT_EQ(heap.Top(), nullptr);
    // Clear doesn't visit the nodes, so their old slot numbers remain. Contains must therefore
    // answer false even for the node that still reads 0.
    EXPECT_EQ((std::vector<int>{n[0].Index, n[1].Index, n[2].Index}), before);
    EXPECT_FALSE(heap.Contains(n[1]));
}

TEST(HeapTest, RandomOperationsKeepOrderAgainstAReference) {
    // A fixed seed repeats the same sequence on each run. With 500 nodes and keys from 0 to 49,
    // equal keys are plentiful.
    std::mt19937 random(7);
    std::deque<Node> nodes;
    for (int i = 0; i < 500; ++i) nodes.emplace_back(static_cast<int>(random() % 50));
    for (Node& node : nodes) node.Index = -1;
    Heap<Node> heap(0);
    std::multiset<int> reference;
    for (int step = 0; step < 5000; ++step) {
        Node& node = nodes[random() % nodes.size()];
        switch (random() % 4) {
        case 0:
            if (!heap.Contains(node)) {
                heap.Push(node);
                reference.insert(node.Key);
            }
            break;
        case 1:
            if (heap.Contains(node)) {
                // Erasing through the iterator takes out a single copy; erasing by key would drop
                // all equal keys and break the count.
                reference.erase(reference.find(node.Key));
                ASSERT_TRUE(heap.Remove(node));
            }
            break;
        case 2:
            if (heap.Contains(node)) {
                // The old key has to leave the reference before it is overwritten, or it could no
                // longer be found.
                reference.erase(reference.find(node.Key));
                node.Key = static_cast<int>(random() % 50);
                reference.insert(node.Key);
                ASSERT_TRUE(heap.Update(node));
            }
            break;
        default:
            if (Node* top = heap.Pop()) {
                // Only keys are compared, because the multiset can't say which of several equal
                // nodes should come first.
                ASSERT_EQ(top->Key, *reference.begin());
                reference.erase(reference.begin());
            }
        }
        ASSERT_EQ(heap.Count(), static_cast<int>(reference.size()));
        expectInvariants(heap);
    }
}

}  // namespace
}  // namespace Tovik
