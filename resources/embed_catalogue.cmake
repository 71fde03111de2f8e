# Writes the bytes of INPUT as a C++ array into OUTPUT (run with cmake -P).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from catalogue.tsv; do not edit.
#include <cstddef>

namespace rqm47::detail {
extern const unsigned char kCatalogueTsv[];
extern const std::size_t kCatalogueTsvSize;
const unsigned char kCatalogueTsv[] = {
${bytes}0x00};
const std::size_t kCatalogueTsvSize = ${byte_count};
}  // namespace rqm47::detail
")
