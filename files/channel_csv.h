#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/channel_codec.h"

namespace rqm47 {

// `text` as one CSV field: quoted, with quotes doubled, when it holds a comma, a quote or a
// line break (RFC 4180); unchanged otherwise.
std::string CsvField(std::string_view text);

// The channel list as CSV, for people and spreadsheets: the grid headers of the exported
// columns (CH to PTT ID), then one line per used row with the texts the grid shows, control
// characters written as \xHH and a name that starts with =, +, - or @ preceded by ' (so a
// spreadsheet does not run it as a formula). Lines end with "\n".
std::string ChannelCsv(const std::vector<ChannelRow>& rows, std::uint8_t languageIndex);

}  // namespace rqm47
