#include "files/eliminator.h"

#include <array>

namespace rqm47 {
namespace {

constexpr std::size_t kHeaderSize = 7;       // C, m, M
constexpr std::size_t kControlOffset = 7;    // first control byte
constexpr int kBitMapWidth = 7;              // positions per bit-map control byte
constexpr int kLongRun = 134;                // literals of a 0xFF control byte
constexpr std::uint8_t kRunBase = 0x80;      // 0x80 + k: k + 7 literals, then m
constexpr std::uint8_t kLongRunControl = 0xFF;
constexpr std::size_t kAlwaysAccept = 1100;  // a pass removing this many bytes always stays

void Append24(Bytes& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

std::size_t Read24(const Bytes& in, std::size_t at) {
    return (std::size_t{in[at]} << 16) | (std::size_t{in[at + 1]} << 8) | std::size_t{in[at + 2]};
}

DecodeError Malformed(std::string reason) {
    return DecodeError{std::move(reason)};
}

}  // namespace

bool EliminatePass(Bytes& data) {
    const std::size_t n = data.size();
    std::array<std::size_t, 256> counts{};
    for (std::uint8_t x : data) {
        ++counts[x];
    }
    // The most frequent value; on a tie the higher value wins.
    int m = 255;
    for (int v = 254; v >= 0; --v) {
        if (counts[static_cast<std::size_t>(v)] > counts[static_cast<std::size_t>(m)]) {
            m = v;
        }
    }
    const std::size_t count = counts[static_cast<std::size_t>(m)];
    if (n > kMaxHeaderValue) {
        return false;  // neither M nor C could be written
    }

    Bytes controls;
    Bytes literals;
    controls.reserve(n / kBitMapWidth + 1);
    literals.reserve(n - count);
    int p = 0;              // positions since the last control byte
    std::uint8_t flags = 0;  // bit map being built
    std::size_t seen = 0;
    std::size_t i = 0;
    while (seen < count) {
        const std::uint8_t x = data[i++];
        if (x == m) {
            if (p < kBitMapWidth) {
                flags = static_cast<std::uint8_t>(flags | (1u << (6 - p)));
            } else {
                // No m among the last p >= 7 positions: a run of p literals, then m.
                controls.push_back(static_cast<std::uint8_t>(kRunBase + (p - kBitMapWidth)));
                flags = 0;
                p = -1;
            }
            ++seen;
        } else {
            literals.push_back(x);
        }
        ++p;
        if (p == kBitMapWidth && flags != 0) {
            controls.push_back(flags);
            flags = 0;
            p = 0;
        } else if (p == kLongRun) {
            controls.push_back(kLongRunControl);
            flags = 0;
            p = 0;
        }
        // p reaching 7 with no m seen emits nothing: the walk goes on as a run.
    }
    if (flags != 0) {
        controls.push_back(flags);
    }
    literals.insert(literals.end(), data.begin() + static_cast<std::ptrdiff_t>(i), data.end());

    const std::size_t c = 4 + controls.size();
    const std::size_t encodedSize = 3 + c + literals.size();
    if (!(encodedSize <= n + 1 || count >= kAlwaysAccept) || c > kMaxHeaderValue) {
        return false;
    }
    Bytes out;
    out.reserve(encodedSize);
    Append24(out, c);
    out.push_back(static_cast<std::uint8_t>(m));
    Append24(out, count);
    out.insert(out.end(), controls.begin(), controls.end());
    out.insert(out.end(), literals.begin(), literals.end());
    data = std::move(out);
    return true;
}

std::optional<DecodeError> RestorePass(Bytes& data, std::size_t maxLength) {
    const std::size_t n = data.size();
    if (n < kHeaderSize) {
        return Malformed("pass shorter than its header (" + std::to_string(n) + " bytes)");
    }
    const std::size_t c = Read24(data, 0);
    const std::uint8_t m = data[3];
    const std::size_t count = Read24(data, 4);
    if (c < 4 || c + 3 > n) {
        return Malformed("control length " + std::to_string(c) + " outside the pass of " +
                         std::to_string(n) + " bytes");
    }
    const std::size_t controlEnd = c + 3;
    const std::size_t literalCount = n - controlEnd;
    // Each control byte stands for at most 7 copies of m, so a count beyond that cannot be
    // restored; checking it first keeps the output size tied to the input size.
    if (count > (c - 4) * kBitMapWidth) {
        return Malformed("count " + std::to_string(count) + " larger than " +
                         std::to_string(c - 4) + " control bytes can place");
    }
    const std::size_t outSize = literalCount + count;
    if (outSize > maxLength) {
        return Malformed("restored length " + std::to_string(outSize) + " exceeds " +
                         std::to_string(maxLength));
    }

    Bytes out;
    out.reserve(outSize);
    std::size_t control = kControlOffset;
    std::size_t literal = controlEnd;
    std::size_t written = 0;  // copies of m
    auto copyLiterals = [&](std::size_t k) {
        if (k > n - literal) {
            return false;
        }
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(literal),
                   data.begin() + static_cast<std::ptrdiff_t>(literal + k));
        literal += k;
        return true;
    };
    while (written < count) {
        if (control == controlEnd) {
            return Malformed("control bytes run out after " + std::to_string(written) + " of " +
                             std::to_string(count) + " copies");
        }
        const std::uint8_t x = data[control++];
        if (x >= kRunBase) {
            const std::size_t run = static_cast<std::size_t>(x - kRunBase) + kBitMapWidth;
            if (!copyLiterals(run)) {
                return Malformed("literals run out at offset " + std::to_string(control - 1));
            }
            if (run != kLongRun) {
                out.push_back(m);
                ++written;
            }
        } else {
            // 0x00, never written, reads as a map of seven literals.
            for (int bit = 6; bit >= 0 && written < count; --bit) {
                if ((x >> bit) & 1) {
                    out.push_back(m);
                    ++written;
                } else if (!copyLiterals(1)) {
                    return Malformed("literals run out at offset " +
                                     std::to_string(control - 1));
                }
            }
        }
    }
    // Control bytes after the last copy of m are not needed and not read; the literals start
    // at C + 3 whatever they hold.
    copyLiterals(n - literal);
    data = std::move(out);
    return std::nullopt;
}

void EliminatorEncode(Bytes& data) {
    int passes = 0;
    while (passes < kMaxPasses && EliminatePass(data)) {
        ++passes;
    }
    data.push_back(static_cast<std::uint8_t>(passes));
}

std::optional<DecodeError> EliminatorDecode(Bytes& data, std::size_t maxLength) {
    if (data.empty()) {
        return Malformed("empty, no pass count");
    }
    const int passes = data.back();
    if (passes == 0 && data.size() - 1 > maxLength) {
        // No pass to undo: the data themselves are the result, and they too keep the bound.
        return Malformed("no passes and " + std::to_string(data.size() - 1) +
                         " bytes, more than " + std::to_string(maxLength));
    }
    Bytes work(data.begin(), data.end() - 1);
    for (int pass = 0; pass < passes; ++pass) {
        if (auto error = RestorePass(work, maxLength)) {
            error->reason = "pass " + std::to_string(pass + 1) + " of " +
                            std::to_string(passes) + ": " + error->reason;
            return error;
        }
    }
    data = std::move(work);
    return std::nullopt;
}

}  // namespace rqm47
