#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "files/eliminator.h"
#include "model/channel_codec.h"
#include "model/frequency.h"
#include "model/tone.h"
#include "support/test_support.h"

namespace rqm47::test {

// A started model with all 128 channels in use: alternating VHF and UHF frequencies, tones
// from across the list, mixed flags and a name each.
inline RadioModel FullChannelModel() {
    RadioModel model = StartedModel();
    const auto tones = ToneList(model);
    for (int n = 1; n <= kChannelCount; ++n) {
        const std::int64_t rx = (n % 2 == 0 ? 14500000 : 43500000) + n * 1250;
        EncodeFrequency(model, n, kRxFrequencyByte, FormatFrequency(rx, '.'));
        EncodeFrequency(model, n, kTxFrequencyByte, FormatFrequency(rx + 60000, '.'));
        EncodeTone(model, n, kDecodeToneByte, tones[static_cast<std::size_t>(n) % tones.size()]);
        EncodeTone(model, n, kEncodeToneByte,
                   tones[static_cast<std::size_t>(n * 7) % tones.size()]);
        model.radioImage.Set(n, kFlagsByte, static_cast<std::uint8_t>(0x04 | (n % 4) | (n & 0x30)));
        model.radioImage.Set(n, kSignalCodeByte, static_cast<std::uint8_t>(n % 15));
        EncodeChannelName(model, n, "CH" + std::to_string(n));
    }
    return model;
}

inline Bytes RandomBytes(std::mt19937& random, std::size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return bytes;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("rqm47-files-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace rqm47::test
