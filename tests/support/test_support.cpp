/*
 * Helpers shared by the tests: a path under the data folder named by the RQM47_TEST_DATA_DIR
 * macro, and a record's bytes as hex text in both directions.
 */
#include "support/test_support.h"

#include <sstream>
#include <stdexcept>

#include "model/frequency.h"

namespace rqm47::test {

std::string TestDataPath(std::string_view name) {
    return std::string(RQM47_TEST_DATA_DIR) + "/" + std::string(name);
}

void SetRecordHex(RadioModel& model, int record, std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    int i = 0;
    std::string token;
    while (in >> token) {
        // With fewer tokens, the record's remaining bytes are kept. A 17th token throws after the
        // first 16 are written.
        if (i >= kRecordSize) {
            throw std::invalid_argument("more than 16 bytes");
        }
        // Base 16 takes one- or two-digit tokens. A non-hex token throws.
        model.radioImage.Set(record, i++, static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
    }
}

std::string RecordHex(const RadioModel& model, int record) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < kRecordSize; ++i) {
        const std::uint8_t b = model.radioImage.At(record, i);
        if (i > 0) {
            out += ' ';
        }
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

}  // namespace rqm47::test
