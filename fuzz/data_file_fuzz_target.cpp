// Feeds arbitrary bytes to the data-file decoder and loader and checks what they promise:
// nothing is read or written outside a buffer (the sanitizers see to that), a refused file
// leaves the model exactly as it was, and whatever decodes encodes and decodes back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "files/data_file.h"
#include "files/eliminator.h"
#include "model/frequency.h"

namespace {

using namespace rqm47;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const RadioModel& StartedModel() {
    static const RadioModel model = [] {
        RadioModel m;
        ResetBandLimits(m);
        BuildDefaultImage(m);
        TakeSnapshot(m);
        return m;
    }();
    return model;
}

// Longest decoder output followed further: enough for any data file and then some.
constexpr std::size_t kMaxDecoded = 1 << 16;
// Longest decoded buffer that is encoded again. Up to this size (and 255 bytes beyond) no pass
// grows the data by more than one byte, which bounds the lengths the decoder must accept.
constexpr std::size_t kMaxReencoded = 7000;

void CheckDecoder(std::span<const std::uint8_t> input) {
    Bytes data(input.begin(), input.end());
    if (EliminatorDecode(data, kMaxDecoded)) {
        Require(data == Bytes(input.begin(), input.end()));  // untouched on error
        return;
    }
    if (data.size() > kMaxReencoded) {
        return;
    }
    const Bytes decoded = data;
    EliminatorEncode(data);
    Require(!EliminatorDecode(data, decoded.size() + kMaxPasses));
    Require(data == decoded);
}

void CheckLoader(std::span<const std::uint8_t> input) {
    RadioModel model = StartedModel();
    model.radioImage.Set(1, 0, 0x12);  // an unsaved change that a refused file must not touch
    const RadioModel before = model;
    if (auto error = LoadDataFileBytes(model, input)) {
        Require(!error->message.empty());
        Require(model.radioImage == before.radioImage && model.savedImage == before.savedImage &&
                model.bandLow == before.bandLow && model.bandHigh == before.bandHigh);
        return;
    }
    Require(!IsImageModified(model));
    // What was loaded saves and loads back to the same image.
    RadioModel again = StartedModel();
    Require(!LoadDataFileBytes(again, EncodeDataFile(model)));
    Require(PlainLayout(again) == PlainLayout(model));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    CheckDecoder(input);
    CheckLoader(input);
    return 0;
}
