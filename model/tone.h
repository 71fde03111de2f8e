#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/radio_model.h"

namespace rqm47 {

inline constexpr int kToneListSize = 261;
inline constexpr int kCtcssCount = 50;
inline constexpr int kDcsCount = 105;

// CTCSS tones in tenths of a hertz, ascending.
inline constexpr std::array<int, kCtcssCount> kCtcssTones{
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966,
    1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// DCS codes as their three octal digits, in list order.
inline constexpr std::array<std::string_view, kDcsCount> kDcsCodes{
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071",
    "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
    "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
    "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
    "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
    "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
    "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "645", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743",
    "754"};

// The 261 selectable tone texts: the off text of the model's language, the CTCSS tones
// ("88.5" with the model's separator), the DCS codes normal ("D023N") then inverted ("D023I").
std::vector<std::string> ToneList(const RadioModel& model);

// Writes a tone text into (record, byte) (low byte) and (record, byte + 1) (high byte).
// Expects a ToneList entry or a NormalizeTone result; the off text of either language gives FF FF.
void EncodeTone(RadioModel& model, int record, int byte, std::string_view text);

// The display text of the tone stored at (record, byte), normalised, in the language
// `languageIndex` and with the decimal separator `separator`.
std::string DecodeTone(const RadioImage& image, int record, int byte, std::uint8_t languageIndex,
                       char separator);

// Normalises a typed tone: off text, a CTCSS value clamped to 60.0-259.9 and shown with one
// decimal, or a DCS code "D" + three digits (at most 777) + polarity letter. A "D" text too
// short to be a code gives `fallback`.
std::string NormalizeTone(const RadioModel& model, std::string_view text, std::string_view fallback);

}  // namespace rqm47
