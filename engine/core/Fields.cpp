/*
 * Keeps the live FieldScope objects as a linked stack, with g_scope at the innermost and outer_
 * leading outwards, and builds warning lines from its top. Warn, IsRecord and ListField all report
 * through WarnAboutAsset, so the quiet check sits in one place.
 */
#include "engine/core/Fields.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
const FieldScope* g_scope = nullptr;
const std::string kNoAsset;
}  // namespace

// outer_ takes the old g_scope before the body replaces it; scopes must therefore end in reverse
// order of creation, or g_scope is left pointing at a dead one.
FieldScope::FieldScope(std::string asset, bool quiet)
    : asset_(std::move(asset)), quiet_(quiet), outer_(g_scope) {
    g_scope = this;
}
FieldScope::~FieldScope() { g_scope = outer_; }
const std::string& FieldScope::CurrentAsset() { return g_scope ? g_scope->asset_ : kNoAsset; }
bool FieldScope::Quiet() { return g_scope && g_scope->quiet_; }

void WarnAboutAsset(const std::string& text) {
    if (FieldScope::Quiet()) return;
    const std::string& asset = FieldScope::CurrentAsset();
    Log::Warning((asset.empty() ? std::string() : asset + ": ") + text);
}

namespace fields {

void Warn(const char* record, const std::string& field, const std::string& what) {
    WarnAboutAsset(std::string(record) + "." + field + ": " + what + ", default kept");
}

bool IsRecord(const nlohmann::json& j, const char* record) {
    if (j.is_object()) return true;
    if (!j.is_null())
        WarnAboutAsset(std::string(record) + ": expected an object, got " + j.type_name() + ", defaults kept");
    return false;
}

}  // namespace fields

// The result refers into j or to the shared empty array, so j must outlive its use.
const nlohmann::json& ListField(const nlohmann::json& j, const char* record, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) {
        fields::Warn(record, key, std::string("expected a list, got ") + it->type_name());
        return empty;
    }
    return *it;
}

}  // namespace eng
