/*
 * Keeps each channel's signalling code in record 256 + channel, with one digit value in each of
 * bytes 0-9 and the length in byte 10. StoreSignallingCode writes it, and LoadSignallingCode reads
 * it back as upper-case hexadecimal text.
 */
#include "model/signalling_code.h"

#include "model/text_util.h"

namespace rqm47 {

std::string StoreSignallingCode(RadioModel& model, int channel, std::string_view code) {
    if (code.size() > kSignallingCodeMaxLength) {
        code = code.substr(0, kSignallingCodeMaxLength);
    }
    if (code.size() == 1 || code.size() == 2) {
        code = "000";
    }
    const int record = kSignallingCodeBase + channel;
    RadioImage& image = model.radioImage;
    image.Set(record, kSignallingCodeLengthByte, static_cast<std::uint8_t>(code.size()));
    for (int i = 0; i < kSignallingCodeMaxLength; ++i) {
        const bool used = static_cast<std::size_t>(i) < code.size();
        image.Set(record, i,
                  used ? static_cast<std::uint8_t>(HexDigitValue(code[static_cast<std::size_t>(i)]).value_or(0)) : kErased);
    }
    return std::string(code);
}

std::string LoadSignallingCode(const RadioModel& model, int channel) {
    const int record = kSignallingCodeBase + channel;
    const int length = model.radioImage.At(record, kSignallingCodeLengthByte);
    std::string code;
    // An erased length byte (0xFF) exceeds 10, so a never-written record gives an empty code.
    if (length > kSignallingCodeMaxLength) {
        return code;  // never stored
    }
    for (int i = 0; i < length; ++i) {
        const int v = model.radioImage.At(record, i) & 0x0F;
        code += static_cast<char>(v < 10 ? '0' + v : 'A' + (v - 10));
    }
    return code;
}

}  // namespace rqm47
