/*
 * Turns the settings dialogs' tables into command-line KEY=VALUE text and back. SettingValues
 * decodes each area and formats every field. ReadAssignment parses one KEY=VALUE into a change for
 * a single area. ApplyAssignments groups those changes by area and writes them into a copy of the
 * image, so the caller's image changes only when every area succeeds. Only SettingsTables are
 * consulted, so tuning keys are unknown here.
 */
#include "settings/key_values.h"

#include <algorithm>

#include "settings/field_codec.h"
#include "settings/field_tables.h"

namespace rqm47 {
namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

std::vector<std::pair<std::string_view, std::string>> SettingValues(const RadioImage& image) {
    std::vector<std::pair<std::string_view, std::string>> lines;
    for (const FieldSet* set : SettingsTables()) {
        // DecodeArea gives one value per field in the set's order, so values[i] belongs to
        // fields[i].
        const std::vector<FieldValue> values = DecodeArea(image, *set);
        for (std::size_t i = 0; i < set->fields.size(); ++i) {
            lines.emplace_back(set->fields[i].key, AreaValueText(*set, set->fields[i], values[i]));
        }
    }
    return lines;
}

AssignmentResult ReadAssignment(std::string_view text) {
    // Splits at the first '=', so the value may itself contain '='. Text without '=', or with an
    // empty key such as "=5", is refused; "fm-1=98.1" gives key "fm-1" and value "98.1".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return {std::nullopt, Quoted(text) + " is not KEY=VALUE"};
    }
    const std::string_view key = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);
    for (const FieldSet* set : SettingsTables()) {
        const int index = FieldIndex(set->fields, key);
        if (index < 0) {
            continue;
        }
        const ImageField& field = set->fields[static_cast<std::size_t>(index)];
        // Kept fields are refused here as well as read-only ones.
        if (field.access != FieldAccess::kEdit) {
            return {std::nullopt, std::string(key) + " is read-only"};
        }
        // For a field that snaps typed numbers, a number outside the limits takes the nearer limit
        // and is reported as clamped instead of refused.
        auto typed = ParseAreaValue(*set, field, value);
        if (!typed) {
            return {std::nullopt, std::string(key) + ": " + Quoted(value) + " is not accepted; it takes " +
                                      AreaAcceptedValues(*set, field)};
        }
        return {SettingAssignment{set, FieldChange{index, std::move(typed->value)}, typed->clamped}, {}};
    }
    // Reached when no settings table has the key, including tuning keys that FindField would find.
    return {std::nullopt, "unknown key " + Quoted(key) + "; --help lists the keys"};
}

std::optional<std::string> ApplyAssignments(RadioImage& image,
                                            std::span<const SettingAssignment> assignments) {
    RadioImage changed = image;
    for (const FieldSet* set : SettingsTables()) {
        std::vector<FieldChange> changes;
        for (const SettingAssignment& a : assignments) {
            if (a.set != set) {
                continue;
            }
            // A field given twice for one area is refused by name here, before ApplyChanges would
            // refuse the whole area.
            const bool repeated = std::any_of(changes.begin(), changes.end(), [&a](const FieldChange& c) {
                return c.index == a.change.index;
            });
            const std::string_view key = set->fields[static_cast<std::size_t>(a.change.index)].key;
            if (repeated) {
                return std::string(key) + " is given twice";
            }
            changes.push_back(a.change);
        }
        // Areas without changes are skipped.
        if (!changes.empty() && !ApplyChanges(changed, *set, changes)) {
            return "the " + std::string(set->key) + " settings cannot be set together as given";
        }
    }
    image = changed;
    return std::nullopt;
}

std::string SettingKeysHelp() {
    // The widest key of all tables sets the column: each key is padded to width + 2 so the
    // accepted values line up.
    std::size_t width = 0;
    for (const FieldSet* set : SettingsTables()) {
        for (const ImageField& field : set->fields) {
            width = std::max(width, field.key.size());
        }
    }
    std::string editable;
    std::string readOnly;
    for (const FieldSet* set : SettingsTables()) {
        for (const ImageField& field : set->fields) {
            if (field.access != FieldAccess::kEdit) {
                // Non-editable keys are gathered into one comma-separated line after the editable
                // ones.
                readOnly += (readOnly.empty() ? "" : ", ") + std::string(field.key);
                continue;
            }
            std::string line = "  " + std::string(field.key);
            line.append(width + 2 - field.key.size(), ' ');
            editable += line + AreaAcceptedValues(*set, field) + "\n";
        }
    }
    return editable + (readOnly.empty() ? "" : "Read-only: " + readOnly + "\n");
}

}  // namespace rqm47
