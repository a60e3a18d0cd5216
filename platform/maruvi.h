#pragma once

#include <functional>
#include <string>

namespace Tovik {

// Entry points of the publisher SDK (sensitive words, real-name authentication, visitor accounts).
// This build has no such SDK: every function does nothing.
class Maruvi {
public:
    Maruvi() = default;

    // verifyResult is never called.
    static void VerifySensitiveWords(const std::string& sensitiveWords, std::function<void(int)> verifyResult);
    static void TriggerCrash();
    static void PutUserData(const std::string& key, const std::string& value);
    static void CheckRealNameAuth();
    static void RealNameAuth();
    static void LoginUser();
    static void SwitchAccount();
    static void VisitorBindAccount();
    static bool IsVisitor();
};

}  // namespace Tovik
