// Feeds arbitrary bytes to the data-file loader and checks what it promises: nothing is read
// or written outside a buffer (the sanitizers see to that), a refused file leaves the model
// exactly as it was, and a file that loads saves and loads back to the same image. The decoder
// alone has a faster target of its own (decoder_fuzz_target.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "files/data_file.h"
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
        RadioModel m = DefaultModel();
        TakeSnapshot(m);
        return m;
    }();
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    RadioModel model = StartedModel();
    model.radioImage.Set(1, 0, 0x12);  // an unsaved change that a refused file must not touch
    const RadioModel before = model;
    if (auto error = LoadDataFileBytes(model, input)) {
        Require(!error->message.empty());
        Require(model.radioImage == before.radioImage && model.savedImage == before.savedImage &&
                model.bands == before.bands);
        return 0;
    }
    Require(!IsImageModified(model));
    RadioModel again = StartedModel();
    Require(!LoadDataFileBytes(again, EncodeDataFile(model)));
    Require(PlainLayout(again) == PlainLayout(model));
    return 0;
}
