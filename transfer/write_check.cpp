#include "transfer/write_check.h"

#include "transfer/clone_frames.h"

namespace rqm47 {

std::optional<int> FirstWriteDifference(const RadioImage& written, const RadioImage& readBack) {
    // What was sent carries the adjustments; a radio that keeps its own value of those bits
    // is not at fault, so both sides are compared with them applied.
    RadioImage sent = written;
    RadioImage held = readBack;
    AdjustImageForWrite(sent);
    AdjustImageForWrite(held);
    for (int record = 0; record < kClonedRecordCount; ++record) {
        if (record == kBandLimitBlockRecord || record == kBandLimitBlockRecord + 1) {
            continue;
        }
        for (int byte = 0; byte < kRecordSize; ++byte) {
            if (sent.At(record, byte) != held.At(record, byte)) {
                return record * kRecordSize + byte;
            }
        }
    }
    return std::nullopt;
}

}  // namespace rqm47
