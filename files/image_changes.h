#pragma once

#include <string>
#include <vector>

#include "model/radio_model.h"

namespace rqm47 {

// What changes from one image to another, as a person reads it: one line per channel field
// whose grid text differs ("CH 12 RX Freq 145.50000 → 146.52000", in the grid's column order,
// an empty cell shown as "—"), then one per settings field whose value differs, by its key
// ("squelch-level 5 → 3", in the order of the settings tables). Each image is decoded with its
// own model's bands; the texts are in the language of `after` with '.' as decimal separator.
// Empty when no channel or settings field differs (bytes no field covers are not compared).
std::vector<std::string> ImageChanges(const RadioModel& before, const RadioModel& after);

}  // namespace rqm47
