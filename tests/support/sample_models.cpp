/*
 * Builds the sample models tests start from. StartedModel takes a snapshot of the default model.
 * FullChannelModel starts from that and fills every channel, partly through the model's encoders
 * and partly by writing raw record bytes.
 */
#include "support/sample_models.h"

#include <string>

#include "model/channel_codec.h"
#include "model/frequency.h"
#include "model/tone.h"

namespace rqm47::test {

RadioModel StartedModel() {
    RadioModel model = DefaultModel();
    TakeSnapshot(model);
    return model;
}

RadioModel FullChannelModel() {
    RadioModel model = StartedModel();
    const auto tones = ToneList(model);
    for (int n = 1; n <= kChannelCount; ++n) {
        // Even channels start from 14500000 and odd ones from 43500000, each plus n*1250. Channel
        // 2 gives 14502500 and channel 3 gives 43503750. Transmit is always 60000 above receive.
        const std::int64_t rx = (n % 2 == 0 ? 14500000 : 43500000) + n * 1250;
        EncodeFrequency(model, n, kRxFrequencyByte, FormatFrequency(rx, '.'));
        EncodeFrequency(model, n, kTxFrequencyByte, FormatFrequency(rx + 60000, '.'));
        // Decode uses tone index n and encode uses 7n, both wrapped by the list size, so the two
        // tones spread over the whole list.
        EncodeTone(model, n, kDecodeToneByte, tones[static_cast<std::size_t>(n) % tones.size()]);
        EncodeTone(model, n, kEncodeToneByte,
                   tones[static_cast<std::size_t>(n * 7) % tones.size()]);
        // The flags byte keeps 0x04 set, takes its low two bits from n % 4 and bits 0x30 from n; n
        // = 49 gives 0x04|1|0x30 = 0x35.
        model.radioImage.Set(n, kFlagsByte, static_cast<std::uint8_t>(0x04 | (n % 4) | (n & 0x30)));
        model.radioImage.Set(n, kSignalCodeByte, static_cast<std::uint8_t>(n % 15));
        EncodeChannelName(model, n, "CH" + std::to_string(n));
    }
    return model;
}

}  // namespace rqm47::test
