#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace script {

// A multicast callback without arguments, as scripts build one: the functions combined into it run in
// the order they were added; removing takes out the last one added of the same script function.
class Delegate {
public:
    using Function = std::function<void()>;

    // A null function is ignored.
    void Add(Function function);
    // False when the delegate holds no such function.
    bool Remove(const Function& function);
    bool Contains(const Function& function) const;
    void Clear() { _functions.clear(); }
    int Count() const { return static_cast<int>(_functions.size()); }
    // Calls each function held when the call began; an error stops the call and reaches the caller.
    void Invoke() const;

    // A new delegate with the functions of `a` and then those of `b`; either may be null.
    static std::shared_ptr<Delegate> Combine(const std::shared_ptr<Delegate>& a, const std::shared_ptr<Delegate>& b);

private:
    std::vector<Function> _functions;
};

}  // namespace script
