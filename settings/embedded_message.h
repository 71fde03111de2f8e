#pragma once

#include <string_view>

#include "model/radio_model.h"
#include "settings/image_field.h"

namespace rqm47 {

// The embedded message: up to 16 one-byte characters in record 0xD1, which is also the record
// of the UHF band limits. The generic encoding and the command line never write it; the
// dialog writes it through StoreEmbeddedMessage, after the user agreed to replace the limits.
namespace embedded_message {

inline constexpr int kLength = kRecordSize;

inline constexpr Caption kGroups[] = {{"", ""}};

inline constexpr ImageField kFields[] = {
    Text("embedded-message", {kUhfBandRecord, 0, kLength}, Caption(TextId::kEmbeddedMessage), "",
         32, 122)
        .ReadOnly()
        .Sharing("uhf-band-record"),
};

}  // namespace embedded_message

inline constexpr FieldSet kEmbeddedMessage{"embedded-message", Caption(TextId::kEmbeddedMessage),
                                           embedded_message::kGroups, embedded_message::kFields};

// Whether storing `text` would change record 0xD1: only then are the UHF limits replaced.
bool EmbeddedMessageChangesImage(const RadioImage& image, std::string_view text);

// Writes `text` into record 0xD1 (cut to 16 characters, the rest 0xFF) and reloads the band
// tables from the image: limits that are no longer plausible are replaced by the built-in ones,
// in the tables and in the image (so the message is then overwritten). Returns false and writes
// nothing when a character has no one-byte code or is the empty marker 0xFF.
bool StoreEmbeddedMessage(RadioModel& model, std::string_view text);

}  // namespace rqm47
