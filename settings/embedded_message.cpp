/*
 * Checks and stores the embedded message that shares record 0xD1 with the UHF band limits.
 * MessageBytes turns the typed text into one-byte codes cut to kLength.
 * EmbeddedMessageChangesImage writes those codes into a copy of the image and compares.
 * StoreEmbeddedMessage writes them into the model's image and then reloads the band tables.
 */
#include "settings/embedded_message.h"

#include <optional>
#include <string>

#include "model/frequency.h"
#include "model/image_bytes.h"
#include "model/text_util.h"

namespace rqm47 {
namespace {

// The codes of the first 16 characters of `text`, or nothing.
std::optional<std::string> MessageBytes(std::string_view text) {
    auto bytes = Utf8ToSingleByte(text);
    if (!bytes || bytes->find(static_cast<char>(kErased)) != std::string::npos) {
        return std::nullopt;
    }
    bytes->resize(std::min<std::size_t>(bytes->size(), embedded_message::kLength));
    return bytes;
}

}  // namespace

bool EmbeddedMessageChangesImage(const RadioImage& image, std::string_view text) {
    const auto bytes = MessageBytes(text);
    if (!bytes) {
        return false;
    }
    // The write goes into a copy, so the caller's image is left as it is. A text that pads to the
    // bytes already stored reports false.
    RadioImage changed = image;
    WritePaddedBytes(changed, kUhfBandRecord, 0, embedded_message::kLength, *bytes);
    return changed != image;
}

bool StoreEmbeddedMessage(RadioModel& model, std::string_view text) {
    const auto bytes = MessageBytes(text);
    if (!bytes) {
        return false;
    }
    WritePaddedBytes(model.radioImage, kUhfBandRecord, 0, embedded_message::kLength, *bytes);
    // The reload must follow the write, because the band tables are read from this same record.
    LoadBandLimits(model);
    return true;
}

}  // namespace rqm47
