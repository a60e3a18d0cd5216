#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "services/heap_node.h"

namespace Tovik {

// Array-backed binary min-heap of nodes that know their slot, so removal and re-placement need no
// search. The heap only refers to its nodes; their owners keep them alive while they are queued.
template <typename T>
    requires std::derived_from<T, HeapNode>
class Heap {
public:
    explicit Heap(std::int32_t capacity) {
        _capacity = capacity <= 0 ? 4 : capacity;
        _nodes = std::make_unique<T*[]>(static_cast<std::size_t>(_capacity));
        _size = 0;
    }

    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    std::int32_t Count() const { return _size; }
    std::int32_t Capacity() const { return _capacity; }
    bool Empty() const { return _size == 0; }

    // Nodes keep the Index they had.
    void Clear() {
        for (std::int32_t i = 0; i < _size; ++i) _nodes[i] = nullptr;
        _size = 0;
    }

    T* Get(std::int32_t index) const {
        if (index < 0 || index >= _size) return nullptr;
        return _nodes[index];
    }

    T* Top() const { return _size < 1 ? nullptr : _nodes[0]; }

    // The slot must hold this very node: a node queued in another heap, or one that never was, is
    // not in this one whatever its Index says.
    bool Contains(const T& node) const {
        return node.Index >= 0 && node.Index < _size && _nodes[node.Index] == &node;
    }

    // A node already queued here is refused (false, nothing changed): its slot would be taken twice.
    bool Push(T& node) {
        if (Contains(node)) return false;
        if (_size == _capacity) grow();
        ++_size;
        _sortUp(node, _size - 1);
        return true;
    }

    T* Pop() {
        if (_size == 0) return nullptr;
        T* top = _nodes[0];
        top->Index = -1;
        _nodes[0] = nullptr;
        --_size;
        if (_size > 0) {
            T* last = _nodes[_size];
            _nodes[_size] = nullptr;
            _sortDown(*last, 0);
        }
        return top;
    }

    bool Remove(T& node) {
        if (!Contains(node)) return false;
        --_size;
        T* moved = _nodes[_size];
        std::int32_t slot = node.Index;
        _nodes[slot] = moved;
        moved->Index = slot;
        _nodes[_size] = nullptr;
        // When the removed node was the last, its slot now lies outside and Update does nothing.
        Update(*moved);
        node.Index = -1;
        return true;
    }

    bool Update(T& node) {
        if (!Contains(node)) return false;
        std::int32_t i = node.Index;
        if (i < 1) {
            _sortDown(*_nodes[i], i);
        } else if (_nodes[i]->LessThan(*_nodes[_parent(i)])) {
            _sortUp(*_nodes[i], i);
        } else {
            _sortDown(*_nodes[i], i);
        }
        return true;
    }

private:
    static std::int32_t _parent(std::int32_t index) { return (index - 1) >> 1; }

    void grow() {
        if (_capacity > INT32_MAX / 2) throw std::length_error("Heap cannot grow beyond 2^30 slots");
        std::int32_t capacity = _capacity * 2;
        auto nodes = std::make_unique<T*[]>(static_cast<std::size_t>(capacity));
        for (std::int32_t i = 0; i < _capacity; ++i) nodes[i] = _nodes[i];
        _nodes = std::move(nodes);
        _capacity = capacity;
    }

    // An equal node stays below its parent.
    void _sortUp(T& node, std::int32_t i) {
        while (i >= 1) {
            std::int32_t p = _parent(i);
            if (!node.LessThan(*_nodes[p])) break;
            _nodes[p]->Index = i;
            _nodes[i] = _nodes[p];
            i = p;
        }
        node.Index = i;
        _nodes[i] = &node;
    }

    // A child rises only when strictly less; of two equal children the left one rises.
    void _sortDown(T& node, std::int32_t i) {
        std::int32_t c = 2 * i + 1;
        while (c < _size) {
            T* candidate = _nodes[c]->LessThan(node) ? _nodes[c] : &node;
            std::int32_t chosen = c;
            if (c + 1 < _size && _nodes[c + 1]->LessThan(*candidate)) {
                candidate = _nodes[c + 1];
                chosen = c + 1;
            }
            if (candidate == &node) break;
            candidate->Index = i;
            _nodes[i] = candidate;
            i = chosen;
            c = 2 * i + 1;
        }
        node.Index = i;
        _nodes[i] = &node;
    }

    std::unique_ptr<T*[]> _nodes;
    std::int32_t _size = 0;
    std::int32_t _capacity = 0;
};

}  // namespace Tovik
