/*
 * Turns a radio memory image into text for people: a full hex dump, a list of differing byte runs
 * with the names of the fields they touch, and a short summary of a model. The dump and the diff
 * share the hex helpers and read memory by absolute address. The diff first collects runs of
 * adjacent differing addresses, then prints the old and new bytes of each run. The summary reads
 * the grid rows, the band limits and selected records of the image.
 */
#include "files/memory_report.h"

#include <algorithm>
#include <cstdio>

#include "files/address_names.h"
#include "model/image_bytes.h"

namespace rqm47 {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Upper case, always two digits: 0x3C gives "3C".
void AppendHex(std::string& out, std::uint8_t b) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
}

// Only the low twelve bits are printed, as three digits: 0x1A0 gives "1A0".
void AppendAddress(std::string& out, int address) {
    out += kHexDigits[(address >> 8) & 0x0F];
    out += kHexDigits[(address >> 4) & 0x0F];
    out += kHexDigits[address & 0x0F];
}

// Bytes are separated by single spaces with none trailing; first + length must stay within the
// memory.
void AppendBytes(std::string& out, MemoryView memory, int first, int length) {
    for (int i = 0; i < length; ++i) {
        if (i > 0) {
            out += ' ';
        }
        AppendHex(out, memory[static_cast<std::size_t>(first + i)]);
    }
}

// Channel numbers as "1-3, 7, 9-10".
std::string NumberRanges(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        // j runs to the end of a stretch of consecutive numbers. For 1,2,3,7,9,10 the stretches
        // print as "1-3", "7" and "9-10". A number that is not one more than the one before starts
        // a new entry.
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) {
            ++j;
        }
        if (!out.empty()) {
            out += ", ";
        }
        out += std::to_string(numbers[i]);
        if (j > i) {
            out += '-' + std::to_string(numbers[j]);
        }
        i = j + 1;
    }
    return out;
}

// The power-on message as text: printable ASCII as it stands, other bytes as \xNN, 0xFF (no
// character) left out.
std::string PowerOnMessage(const RadioImage& image) {
    std::string text;
    for (const char ch : ReadPaddedBytes(image, kPowerOnMessageRecord, 0, kPowerOnMessageLength)) {
        const auto c = static_cast<std::uint8_t>(ch);
        // 0x7F is escaped along with the control bytes.
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            text += "\\x";
            AppendHex(text, c);
        }
    }
    return text;
}

struct VfoSide {
    const char* name;
    int bandByte;  // of the options record; bit 2 is the band (0 VHF, 1 UHF)
    // The record of the VHF frequency; the UHF one follows it, so VFO-B's pair starts two records
    // later.
    int firstRecord;
};
constexpr VfoSide kVfoSides[] = {{"VFO-A", 0, kFirstVfoRecord}, {"VFO-B", 1, kFirstVfoRecord + 2}};
constexpr int kVfoBandBit = 2;

}  // namespace

std::string MemoryDump(MemoryView memory) {
    std::string out;
    // Each line is 53 characters: 3 address digits, ": ", 16 bytes of two digits with 15 spaces
    // between them, and a newline. The formula 5 + 3 * 16 gives the same count.
    out.reserve(kRadioRecordCount * (5 + 3 * kRecordSize));
    for (int r = 0; r < kRadioRecordCount; ++r) {
        AppendAddress(out, r * kRecordSize);
        out += ": ";
        AppendBytes(out, memory, r * kRecordSize, kRecordSize);
        out += '\n';
    }
    return out;
}

std::vector<DifferingRun> DifferingRuns(MemoryView before, MemoryView after) {
    std::vector<DifferingRun> runs;
    for (int a = 0; a < kRadioMemorySize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        if (before[i] == after[i]) {
            continue;
        }
        // A differing address right after the last run extends it: differences at 0x10, 0x11 and
        // 0x13 give runs {0x10, 2} and {0x13, 1}.
        if (!runs.empty() && runs.back().address + runs.back().length == a) {
            ++runs.back().length;
        } else {
            runs.push_back({a, 1});
        }
    }
    return runs;
}

std::string MemoryDiff(MemoryView before, MemoryView after) {
    std::string out;
    for (const DifferingRun& run : DifferingRuns(before, after)) {
        AppendAddress(out, run.address);
        out += ": ";
        AppendBytes(out, before, run.address, run.length);
        out += " -> ";
        AppendBytes(out, after, run.address, run.length);
        std::vector<std::string> names;
        for (int a = run.address; a < run.address + run.length; ++a) {
            const auto i = static_cast<std::size_t>(a);
            // The XOR marks the bits that changed at this address. A name met at several addresses
            // of the run is kept once, in first-seen order.
            for (std::string& name : AddressNames(a, before[i] ^ after[i])) {
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(std::move(name));
                }
            }
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            out += (i == 0 ? "  " : ", ") + names[i];
        }
        out += '\n';
    }
    return out;
}

std::string ImageSummary(const RadioModel& model, const ChannelRows& rows, int* clampedCount) {
    std::vector<int> used;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].used) {
            used.push_back(static_cast<int>(i) + 1);
        }
    }
    std::string out = "Channel count: " + std::to_string(ChannelCount(model)) + "\n";
    out += "Used channels: " + std::to_string(used.size());
    if (!used.empty()) {
        out += " (" + NumberRanges(used) + ")";
    }
    out += '\n';
    auto range = [&model](int band) {
        return std::to_string(model.bands.low[static_cast<std::size_t>(band)]) + "-" +
               std::to_string(model.bands.high[static_cast<std::size_t>(band)]) + " MHz";
    };
    out += "VHF band: RX " + range(kVhfRx) + ", TX " + range(kVhfTx) + "\n";
    out += "UHF band: RX " + range(kUhfRx) + ", TX " + range(kUhfTx) + "\n";
    out += "Power-on message: " + PowerOnMessage(model.radioImage) + "\n";
    for (const VfoSide& side : kVfoSides) {
        // Bit 2 of the side's options byte selects the record: 0 the VHF one, 1 the next.
        const int band = ReadImageBits(model.radioImage, kOptionsRecord, side.bandByte, kVfoBandBit, 1);
        const NormalizedFrequency decoded =
            DecodeFrequency(model.radioImage, side.firstRecord + band, kRxFrequencyByte,
                            model.bands, BandLimits::kReceive, model.decimalSeparator);
        // The count is only ever increased, once per clamped VFO, so the caller sets its starting
        // value.
        if (decoded.clamped && clampedCount != nullptr) {
            ++*clampedCount;
        }
        const std::string& frequency = decoded.text;
        out += std::string(side.name) + ": " + (band == 0 ? "VHF" : "UHF");
        out += frequency.empty() ? ", no frequency" : " " + frequency + " MHz";
        out += '\n';
    }
    return out;
}

}  // namespace rqm47
