#include "settings/field_tables.h"

#include "settings/dtmf.h"
#include "settings/embedded_message.h"
#include "settings/fm_presets.h"
#include "settings/optional_features.h"

namespace rqm47 {
namespace {

constexpr const FieldSet* kTables[] = {
    &kOptionalFeatures,
    &kDtmf,
    &kFmPresets,
    &kEmbeddedMessage,
};

}  // namespace

std::span<const FieldSet* const> FieldTables() {
    return kTables;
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
