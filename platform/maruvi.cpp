/*
 * Supplies empty bodies so that callers still link and run; IsVisitor, the one function with a
 * result, answers false.
 */
#include "platform/maruvi.h"

namespace Tovik {

void Maruvi::VerifySensitiveWords(const std::string&, std::function<void(int)>) {}
void Maruvi::TriggerCrash() {}
void Maruvi::PutUserData(const std::string&, const std::string&) {}
void Maruvi::CheckRealNameAuth() {}
void Maruvi::RealNameAuth() {}
void Maruvi::LoginUser() {}
void Maruvi::SwitchAccount() {}
void Maruvi::VisitorBindAccount() {}
bool Maruvi::IsVisitor() { return false; }

}  // namespace Tovik
