// Feeds arbitrary bytes to the byte-elimination decoder alone (bytes in, memory or error out)
// and checks what it promises: nothing is read or written outside a buffer (the sanitizers see
// to that), a refused input is left exactly as it was, and the result is the one the format's
// algorithm gives, read plainly below, which fails only where a reference points outside its
// input or a result would pass the bound. Whether decoded data encodes back is the loader
// target's check; here every input costs one decode, so the fuzzer runs thousands a second.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "files/data_file.h"
#include "files/eliminator.h"

namespace {

using namespace rqm47;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The bound the loader uses: a plain layout plus one byte per pass still to undo.
constexpr std::size_t kMaxDecoded = kPlainFileSize + kMaxPasses;

std::size_t Read24(const Bytes& data, std::size_t at) {
    return (std::size_t{data[at]} << 16) | (std::size_t{data[at + 1]} << 8) | data[at + 2];
}

// One restore pass as the format describes it, with a check before every read.
std::optional<Bytes> ReferencePass(const Bytes& in, std::size_t maxLength) {
    if (in.size() < 7) {
        return std::nullopt;
    }
    const std::size_t c = Read24(in, 0);
    const std::uint8_t m = in[3];
    const std::size_t count = Read24(in, 4);
    if (c < 4 || c + 3 > in.size() || in.size() - (c + 3) + count > maxLength) {
        return std::nullopt;
    }
    std::size_t control = 7;
    std::size_t literal = c + 3;
    Bytes out;
    std::size_t written = 0;
    while (written < count) {
        if (control == c + 3) {
            return std::nullopt;
        }
        const std::uint8_t x = in[control++];
        const std::size_t run = x >= 0x80 ? std::size_t{x} - 0x80 + 7 : 0;
        for (int bit = 6; x < 0x80 && bit >= 0 && written < count; --bit) {
            if ((x >> bit) & 1) {
                out.push_back(m);
                ++written;
            } else if (literal < in.size()) {
                out.push_back(in[literal++]);
            } else {
                return std::nullopt;
            }
        }
        if (x >= 0x80) {
            if (run > in.size() - literal) {
                return std::nullopt;
            }
            out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(literal),
                       in.begin() + static_cast<std::ptrdiff_t>(literal + run));
            literal += run;
            if (run != 134) {
                out.push_back(m);
                ++written;
            }
        }
    }
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(literal), in.end());
    return out;
}

std::optional<Bytes> ReferenceDecode(const Bytes& input, std::size_t maxLength) {
    if (input.empty()) {
        return std::nullopt;
    }
    std::optional<Bytes> data = Bytes(input.begin(), input.end() - 1);
    for (int pass = 0; pass < input.back() && data; ++pass) {
        data = ReferencePass(*data, maxLength);
    }
    if (data && data->size() > maxLength) {
        return std::nullopt;
    }
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    const Bytes original(input, input + size);
    Bytes data = original;
    const auto error = EliminatorDecode(data, kMaxDecoded);
    const std::optional<Bytes> expected = ReferenceDecode(original, kMaxDecoded);
    if (error) {
        Require(!error->reason.empty());
        Require(data == original);
        Require(!expected);
        return 0;
    }
    Require(expected && data == *expected);
    Require(data.size() <= kMaxDecoded);
    return 0;
}
