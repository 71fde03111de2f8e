#pragma once

#include "model/radio_image.h"
#include "transfer/clone_frames.h"

namespace rqm47 {

// The tuning link moves records 240-252 (radio addresses 0xF00-0xFCF) one record per frame.
// Records 253-255 hold tuning values too, but the link never moves them.
inline constexpr int kFirstTuningRecord = 240;
inline constexpr int kLastTuningRecord = 252;
inline constexpr int kTuningRecordCount = kLastTuningRecord - kFirstTuningRecord + 1;  // 13

// The radio identifies itself with the 16 bytes of its record 208 (the VHF band limits); a
// read takes over byte 6 of it, a write compares all 16 with the image first.
inline constexpr int kIdentificationRecord = kVhfBandRecord;
inline constexpr int kRefreshedIdentificationByte = 6;

// 'R' AH AL 0x10 for `record`.
ByteVector RecordReadFrame(int record);

// 'W' AH AL 0x10 and the 16 bytes of `record`.
ByteVector RecordWriteFrame(const RadioImage& image, int record);

}  // namespace rqm47
