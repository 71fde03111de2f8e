/*
 * Shared helpers for the file tests: random bytes, reading or writing a whole file in one call,
 * and a temporary folder that exists only while its object lives. Byte helpers report no errors,
 * so each test checks the results it relies on.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "files/eliminator.h"
#include "model/channel_codec.h"
#include "model/frequency.h"
#include "model/tone.h"
#include "support/test_support.h"

namespace rqm47::test {

inline Bytes RandomBytes(std::mt19937& random, std::size_t size) {
    // The distribution is drawn over int and narrowed afterwards, because the standard does not
    // permit an 8-bit type as the result type of uniform_int_distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return bytes;
}

inline Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, since the iterator over a failed stream equals
    // the end iterator at once.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
    // Opening creates the file or truncates an existing one, so the file ends up holding exactly
    // these bytes.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        // Two draws from the device go into the name so that runs at the same time get different
        // folders.
        path_ = std::filesystem::temp_directory_path() /
                ("rqm47-files-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that only one object ever removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace rqm47::test
