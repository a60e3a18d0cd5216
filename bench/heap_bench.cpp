// Heap push+pop of 100,000 nodes against std::priority_queue over the same keys, and Remove/Update
// by stored slot at growing sizes (expected O(log n)).
#include <benchmark/benchmark.h>

#include <queue>
#include <random>
#include <vector>

#include "services/heap.h"

namespace {

class Node final : public Tovik::HeapNode {
public:
    bool LessThan(const HeapNode& other) const override { return Key < static_cast<const Node&>(other).Key; }
    int Key = 0;
};

std::vector<int> keys(std::size_t n) {
    std::mt19937 random(42);
    std::vector<int> k(n);
    for (int& key : k) key = static_cast<int>(random() % 1000000);
    return k;
}

constexpr std::size_t kNodes = 100000;

void BM_HeapPushPop(benchmark::State& state) {
    std::vector<int> k = keys(kNodes);
    std::vector<Node> nodes(kNodes);
    for (std::size_t i = 0; i < kNodes; ++i) nodes[i].Key = k[i];
    for (auto _ : state) {
        Tovik::Heap<Node> heap(0);
        for (Node& node : nodes) heap.Push(node);
        while (Node* top = heap.Pop()) benchmark::DoNotOptimize(top);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_HeapPushPop);

// The same nodes by pointer, ordered by key: what the heap stores.
void BM_PriorityQueueOfNodes(benchmark::State& state) {
    std::vector<int> k = keys(kNodes);
    std::vector<Node> nodes(kNodes);
    for (std::size_t i = 0; i < kNodes; ++i) nodes[i].Key = k[i];
    auto later = [](const Node* a, const Node* b) { return b->Key < a->Key; };
    for (auto _ : state) {
        std::priority_queue<Node*, std::vector<Node*>, decltype(later)> queue(later);
        for (Node& node : nodes) queue.push(&node);
        while (!queue.empty()) {
            benchmark::DoNotOptimize(queue.top());
            queue.pop();
        }
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_PriorityQueueOfNodes);

// The bare keys: a lower bound no node heap can reach.
void BM_PriorityQueueOfKeys(benchmark::State& state) {
    std::vector<int> k = keys(kNodes);
    for (auto _ : state) {
        std::priority_queue<int, std::vector<int>, std::greater<>> queue;
        for (int key : k) queue.push(key);
        while (!queue.empty()) {
            benchmark::DoNotOptimize(queue.top());
            queue.pop();
        }
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_PriorityQueueOfKeys);

// One Remove and one Update of a random queued node, then the node goes back.
void BM_HeapRemoveUpdateBySlot(benchmark::State& state) {
    auto n = static_cast<std::size_t>(state.range(0));
    std::vector<int> k = keys(n);
    std::vector<Node> nodes(n);
    Tovik::Heap<Node> heap(static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        nodes[i].Key = k[i];
        heap.Push(nodes[i]);
    }
    std::mt19937 random(1);
    for (auto _ : state) {
        Node& node = nodes[random() % n];
        heap.Remove(node);
        heap.Push(node);
        Node& changed = nodes[random() % n];
        changed.Key = static_cast<int>(random() % 1000000);
        heap.Update(changed);
    }
    state.SetComplexityN(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_HeapRemoveUpdateBySlot)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oLogN);

}  // namespace

BENCHMARK_MAIN();
