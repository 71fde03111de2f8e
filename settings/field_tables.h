#pragma once

#include <span>
#include <string_view>

#include "settings/image_field.h"

namespace rqm47 {

// Every settings area's table, in the order the command line lists them. A new area adds its
// set to the list in field_tables.cpp; the table-walking test, the command line and the names
// of `diff` then pick it up.
std::span<const FieldSet* const> FieldTables();

// The tables of the settings dialogs, the ones `rqm47-cli settings` lists and `set` sets: every
// table but the service window's tuning values, which only the service window and `rqm47-cli
// tune` change.
std::span<const FieldSet* const> SettingsTables();

// The field named `key` in any table, or null.
const ImageField* FindField(std::string_view key);

}  // namespace rqm47
