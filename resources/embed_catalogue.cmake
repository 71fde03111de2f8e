# Turns the message catalogue into C++ (run with cmake -P):
#   INPUT   catalogue.tsv: a header line, then one row per text: id, name, English, Chinese
#   OUTPUT  a source file holding the bytes of INPUT, which the core parses at run time
#   HEADER  a header with `enum class TextId`, one enumerator per row (name = id)
# A malformed row, a repeated id or name, or an id outside 1000-1999 stops the build.
cmake_minimum_required(VERSION 3.25)
file(READ "${INPUT}" content)

# Only the id and name columns are needed here; neutralise the characters that CMake's list
# handling would trip over before splitting into lines.
string(REPLACE ";" "_" lines "${content}")
string(REPLACE "[" "_" lines "${lines}")
string(REPLACE "]" "_" lines "${lines}")
string(REPLACE "\\" "_" lines "${lines}")
string(REPLACE "\r" "" lines "${lines}")
string(REPLACE "\n" ";" lines "${lines}")

set(enumerators "")
set(ids "")
set(names "")
set(line_number 0)
foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line_number EQUAL 1 OR line STREQUAL "")
        continue()  # the header line, the end of the file
    endif()
    if(NOT line MATCHES "^([0-9]+)\t(k[A-Z][A-Za-z0-9]*)\t([^\t]+)\t([^\t]*)$")
        message(FATAL_ERROR "${INPUT}:${line_number}: expected id, name (kName), English text "
                            "and Chinese text separated by tabs: '${line}'")
    endif()
    set(id ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(id LESS 1000 OR id GREATER 1999)
        message(FATAL_ERROR "${INPUT}:${line_number}: id ${id} is outside 1000-1999 "
                            "(the Chinese row is at id + 1000)")
    endif()
    if(id IN_LIST ids)
        message(FATAL_ERROR "${INPUT}:${line_number}: id ${id} appears twice")
    endif()
    if(name IN_LIST names)
        message(FATAL_ERROR "${INPUT}:${line_number}: name ${name} appears twice")
    endif()
    list(APPEND ids ${id})
    list(APPEND names ${name})
    string(APPEND enumerators "    ${name} = ${id},\n")
endforeach()

file(WRITE "${HEADER}.tmp" "// Generated from catalogue.tsv; do not edit.
#pragma once

#include <cstdint>

namespace rqm47 {

// A row of the message catalogue, by its English id; the Chinese row is at id + 1000.
enum class TextId : std::int16_t {
${enumerators}};

}  // namespace rqm47
")
file(COPY_FILE "${HEADER}.tmp" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${HEADER}.tmp")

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
