/*
 * Keeps callbacks in a plain vector in call order; because std::function cannot be compared,
 * Remove and Contains both decide equality through SameDelegate.
 */
#include "runtime/script/delegate.h"

#include <algorithm>

#include "runtime/script/convert.h"

namespace script {

namespace {

bool same(const Delegate::Function& a, const Delegate::Function& b) { return SameDelegate(a, b); }

}  // namespace

void Delegate::Add(Function function) {
    if (function) _functions.push_back(std::move(function));
}

bool Delegate::Remove(const Function& function) {
    auto last = std::find_if(_functions.rbegin(), _functions.rend(), [&](const Function& f) { return same(f, function); });
    if (last == _functions.rend()) return false;
    // A reverse iterator's base() points one past its element, hence the std::next: with three
    // functions and a match on the last, base() is begin + 3 and std::next(last).base() is begin +
    // 2.
    _functions.erase(std::next(last).base());
    return true;
}

bool Delegate::Contains(const Function& function) const {
    return std::any_of(_functions.begin(), _functions.end(), [&](const Function& f) { return same(f, function); });
}

void Delegate::Invoke() const {
    // A copy: a function may add or remove others while the call runs.
    const auto functions = _functions;
    for (const auto& f : functions) f();
}

std::shared_ptr<Delegate> Delegate::Combine(const std::shared_ptr<Delegate>& a, const std::shared_ptr<Delegate>& b) {
    auto combined = std::make_shared<Delegate>();
    // A null part adds nothing, so two nulls give an empty delegate, not a null pointer.
    for (const auto* part : {a.get(), b.get()})
        if (part) combined->_functions.insert(combined->_functions.end(), part->_functions.begin(), part->_functions.end());
    return combined;
}

}  // namespace script
