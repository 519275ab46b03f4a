/*
 * Routes the values to one of two places: on Steam they are members of a JSON document held in
 * memory, elsewhere they go straight to Preferences under their own keys. A change to the document
 * only raises a flag; Update writes it after a delay, while a scene load, disabling or an explicit
 * save writes it sooner. All these writes pass through StoreDocument, which lowers the flag again.
 */
#include "foundation/storage/save_wrapper.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/encoding.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "foundation/platform/platform.h"
#include "foundation/storage/record_fields.h"

namespace dovrask {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kDocumentKey = "saveGame";
constexpr float kWriteDelaySeconds = 3;

bool changed = false;
std::optional<float> changeSeenAt;
std::optional<Json> document;  // read when first wanted
std::vector<std::string> setAside;

/// An earlier damaged text is worth as much as a later one, so each gets a key of its own. Of a text far longer than
/// any record, the beginning is enough to see what went wrong, and the rest would only fill the disk.
template <class Store>
void KeepDamaged(std::string_view key) {
    std::string text = Store::GetString(key);
    if (text.size() > FieldReader::kLongestRecord) {
        Log::Warning("The save '{}' holds {} bytes; the first {} are kept", key, text.size(),
                     FieldReader::kLongestRecord);
        // The cut has to come before the comparison below, because the copies already stored were
        // cut the same way.
        text.resize(FieldReader::kLongestRecord);
    }
    std::string spare = fmt::format("{}_damaged", key);
    // Stops at the first key that is free or already holds this very text, so the same damage met
    // twice takes one key. If "saveGame_damaged" holds another text, "saveGame_damaged2" is tried
    // next.
    for (int n = 2; Store::HasKey(spare) && Store::GetString(spare) != text; ++n) {
        spare = fmt::format("{}_damaged{}", key, n);
    }
    Store::SetString(spare, text);
    setAside.push_back(spare);
    Log::Warning("The save '{}' cannot be read; it is kept as '{}'", key, spare);
}

Json LoadWrapper() {
    const std::string text = Preferences::GetString(kDocumentKey);
    // With exceptions turned off, unreadable text gives a value that is not an object, so it takes
    // the same path as sound JSON of the wrong kind, such as "[1]". Empty text is simply a fresh
    // start and is not set aside.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_object()) return parsed;
    if (!text.empty()) KeepDamaged<Preferences>(kDocumentKey);
    return Json::object();
}

Json& Document() {
    if (!document) document = LoadWrapper();
    return *document;
}

void Put(std::string_view key, Json value) {
    Document()[std::string(key)] = std::move(value);
    changed = true;
}

/// Puts the document into the store if it has changed, where there is one; false if there is nothing to write.
bool StoreDocument() {
    // Without the document the setters have already handed their values to Preferences, so the
    // answer is true and the caller still flushes.
    if (!SaveWrapper::IsUseWrapper()) return true;
    if (!std::exchange(changed, false)) return false;
    changeSeenAt.reset();
    // Invalid UTF-8, which a key could contain, is replaced in the output; the library's default
    // is to throw.
    Preferences::SetString(kDocumentKey, Document().dump(-1, ' ', false, Json::error_handler_t::replace));
    return true;
}

/// `decode` gives none for a member that is not what it should be.
template <class T, class Decoder>
T Member(std::string_view key, T fallback, Decoder decode) {
    const auto member = Document().find(std::string(key));
    if (member == Document().end()) return fallback;
    const std::optional<T> value = decode(*member);
    // A missing member gives the fallback silently, one of the wrong kind gives it with a warning.
    // The document itself stays as it is.
    if (!value) Log::Warning("SaveWrapper: '{}' holds something unexpected", key);
    return value.value_or(fallback);
}

}  // namespace

bool SaveWrapper::IsUseWrapper() {
    return Platform::steam();
}

int SaveWrapper::GetInt(std::string_view key, int fallback) {
    if (!IsUseWrapper()) return Preferences::GetInt(key, fallback);
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and
    // gives the fallback. GetFloat is more lenient and takes 3 as well as 3.0.
    return Member(key, fallback,
                  [](const Json& json) { return json.is_number_integer() ? json.get<int>() : std::optional<int>(); });
}

float SaveWrapper::GetFloat(std::string_view key, float fallback) {
    if (!IsUseWrapper()) return Preferences::GetFloat(key, fallback);
    return Member(key, fallback,
                  [](const Json& json) { return json.is_number() ? json.get<float>() : std::optional<float>(); });
}

std::string SaveWrapper::GetString(std::string_view key, std::string_view fallback) {
    if (!IsUseWrapper()) return Preferences::GetString(key, fallback);
    return Member(key, std::string(fallback), [](const Json& json) {
        return json.is_string() ? FromBase64(json.get<std::string>()) : std::nullopt;
    });
}

void SaveWrapper::SetInt(std::string_view key, int value) {
    IsUseWrapper() ? Put(key, value) : Preferences::SetInt(key, value);
}

void SaveWrapper::SetFloat(std::string_view key, float value) {
    IsUseWrapper() ? Put(key, value) : Preferences::SetFloat(key, value);
}

void SaveWrapper::SetString(std::string_view key, std::string_view value) {
    // JSON strings must be valid UTF-8, so the text goes in as Base64, which carries any bytes
    // unchanged. GetString undoes it.
    IsUseWrapper() ? Put(key, ToBase64(value)) : Preferences::SetString(key, value);
}

bool SaveWrapper::HasKey(std::string_view key) {
    return IsUseWrapper() ? Document().contains(std::string(key)) : Preferences::HasKey(key);
}

void SaveWrapper::DeleteKey(std::string_view key) {
    if (!IsUseWrapper()) return Preferences::DeleteKey(key);
    Document().erase(std::string(key));
    changed = true;
}

std::vector<std::string> SaveWrapper::Keys() {
    if (!IsUseWrapper()) return Preferences::Keys();
    std::vector<std::string> keys;
    for (const auto& member : Document().items()) keys.push_back(member.key());
    return keys;
}

void SaveWrapper::Save() {
    if (StoreDocument()) Preferences::Flush();
}

void SaveWrapper::SaveBehind() {
    if (StoreDocument()) Preferences::FlushBehind();
}

void SaveWrapper::Reload() {
    document = LoadWrapper();
    changed = false;
    changeSeenAt.reset();
}

void SaveWrapper::Forget() {
    document.reset();
    changed = false;
    changeSeenAt.reset();
}

void SaveWrapper::SetAside(std::string_view key) {
    // Going through SaveWrapper rather than Preferences puts the copy beside the original, inside
    // the document where there is one. It is saved at once instead of waiting for the delay.
    KeepDamaged<SaveWrapper>(key);
    Save();
}

std::vector<std::string> SaveWrapper::TakeSetAside() {
    return std::exchange(setAside, {});
}

void SaveWrapper::WhenStarted() {
    if (!IsUseWrapper()) return;
    // The object has to outlive its scene, or a change of scene would end the wait for a pending
    // write.
    object().Persist();
    Scene::WhenLoaded(*this, Save);
}

void SaveWrapper::Update() {
    if (!changed) return;
    // The wait runs from the first Update that notices a change, and later changes don't extend
    // it: with changes noticed at 10 and 12 seconds, both are written just after 13.
    if (!changeSeenAt) changeSeenAt = Time::Now();
    if (Time::Now() - *changeSeenAt > kWriteDelaySeconds) Save();
}

void SaveWrapper::WhenDisabled() {
    // A change still waiting is written now, as there may be no further Update to do it.
    if (changed) Save();
}

}  // namespace dovrask
