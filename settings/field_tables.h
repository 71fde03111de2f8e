#pragma once

#include <span>
#include <string_view>

#include "settings/image_field.h"

namespace rqm47 {

// Every settings area's table, in the order the command line lists them. A new area adds its
// set to the list in field_tables.cpp; the table-walking test, the command line and the names
// of `diff` then pick it up.
std::span<const FieldSet* const> FieldTables();

// The field named `key` in any table, or null.
const ImageField* FindField(std::string_view key);

}  // namespace rqm47
