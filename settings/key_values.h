#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/radio_image.h"
#include "settings/image_field.h"

namespace rqm47 {

// The settings as KEY=VALUE texts, as the command line lists and sets them, over the tables of
// settings/field_tables.h: a field added to a table appears here without more code.

// Every field of every table as (key, value), in the tables' order; values as the dialogs show
// them in English (list entries, "on"/"off", texts as they are, "" for an empty FM preset).
std::vector<std::pair<std::string_view, std::string>> SettingValues(const RadioImage& image);

// One KEY=VALUE read against the tables: the area, the change, and whether the value was a
// number outside the field's limits that took the nearer one.
struct SettingAssignment {
    const FieldSet* set = nullptr;
    FieldChange change;
    bool clamped = false;
};

// The assignment, or the reason it cannot be made, naming the key and what it accepts: not
// KEY=VALUE, an unknown key, a field that cannot be set (read-only, or kept as decoded), a value
// the field cannot take.
struct AssignmentResult {
    std::optional<SettingAssignment> assignment;
    std::string error;
};
AssignmentResult ReadAssignment(std::string_view text);

// Writes the assignments area by area, in the tables' order, each area as its dialog's Close
// does. Returns an error text (a key given twice, changes an area refuses together), with the
// image as it was, or nothing on success.
std::optional<std::string> ApplyAssignments(RadioImage& image,
                                            std::span<const SettingAssignment> assignments);

// The keys that can be set with what each accepts, then the read-only ones, one per line, for
// the command's help.
std::string SettingKeysHelp();

}  // namespace rqm47
