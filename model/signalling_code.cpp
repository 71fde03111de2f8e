#include "model/signalling_code.h"

namespace rqm47 {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

}  // namespace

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
                  used ? static_cast<std::uint8_t>(HexValue(code[static_cast<std::size_t>(i)])) : kErased);
    }
    return std::string(code);
}

std::string LoadSignallingCode(const RadioModel& model, int channel) {
    const int record = kSignallingCodeBase + channel;
    const int length = model.radioImage.At(record, kSignallingCodeLengthByte);
    std::string code;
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
