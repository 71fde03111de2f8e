/*
 * Keeps the one list of settings tables and answers three lookups over it: the whole list, the
 * list without the tuning table, and a field found by key across every table, tuning included.
 */
#include "settings/field_tables.h"

#include <vector>

#include "settings/dtmf.h"
#include "settings/embedded_message.h"
#include "settings/fm_presets.h"
#include "settings/optional_features.h"
#include "settings/tuning.h"
#include "settings/vfo.h"

namespace rqm47 {
namespace {

// The order here is the order in which FieldTables, SettingsTables and FindField walk the tables.
constexpr const FieldSet* kTables[] = {
    &kOptionalFeatures,
    &kVfoSettings,
    &kDtmf,
    &kFmPresets,
    &kEmbeddedMessage,
    &kTuning,
};

}  // namespace

std::span<const FieldSet* const> FieldTables() {
    return kTables;
}

std::span<const FieldSet* const> SettingsTables() {
    // Built once, on the first call; the static vector keeps the returned span valid afterwards.
    static const std::vector<const FieldSet*> tables = [] {
        std::vector<const FieldSet*> dialogs;
        for (const FieldSet* set : kTables) {
            if (set != &kTuning) {
                dialogs.push_back(set);
            }
        }
        return dialogs;
    }();
    return tables;
}

const ImageField* FindField(std::string_view key) {
    // The first table holding the key wins, so a key declared in two tables resolves to the
    // earlier one.
    for (const FieldSet* set : kTables) {
        const int i = FieldIndex(set->fields, key);
        if (i >= 0) {
            return &set->fields[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

}  // namespace rqm47
