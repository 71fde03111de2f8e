/*
 * Builds the tuning link's record frames; a write frame is the read header with its command byte
 * replaced and the record's bytes appended.
 */
#include "transfer/tuning_frames.h"

namespace rqm47 {

ByteVector RecordReadFrame(int record) {
    return {kReadCommand, AddressHigh(record), AddressLow(record),
            static_cast<std::uint8_t>(kRecordSize)};
}

ByteVector RecordWriteFrame(const RadioImage& image, int record) {
    ByteVector frame = RecordReadFrame(record);
    frame[0] = kWriteCommand;
    const auto bytes = image.Record(record);
    frame.insert(frame.end(), bytes.begin(), bytes.end());
    return frame;
}

}  // namespace rqm47
