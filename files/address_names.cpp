#include "files/address_names.h"

#include <string_view>

#include "model/channel_codec.h"
#include "model/radio_image.h"
#include "settings/field_codec.h"
#include "settings/field_tables.h"

namespace rqm47 {
namespace {

// A field inside a record: bytes [first, first + length).
struct RecordField {
    int first;
    int length;
    std::string_view name;
};

// The fields of a channel record, shared by the four VFO records.
constexpr RecordField kChannelFields[] = {
    {kRxFrequencyByte, 4, "RX frequency"}, {kTxFrequencyByte, 4, "TX frequency"},
    {kDecodeToneByte, 2, "decode tone"},   {kEncodeToneByte, 2, "encode tone"},
    {kFlagsByte, 1, "flags"},              {kSignalCodeByte, 1, "signal code"},
    {14, 1, "panel switches"},             {15, 1, "panel byte"},
};

constexpr RecordField kNameFields[] = {{0, kNameLength, "name"}};
constexpr RecordField kMoreOptionsFields[] = {{11, 1, "byte 11 (VFO-A step)"},
                                              {12, 4, "bytes 12-15 (VFO-A offset)"}};
constexpr RecordField kPowerOnFields[] = {{11, 1, "byte 11 (VFO-B step)"},
                                          {12, 4, "bytes 12-15 (VFO-B offset)"}};
constexpr RecordField kBandFields[] = {
    {0, 2, "RX lower limit"}, {2, 2, "RX upper limit"}, {4, 2, "TX lower limit"},
    {6, 2, "TX upper limit"}, {8, 2, "base"}};

// How the addresses of a region are named.
enum class Naming {
    kRepeated,    // "<prefix> <n> <field>": items of `stride` bytes numbered from 1
    kRecordByte,  // "<prefix> <field>" for named fields, "<prefix> byte <b>" for the others
    kWhole,       // "<prefix>" for every byte
};

struct Region {
    int first;  // radio addresses [first, last]
    int last;
    Naming naming;
    std::string_view prefix;
    int stride = 0;  // kRepeated: bytes per numbered item
    const RecordField* fields = nullptr;
    int fieldCount = 0;
};

template <std::size_t N>
constexpr Region Fields(int first, int last, Naming naming, std::string_view prefix, int stride,
                        const RecordField (&fields)[N]) {
    return Region{first, last, naming, prefix, stride, fields, static_cast<int>(N)};
}

// The radio address map, ascending, for what the settings tables do not describe. Addresses in
// no region have no known meaning.
constexpr Region kRegions[] = {
    Fields(0x010, 0x80F, Naming::kRepeated, "channel", 16, kChannelFields),
    {0x820, 0x82F, Naming::kRecordByte, "options record"},
    Fields(0x830, 0x83F, Naming::kRecordByte, "more options record", 0, kMoreOptionsFields),
    Fields(0x840, 0x84F, Naming::kRecordByte, "power-on message record", 0, kPowerOnFields),
    Fields(0x8C0, 0xC3F, Naming::kRepeated, "channel", kNameLength, kNameFields),
    Fields(0xC40, 0xC4F, Naming::kRecordByte, "VFO-A VHF", 0, kChannelFields),
    Fields(0xC50, 0xC5F, Naming::kRecordByte, "VFO-A UHF", 0, kChannelFields),
    Fields(0xC60, 0xC6F, Naming::kRecordByte, "VFO-B VHF", 0, kChannelFields),
    Fields(0xC70, 0xC7F, Naming::kRecordByte, "VFO-B UHF", 0, kChannelFields),
    Fields(0xD00, 0xD0F, Naming::kRecordByte, "VHF band", 0, kBandFields),
    Fields(0xD10, 0xD1F, Naming::kRecordByte, "UHF band", 0, kBandFields),
    {0xD20, 0xD2F, Naming::kRecordByte, "DTMF settings record"},
    {0xE08, 0xE7F, Naming::kRepeated, "DTMF code memory", 8},
    {0xF00, 0xFFF, Naming::kWhole, "tuning values"},
};

const RecordField* FieldAt(const Region& region, int byte) {
    for (int i = 0; i < region.fieldCount; ++i) {
        const RecordField& f = region.fields[i];
        if (byte >= f.first && byte < f.first + f.length) {
            return &f;
        }
    }
    return nullptr;
}

std::string Joined(std::string_view a, std::string_view b) {
    std::string out(a);
    out += ' ';
    out += b;
    return out;
}

// The name of the place of `address` by the region map, or the empty text.
std::string RegionName(int address) {
    for (const Region& region : kRegions) {
        if (address < region.first || address > region.last) {
            continue;
        }
        const int offset = address - region.first;
        switch (region.naming) {
            case Naming::kWhole:
                return std::string(region.prefix);
            case Naming::kRepeated: {
                const std::string item =
                    Joined(region.prefix, std::to_string(offset / region.stride + 1));
                const RecordField* field = FieldAt(region, offset % region.stride);
                return field != nullptr ? Joined(item, field->name) : item;
            }
            case Naming::kRecordByte: {
                const RecordField* field = FieldAt(region, offset);
                return field != nullptr ? Joined(region.prefix, field->name)
                                        : Joined(region.prefix, "byte " + std::to_string(offset));
            }
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> AddressNames(int address, std::uint8_t bits) {
    std::vector<std::string> names;
    if (address < 0 || address >= kRadioMemorySize) {
        return names;
    }
    const int record = RadioImage::RecordOfAddress(address);
    const int byte = RadioImage::ByteOfAddress(address);
    std::uint8_t uncovered = bits;
    for (const FieldSet* set : FieldTables()) {
        for (const ImageField& field : set->fields) {
            for (const FieldByte& b : FieldBytes(field)) {
                if (b.record == record && b.byte == byte && (b.mask & bits) != 0) {
                    names.emplace_back(field.key);
                    // Bytes a field shares with other data (the embedded message and the UHF
                    // band limits) keep their other name too.
                    if (field.overlap.empty()) {
                        uncovered = static_cast<std::uint8_t>(uncovered & ~b.mask);
                    }
                }
            }
        }
    }
    if (uncovered != 0) {
        std::string name = RegionName(address);
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

}  // namespace rqm47
