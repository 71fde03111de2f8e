// Feeds arbitrary bytes to the byte-elimination decoder alone (bytes in, memory or error out)
// and checks what it promises: nothing is read or written outside a buffer (the sanitizers see
// to that), no result is longer than the bound, a refused input is left exactly as it was, and
// whatever decodes encodes and decodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    Bytes data(input, input + size);
    if (EliminatorDecode(data, kMaxDecoded)) {
        Require(data == Bytes(input, input + size));
        return 0;
    }
    Require(data.size() <= kMaxDecoded);
    // Up to this size (and 255 bytes beyond) no pass grows the data by more than one byte, so
    // the encoded form decodes within the decoded size plus one byte per pass.
    const Bytes decoded = data;
    EliminatorEncode(data);
    Require(!EliminatorDecode(data, decoded.size() + kMaxPasses));
    Require(data == decoded);
    return 0;
}
