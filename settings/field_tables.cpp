#include "settings/field_tables.h"

#include "settings/dtmf.h"
#include "settings/embedded_message.h"
#include "settings/fm_presets.h"
#include "settings/optional_features.h"
#include "settings/tuning.h"

namespace rqm47 {
namespace {

constexpr const FieldSet* kTables[] = {
    &kOptionalFeatures,
    &kDtmf,
    &kFmPresets,
    &kEmbeddedMessage,
    &kTuning,  // last: not a settings dialog's (SettingsTables)
};

}  // namespace

std::span<const FieldSet* const> FieldTables() {
    return kTables;
}

std::span<const FieldSet* const> SettingsTables() {
    return std::span<const FieldSet* const>(kTables).first(std::size(kTables) - 1);
}

const ImageField* FindField(std::string_view key) {
    for (const FieldSet* set : kTables) {
        const int i = FieldIndex(set->fields, key);
        if (i >= 0) {
            return &set->fields[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

}  // namespace rqm47
