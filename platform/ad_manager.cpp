/*
 * Routes advert requests either to static calls on a native class or to RewardAd objects kept in a
 * map by id, and turns advert events into JSON text for the native layer. Events come back through
 * static functions, so they carry the id rather than the object and share one process-wide flag,
 * _adComplete. Showing an advert clears that flag, completion or a reward sets it, and closing
 * consumes it to report the outcome. Unless useThirdAd is set, createAd has to run before the
 * other requests for an id.
 */
#include "platform/ad_manager.h"

#include <cstdio>
#include <string_view>

#include "platform/reward_ad.h"
#include "platform/sdk_helper.h"
#include "runtime/native/native_class.h"
#include "services/utf8.h"

namespace Tovik {

namespace {

void appendUnit(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", unit & 0xFFFFu);
    out += buf;
}

// A JSON string in printable ASCII only: everything outside 0x20..0x7E is escaped, characters
// beyond the basic plane as two UTF-16 escapes.
void appendString(std::string& out, std::string_view text) {
    const std::string valid = Utf8::Decode(text);  // malformed bytes become U+FFFD first
    out += '"';
    for (std::size_t i = 0; i < valid.size();) {
        const auto c = static_cast<unsigned char>(valid[i]);
        char32_t cp;
        std::size_t n;
        // The lead byte gives the length and the top bits: for the bytes E4 BD A0, n is 3 and cp
        // grows from 4 to 0x13D to 0x4F60. The next loop reads continuation bytes without a bounds
        // check, so it depends on the text being well formed.
        if (c < 0x80) cp = c, n = 1;
        else if (c < 0xE0) cp = c & 0x1Fu, n = 2;
        else if (c < 0xF0) cp = c & 0x0Fu, n = 3;
        else cp = c & 0x07u, n = 4;
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3Fu);
        i += n;
        switch (cp) {
            // Each continue resumes the for loop, so a character with a short escape skips the
            // general output below.
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\b': out += "\\b"; continue;
            case '\t': out += "\\t"; continue;
            case '\n': out += "\\n"; continue;
            case '\f': out += "\\f"; continue;
            case '\r': out += "\\r"; continue;
            default: break;
        }
        if (cp >= 0x20 && cp <= 0x7E) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            appendUnit(out, static_cast<unsigned>(cp));
        } else {
            // Splits the 20 bits above 0x10000 into two halves: U+1F600 gives v = 0xF600, hence
            // D83D and DE00.
            const char32_t v = cp - 0x10000;
            appendUnit(out, 0xD800u + static_cast<unsigned>(v >> 10));
            appendUnit(out, 0xDC00u + static_cast<unsigned>(v & 0x3FFu));
        }
    }
    out += '"';
}

// The event object's first two members, left open for the event's own.
std::string eventHead(const std::string& id, const char* event) {
    // The advert's id travels under the key "type". Callers must append the closing brace.
    std::string data = "{\"type\":";
    appendString(data, id);
    data += ",\"event\":";
    appendString(data, event);
    return data;
}

}  // namespace

AdManager::AdManager(int orientation)
    : _orientation(orientation), _thirdSdk(native::NativeClass::Make(ThirdSdkClass)) {}

void AdManager::createAd(const std::string& adType, const std::string& id, const std::string& codeId) {
    if (useThirdAd) {
        _thirdSdk->CallStatic("createAd", id, codeId, static_cast<std::int32_t>(_orientation), _userId);
        return;
    }
    // Other types are ignored without an error, so a later loadAd for such an id throws.
    if (adType != "RewardVideo") return;
    // The user id is handed over now; a later setUserId does not reach this advert. A repeated id
    // replaces the earlier entry.
    _ads[id] = std::make_shared<RewardAd>(id, codeId, _orientation, _userId, "");
}

IAd& AdManager::ad(const std::string& id) {
    auto it = _ads.find(id);
    if (it == _ads.end()) throw KeyNotFoundException("The given key '" + id + "' was not present in the dictionary.");
    return *it->second;
}

void AdManager::loadAd(const std::string& id) {
    if (useThirdAd) _thirdSdk->CallStatic("loadAd", id);
    else ad(id).load();
}

void AdManager::showAd(const std::string& id, int scene, const std::string& description) {
    if (useThirdAd) _thirdSdk->CallStatic("showAd", id);
    else ad(id).show(scene, description);
}

bool AdManager::isAdLoaded(const std::string& id) {
    if (useThirdAd) return _thirdSdk->CallStaticBool("isLoadedAd", id);
    return ad(id).isLoaded();
}

bool AdManager::isAdValid(const std::string& id) {
    if (useThirdAd) return true;
    return ad(id).isValid();
}

void AdManager::adEvent(const std::string& data) {
    // The text is inserted as it stands, so it must already be complete, escaped JSON.
    SDKHelper::CallScript("{\"action\":\"ads\",\"data\":" + data + "}");
}

void AdManager::onLoaded(AdType, const std::string& id) { adEvent(eventHead(id, "loaded") + "}"); }

void AdManager::onShow(AdType, const std::string& id) {
    // Cleared before the message goes out, so a reward left from an earlier advert is not credited
    // to this one.
    _adComplete.store(false);
    adEvent(eventHead(id, "show") + "}");
}

void AdManager::onClick(AdType, const std::string& id, bool) { adEvent(eventHead(id, "click") + "}"); }

void AdManager::onComplete(AdType, const std::string&, bool) { _adComplete.store(true); }

void AdManager::onRewardVerify(AdType, const std::string&, bool) { _adComplete.store(true); }

void AdManager::onClose(AdType, const std::string& id) {
    // Read and cleared in one step, so a reward reported in between is not wiped unseen.
    const bool complete = _adComplete.exchange(false);
    // The outcome is sent ahead of the close message, so it is known by the time the close
    // arrives.
    adEvent(eventHead(id, "complete") + ",\"complete\":" + (complete ? "true" : "false") + "}");
    adEvent(eventHead(id, "close") + "}");
}

void AdManager::onError(AdType, const std::string& id, int code, const std::optional<std::string>& message) {
    std::string data = eventHead(id, "error") + ",\"code\":" + std::to_string(code) + ",\"message\":";
    // A missing message becomes the bare JSON null, distinct from an empty string in quotes.
    if (message) appendString(data, *message);
    else data += "null";
    adEvent(data + "}");
}

}  // namespace Tovik
