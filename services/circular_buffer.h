/*
 * Keeps a fixed number of elements in one array used as a ring, with argument exceptions for its
 * constructors. _start is the slot of the oldest element, _end the slot after the newest, and both
 * wrap to 0 at the capacity. They are equal when the ring is empty and also when it is full, so
 * _count alone tells the two apart and must change with them. Indexing and iteration use logical
 * positions counted from the oldest element, which are turned into slots on access.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tovik {

// An invalid argument, with the name of the parameter it came through.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// A required argument that was not given.
class ArgumentNullException : public ArgumentException {
public:
    // The name is copied into both arguments; moving it into one could empty it before the other
    // is built, as their order of evaluation is unspecified.
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

// Fixed-capacity ring that can be pushed and popped at both ends; a push into a full buffer overwrites
// the element at the other end. Not thread-safe: users that share one guard it themselves.
template <typename T>
class CircularBuffer {
public:
    // Passes an empty span, which counts as given, so the check for missing items does not fire.
    explicit CircularBuffer(std::int32_t capacity) : CircularBuffer(capacity, std::span<const T>{}) {}

    // The checks run in this order: capacity, missing items, too many items.
    CircularBuffer(std::int32_t capacity, std::optional<std::span<const T>> items) {
        // Comes first because a negative capacity would turn into a huge value in the unsigned
        // comparison below.
        if (capacity <= 0)
            throw ArgumentException("Circular buffer cannot have negative or zero capacity.", "capacity");
        if (!items) throw ArgumentNullException("items");
        if (items->size() > static_cast<std::size_t>(capacity))
            throw ArgumentException("Too many items to fit circular buffer", "items");
        _capacity = capacity;
        _buffer = std::make_unique<T[]>(static_cast<std::size_t>(capacity));
        std::int32_t n = 0;
        for (const T& item : *items) _buffer[n++] = item;
        _count = n;
        _start = 0;
        // A full ring has its next write slot back at 0: three items in a capacity of 3 give _end
        // 0, in a capacity of 5 they give 3.
        _end = n == capacity ? 0 : n;
    }

    CircularBuffer(const CircularBuffer& other) : CircularBuffer(other._capacity) {
        // Copies all slots at the same places, unused ones too, so the indexes of the other ring
        // can be taken over unchanged.
        for (std::int32_t i = 0; i < _capacity; ++i) _buffer[i] = other._buffer[i];
        _end = other._end;
        _count = other._count;
        _start = other._start;
    }
    CircularBuffer& operator=(const CircularBuffer& other) {
        if (this != &other) {
            // The copy is made before anything here changes, so if copying an element throws, this
            // ring keeps its old contents. The capacity is taken over as well.
            CircularBuffer copy(other);
            swap(copy);
        }
        return *this;
    }

    std::int32_t Capacity() const { return _capacity; }
    bool IsFull() const { return Count() == Capacity(); }
    bool IsEmpty() const { return Count() == 0; }
    std::int32_t Count() const { return _count; }

    const T& operator[](std::int32_t index) const { return _buffer[checkedSlot(index)]; }
    T& operator[](std::int32_t index) { return _buffer[checkedSlot(index)]; }

    // The slots keep their contents.
    void Clear() {
        _start = 0;
        _end = 0;
        _count = 0;
    }

    const T& Front() const {
        ThrowIfEmpty("Cannot access an empty buffer.");
        return _buffer[_start];
    }
    const T& Back() const {
        ThrowIfEmpty("Cannot access an empty buffer.");
        // _end is one past the newest element, so 0 means that element sits in the last slot.
        return _buffer[(_end != 0 ? _end : _capacity) - 1];
    }

    // In a full ring _end is also the oldest slot, so the write replaces the oldest element and
    // _start follows. With A, B, C in slots 0 to 2, pushing D fills slot 0 and moves both indexes
    // to 1, giving B, C, D.
    void PushBack(T item) {
        bool full = IsFull();
        _buffer[_end] = std::move(item);
        Increment(_end);
        if (full) {
            _start = _end;
        } else {
            ++_count;
        }
    }

    // The mirror of PushBack: in a full ring the slot before _start holds the newest element,
    // which is lost. With A, B, C in slots 0 to 2, pushing Z fills slot 2 and sets both indexes to
    // 2, giving Z, A, B.
    void PushFront(T item) {
        bool full = IsFull();
        Decrement(_start);
        _buffer[_start] = std::move(item);
        if (full) {
            _end = _start;
        } else {
            ++_count;
        }
    }

    void PopBack() {
        ThrowIfEmpty("Cannot take elements from an empty buffer.");
        Decrement(_end);
        // Overwriting the slot with a default value lets go of what the element held now, not when
        // the slot is next reused.
        _buffer[_end] = T{};
        --_count;
    }

    void PopFront() {
        ThrowIfEmpty("Cannot take elements from an empty buffer.");
        // Must come before the increment, while _start still names the element being removed.
        _buffer[_start] = T{};
        Increment(_start);
        --_count;
    }

    std::vector<T> ToArray() const {
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(_count));
        // The first run holds the older elements, so joining the runs in this order gives oldest
        // to newest.
        for (auto run : {ArrayOne(), ArrayTwo()}) result.insert(result.end(), run.begin(), run.end());
        return result;
    }

    // Oldest first. Changes to the buffer while iterating are not detected.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        // Goes through the checked index, so dereferencing end() throws std::out_of_range.
        reference operator*() const { return (*_owner)[_position]; }
        pointer operator->() const { return &(*_owner)[_position]; }
        const_iterator& operator++() {
            ++_position;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++_position;
            return old;
        }
        // Compares the ring as well as the position, so iterators of two rings are never equal
        // even at the same position.
        bool operator==(const const_iterator& other) const = default;

    private:
        friend class CircularBuffer;
        const_iterator(const CircularBuffer* owner, std::int32_t position) : _owner(owner), _position(position) {}
        const CircularBuffer* _owner = nullptr;
        std::int32_t _position = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _count); }

private:
    // Trades the array pointers and the numbers without touching an element, which is why it
    // cannot throw.
    void swap(CircularBuffer& other) noexcept {
        std::swap(_buffer, other._buffer);
        std::swap(_capacity, other._capacity);
        std::swap(_end, other._end);
        std::swap(_count, other._count);
        std::swap(_start, other._start);
    }

    void ThrowIfEmpty(const char* message) const {
        if (IsEmpty()) throw std::logic_error(message);
    }

    void Increment(std::int32_t& index) const {
        if (++index == _capacity) index = 0;
    }

    void Decrement(std::int32_t& index) const {
        if (index == 0) index = _capacity;
        --index;
    }

    // Turns a logical position into a slot. With capacity 5 and _start 3, position 1 is slot 4 and
    // position 2 wraps to slot 0.
    std::int32_t InternalIndex(std::int32_t index) const {
        return index < _capacity - _start ? _start + index : _start + index - _capacity;
    }

    std::int32_t checkedSlot(std::int32_t index) const {
        // Tested first, so an empty ring is reported as empty whatever the index is.
        if (IsEmpty()) throw std::out_of_range("Cannot access index " + std::to_string(index) + ". Buffer is empty");
        if (index < 0)
            throw std::out_of_range("Cannot access index " + std::to_string(index) + ". Index must not be negative");
        if (index >= _count)
            throw std::out_of_range("Cannot access index " + std::to_string(index) + ". Buffer size is " +
                                    std::to_string(_count));
        return InternalIndex(index);
    }

    // The run from _start up to the end of the array or of the data. With capacity 5, _start 3 and
    // 4 elements it covers slots 3 and 4.
    std::span<const T> ArrayOne() const {
        std::int32_t length = std::min(_count, _capacity - _start);
        return {_buffer.get() + _start, static_cast<std::size_t>(length)};
    }

    // The part that wrapped to the front, empty when nothing did. In the same example it covers
    // the other 2 elements, in slots 0 and 1.
    std::span<const T> ArrayTwo() const {
        std::int32_t length = _count - std::min(_count, _capacity - _start);
        return {_buffer.get(), static_cast<std::size_t>(length)};
    }

    std::unique_ptr<T[]> _buffer;
    std::int32_t _capacity = 0;
    std::int32_t _end = 0;
    std::int32_t _count = 0;
    std::int32_t _start = 0;
};

}  // namespace Tovik
