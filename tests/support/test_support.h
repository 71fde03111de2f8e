#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/radio_model.h"
#include "support/sample_models.h"

namespace rqm47::test {

// Path of a file under tests/data.
std::string TestDataPath(std::string_view name);

// Writes the 16 bytes of `bytes` (hex text "43 51 25 00 ...") into record `record`.
void SetRecordHex(RadioModel& model, int record, std::string_view bytes);
// Record `record` as "43 51 25 00 ..." (upper case, single spaces).
std::string RecordHex(const RadioModel& model, int record);

}  // namespace rqm47::test
