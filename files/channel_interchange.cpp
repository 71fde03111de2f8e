/*
 * Converts between the radio's channel memory and an interchange CSV whose columns are named by
 * kColumns. Export decodes each channel's stored frequencies, tones, bandwidth, scan and power,
 * maps them onto duplex, offset and tone-mode columns, and writes one line per channel whose
 * receive frequency decodes. Import is planned first: PlanInterchangeImport finds the columns by
 * header name, and ImportPlanner reads and checks each row, commits it through the grid's commit
 * functions to a scratch copy of the model, and keeps the resulting channel.
 * ApplyInterchangeImport later pastes the planned channels into the real model. Every row gets a
 * report with notes on what changed or why it was skipped.
 */
#include "files/channel_interchange.h"

#include <algorithm>
#include <array>
#include <span>

#include "files/channel_csv.h"
#include "files/csv_reader.h"
#include "files/shown_text.h"
#include "model/catalogue.h"
#include "model/frequency.h"
#include "model/image_bytes.h"
#include "model/number_text.h"
#include "model/text_util.h"
#include "model/tone.h"

namespace rqm47 {
namespace {

// kColumns is indexed by these values and export writes fields in this order; kCount must stay
// last because it sizes the arrays.
enum class Column : int {
    kLocation = 0,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kUrcall,
    kRpt1Call,
    kRpt2Call,
    kDvCode,
    kCount
};
constexpr int kColumnCount = static_cast<int>(Column::kCount);

struct ColumnInfo {
    std::string_view name;
    std::string_view fallback;  // what the export writes where the channel has no value
};

// The fallbacks serve twice: export starts each line from them, and on import RowFields::Value and
// Used substitute them for missing values.
constexpr std::array<ColumnInfo, kColumnCount> kColumns{{
    {"Location", ""},       {"Name", ""},           {"Frequency", ""},
    {"Duplex", ""},         {"Offset", "0.000000"}, {"Tone", ""},
    {"rToneFreq", "88.5"},  {"cToneFreq", "88.5"},  {"DtcsCode", "023"},
    {"DtcsPolarity", "NN"}, {"RxDtcsCode", "023"},  {"CrossMode", "Tone->Tone"},
    {"Mode", "FM"},         {"TStep", "5.00"},      {"Skip", ""},
    {"Power", "High"},      {"Comment", ""},        {"URCALL", ""},
    {"RPT1CALL", ""},       {"RPT2CALL", ""},       {"DVCODE", ""},
}};

const ColumnInfo& Info(Column c) {
    return kColumns[static_cast<std::size_t>(c)];
}

// Replaces %1 ... %9 in `pattern` by `args`.
std::string FillPlaceholders(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < args.size()) {
                out += args[index];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Render(const ReportText& text, std::uint8_t languageIndex) {
    return FillPlaceholders(CatalogueText(text.id, languageIndex), text.args);
}

// Only spaces and tabs are trimmed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// ASCII-only case folding. Texts of different lengths never match because std::equal gets both
// ends.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

// The frequency stored at (record, firstByte) in 10 Hz, or nothing when a nibble is above 9.
std::optional<std::int64_t> StoredFrequency(const RadioModel& model, int record, int firstByte) {
    return ReadBcd(model.radioImage, record, firstByte, kFrequencyLength);
}

// MHz with six decimals.
std::string Megahertz(std::int64_t units) {
    // Units are 10 Hz, so times 10 gives Hz printed with six decimals: 14652000 becomes
    // "146.520000".
    return FormatFixed(units * 10, 6, '.');
}

struct ToneSetting {
    enum class Kind { kOff, kCtcss, kDcs } kind = Kind::kOff;
    std::string value;    // "88.5" or "023"
    char polarity = 'N';  // N normal, R inverted
};

// A decoded tone text of the English list ("None", "88.5", "D023N", "D023I").
ToneSetting ToneOf(const std::string& text) {
    // An empty text or the English "None" is off. A five-character text starting with D is DCS,
    // with the code in the middle three characters and polarity N for a final N and R for anything
    // else ("D023I" gives 023, R). Every other text is taken as a CTCSS value as written.
    if (text.empty() || text == CatalogueText(TextId::kNone, 0)) {
        return {};
    }
    if (text.front() == 'D' && text.size() == 5) {
        return {ToneSetting::Kind::kDcs, text.substr(1, 3), text.back() == 'N' ? 'N' : 'R'};
    }
    return {ToneSetting::Kind::kCtcss, text, 'N'};
}

using Fields = std::array<std::string, kColumnCount>;

std::string& At(Fields& fields, Column c) {
    return fields[static_cast<std::size_t>(c)];
}

void ExportTones(const ToneSetting& tx, const ToneSetting& rx, Fields& fields) {
    using Kind = ToneSetting::Kind;
    // Both sides off leaves the fallbacks, so Tone stays empty.
    if (tx.kind == Kind::kOff && rx.kind == Kind::kOff) {
        return;
    }
    if (tx.kind == Kind::kCtcss && rx.kind == Kind::kOff) {
        At(fields, Column::kTone) = "Tone";
        At(fields, Column::kRToneFreq) = tx.value;
        return;
    }
    if (tx.kind == Kind::kCtcss && rx.kind == Kind::kCtcss && tx.value == rx.value) {
        At(fields, Column::kTone) = "TSQL";
        At(fields, Column::kRToneFreq) = tx.value;
        At(fields, Column::kCToneFreq) = tx.value;
        return;
    }
    // Polarity starts as the fallback "NN", so the cross-mode branches below overwrite only their
    // own side's letter.
    std::string& polarity = At(fields, Column::kDtcsPolarity);
    // Equal DCS codes make plain DTCS even when the polarities differ; both letters are kept, as
    // in "NR".
    if (tx.kind == Kind::kDcs && rx.kind == Kind::kDcs && tx.value == rx.value) {
        At(fields, Column::kTone) = "DTCS";
        At(fields, Column::kDtcsCode) = tx.value;
        At(fields, Column::kRxDtcsCode) = tx.value;
        polarity = {tx.polarity, rx.polarity};
        return;
    }
    // Every other pair is a cross mode: the transmit side, "->", the receive side.
    const auto side = [](const ToneSetting& t) -> std::string_view {
        return t.kind == Kind::kCtcss ? "Tone" : (t.kind == Kind::kDcs ? "DTCS" : "");
    };
    At(fields, Column::kTone) = "Cross";
    At(fields, Column::kCrossMode) = std::string(side(tx)) + "->" + std::string(side(rx));
    if (tx.kind == Kind::kCtcss) {
        At(fields, Column::kRToneFreq) = tx.value;
    } else if (tx.kind == Kind::kDcs) {
        At(fields, Column::kDtcsCode) = tx.value;
        polarity[0] = tx.polarity;
    }
    if (rx.kind == Kind::kCtcss) {
        At(fields, Column::kCToneFreq) = rx.value;
    } else if (rx.kind == Kind::kDcs) {
        At(fields, Column::kRxDtcsCode) = rx.value;
        polarity[1] = rx.polarity;
    }
}

// A frequency above the VHF band's upper limit counts as UHF: a transmit frequency on the
// other side of that line than the receive one is a split, not an offset.
bool OnUhfSide(const RadioModel& model, std::int64_t units) {
    // Band highs are in whole MHz, so they are scaled to 10 Hz units. Export uses this to choose
    // between a +/- offset and a split.
    return units >= model.bands.high[kVhfRx] * kUnitsPerMHz;
}

// ToneList positions.
constexpr int kOffIndex = 0;
// The tone list is off at 0, then the CTCSS tones in kCtcssTones order, then the normal DCS codes
// and then the inverted ones, both in kDcsCodes order.
constexpr int kFirstCtcssIndex = 1;
constexpr int kFirstDcsNormalIndex = kFirstCtcssIndex + kCtcssCount;
constexpr int kFirstDcsInvertedIndex = kFirstDcsNormalIndex + kDcsCount;

// A power given in watts counts as High from this many watts up.
constexpr std::int64_t kHighPowerWatts = 3;
// Numbers from this many MHz up are not frequencies (DecimalNumber's huge).
constexpr std::int64_t kMaxMegahertz = 10'000;
// The characters a name keeps (those the grid lets one type); others become kNameReplacement.
constexpr char kFirstNameCharacter = 32;
constexpr char kLastNameCharacter = 122;
constexpr char kNameReplacement = '?';

std::string_view InLanguage(const FieldText& text, std::uint8_t languageIndex) {
    return languageIndex == 0 ? text.english : text.chinese;
}

// The reason to skip a row, or nothing.
using Refusal = std::optional<ReportText>;

// A value of the file as the report repeats it: at most kEchoLength characters, shown safely
// (control characters and stray bytes as \xHH), so one row stays one line of the report.
constexpr std::size_t kEchoLength = 40;

std::string Echo(std::string_view value) {
    // Length is counted in characters, so a multibyte character is never cut. A value of exactly
    // 40 characters is shown whole; a longer one is cut at the byte where character 41 begins and
    // gets "...".
    const auto characters = SplitCharacters(value);
    if (characters.size() <= kEchoLength) {
        return ShownText(value);
    }
    const std::size_t kept =
        static_cast<std::size_t>(characters[kEchoLength].data() - value.data());
    return ShownText(value.substr(0, kept)) + "...";
}

ReportText Note(TextId id, std::vector<std::string> args = {}) {
    return ReportText{id, std::move(args)};
}

ReportText NotANumber(Column c, std::string_view value) {
    return Note(TextId::kNotANumber, {std::string(Info(c).name), Echo(value)});
}

ReportText UnknownValue(Column c, std::string_view value) {
    return Note(TextId::kUnknownValue, {std::string(Info(c).name), Echo(value)});
}

// `a` + `b` (or `a` - `b`) exactly; neither may be huge. Digits beyond 10^-14 only mark the
// result as having a tail.
DecimalNumber AddDecimal(const DecimalNumber& a, const DecimalNumber& b, bool subtract) {
    // The signs are folded into signed units, and subtraction flips b's sign: 146.52 - 0.6 gives
    // 145.92. Callers refuse huge operands first, so the sum stays in range.
    const std::int64_t va = a.negative ? -a.units : a.units;
    const std::int64_t vb = (b.negative != subtract) ? -b.units : b.units;
    const std::int64_t sum = va + vb;
    DecimalNumber out;
    out.negative = sum < 0;
    out.units = sum < 0 ? -sum : sum;
    out.huge = out.units >= kMaxMegahertz * kDecimalUnit;
    out.tail = a.tail || b.tail;
    return out;
}

// A computed frequency for the report: at least six decimals, more only where needed.
std::string FormatDecimal(const DecimalNumber& number) {
    // Only the magnitude is printed; the caller adds the minus sign. Trailing zeros are dropped
    // down to six decimals, so 145.92 prints as "145.920000".
    std::string text =
        FormatFixed(number.negative ? -number.units : number.units, kDecimalScale, '.');
    while (text.size() > text.find('.') + 7 && text.back() == '0') {
        text.pop_back();
    }
    return text;
}

// A huge number is never in band. The check covers the VHF entry for receive or transmit and the
// entry two places after it, each with an inclusive low and exclusive high.
bool InBands(const BandTable& bands, const DecimalNumber& f, BandLimits which) {
    if (f.huge) {
        return false;
    }
    const int first = which == BandLimits::kReceive ? kVhfRx : kVhfTx;
    for (int band : {first, first + 2}) {
        if (CompareDecimal(f, bands.low[static_cast<std::size_t>(band)]) >= 0 &&
            CompareDecimal(f, bands.high[static_cast<std::size_t>(band)]) < 0) {
            return true;
        }
    }
    return false;
}

// The channel a Location field names.
Refusal ReadLocation(std::string_view text, int& channel) {
    // "5.0" passes as a whole number and "5.5" is refused as not a number. A huge number skips the
    // whole-number test and is refused as outside, as are 0, negatives and values above
    // kChannelCount.
    const auto number = ParseLocaleNumber(text, '.');
    if (!number || (!number->huge && CompareDecimal(*number, RoundDecimal(*number, 0)) != 0)) {
        return NotANumber(Column::kLocation, text);
    }
    if (number->huge || CompareDecimal(*number, 1) < 0 ||
        CompareDecimal(*number, kChannelCount) > 0) {
        return Note(TextId::kLocationOutside, {Echo(text)});
    }
    channel = static_cast<int>(RoundDecimal(*number, 0));
    return std::nullopt;
}

// A CSV row's values, read and checked, ready to commit.
struct RowValues {
    std::int64_t rx = 0;             // 10 Hz, on the raster
    std::optional<std::int64_t> tx;  // none: the channel does not transmit
    int decodeTone = 0;              // ToneList indexes
    int encodeTone = 0;
    bool narrow = false;
    bool lowPower = false;
    bool scanAdd = true;
    std::string name;
    std::vector<ReportText> notes;  // changes made on the way
};

// The fields of one CSV row by column.
class RowFields {
public:
    // Holds references only: the header index and the record must outlive it, which holds because
    // it lives within one loop pass.
    RowFields(const std::array<int, kColumnCount>& index, const CsvRecord& record)
        : index_(index), record_(record) {}

    // The field as the file has it; nothing when the file has no such column or the row ends
    // before it.
    std::optional<std::string_view> Raw(Column c) const {
        const int i = index_[static_cast<std::size_t>(c)];
        if (i < 0 || static_cast<std::size_t>(i) >= record_.fields.size()) {
            return std::nullopt;
        }
        return std::string_view(record_.fields[static_cast<std::size_t>(i)]);
    }

    // The trimmed field, or the export's value for the column when it is missing or empty.
    std::string_view Value(Column c) const {
        // Value and Used differ on an empty field. Value falls back to the export's value, while
        // Used falls back only when the column is absent: with Tone "Tone" and an empty rToneFreq,
        // Used gives nothing and the row is refused.
        const auto raw = Raw(c);
        const std::string_view trimmed = raw ? Trim(*raw) : std::string_view();
        return trimmed.empty() ? Info(c).fallback : trimmed;
    }

    // The trimmed field of a column whose value the row uses: the export's value when the file
    // has no such column, nothing when the field is there but empty (a tone is never guessed).
    std::optional<std::string_view> Used(Column c) const {
        const auto raw = Raw(c);
        if (!raw) {
            return Info(c).fallback;
        }
        const std::string_view trimmed = Trim(*raw);
        return trimmed.empty() ? std::nullopt : std::optional<std::string_view>(trimmed);
    }

    // The trimmed field as the file has it (empty when missing).
    std::string_view Written(Column c) const { return Trim(Raw(c).value_or("")); }

private:
    const std::array<int, kColumnCount>& index_;
    const CsvRecord& record_;
};

// Plans the rows of one file against a copy of the model and its rows: each row is read and
// checked, then committed to the copy through the grid's rules, and the channel copied out.
class ImportPlanner {
public:
    // scratch_ and rows_ are copies that take every committed row in file order; the tone list is
    // built once from the model.
    ImportPlanner(const RadioModel& model, const ChannelRows& rows)
        : scratch_(model), rows_(rows), toneList_(ToneList(model)) {}

    // Every Read function gives the reason to skip the row, or nothing and its part of `values`.
    Refusal Read(const RowFields& row, RowValues& values) {
        // The first refusal stops the chain. Notes already gathered in `values` are then dropped,
        // because a skipped row's report holds only the refusal.
        if (auto refusal = ReadFrequencies(row, values)) {
            return refusal;
        }
        if (auto refusal = ReadMode(row, values)) {
            return refusal;
        }
        if (auto refusal = ReadTones(row, values)) {
            return refusal;
        }
        if (auto refusal = ReadPower(row, values)) {
            return refusal;
        }
        if (auto refusal = ReadSkip(row, values)) {
            return refusal;
        }
        ReadName(row, values);
        return std::nullopt;
    }

    // Stores the values as channel `channel` of the copy, as the grid's editors would.
    ChannelClipboard Commit(int channel, const RowValues& values) {
        const char separator = scratch_.decimalSeparator;
        // Frequencies are committed as formatted text in the model's separator, receive before
        // transmit, as the grid's editors would do it.
        CommitReceiveFrequency(scratch_, rows_, channel, FormatFrequency(values.rx, separator));
        CommitTransmitFrequency(scratch_, rows_, channel,
                                values.tx ? FormatFrequency(*values.tx, separator) : "");
        // Tones are committed by their ToneList text; the encode tone only when the channel
        // transmits.
        const auto tone = [this](int index) { return toneList_[static_cast<std::size_t>(index)]; };
        CommitTone(scratch_, rows_, channel, GridColumn::kDecode, tone(values.decodeTone),
                   tone(values.decodeTone));
        if (values.tx) {
            CommitTone(scratch_, rows_, channel, GridColumn::kEncode, tone(values.encodeTone),
                       tone(values.encodeTone));
        } else {
            // As a new channel has it: without a transmit frequency there is nothing to shift
            // (a channel in use would otherwise keep a shift that no longer means anything).
            EncodeShift(scratch_, channel, "");
        }
        const std::uint8_t language = scratch_.languageIndex;
        // Each list has two entries: index 1 is used for low power, scan add and narrow. The text
        // is taken in the scratch model's language.
        CommitListChoice(scratch_, rows_, channel, GridColumn::kTxPower,
                         InLanguage(PowerTexts()[values.lowPower ? 1 : 0], language));
        CommitListChoice(scratch_, rows_, channel, GridColumn::kScanAdd,
                         InLanguage(ScanAddTexts()[values.scanAdd ? 1 : 0], language));
        CommitListChoice(scratch_, rows_, channel, GridColumn::kBandwidth,
                         InLanguage(BandwidthTexts()[values.narrow ? 1 : 0], language));
        CommitName(scratch_, rows_, channel, values.name);
        return *CopyChannel(scratch_, rows_, channel);
    }

private:
    // The raster point of an in-band frequency in 10 Hz, noting when it differs.
    std::int64_t Rounded(const DecimalNumber& f, BandLimits which, std::optional<TextId> note,
                         RowValues& values) {
        // The grid's normaliser gives the stored text, which is parsed back to 10 Hz units. The
        // comparison at five decimals (10 Hz in MHz) notes only a real change of the stored value.
        // A null note suppresses it, and an unparsable text yields 0.
        const std::string text =
            NormalizeFrequencyValue(scratch_.bands, f, which, scratch_.decimalSeparator).text;
        const std::int64_t units = ParseFrequencyUnits(text).value_or(0);
        if (CompareDecimal(f, units, 5) != 0 && note) {
            values.notes.push_back(Note(*note, {text}));
        }
        return units;
    }

    Refusal ReadFrequencies(const RowFields& row, RowValues& values) {
        // Frequency has no fallback: an empty field is refused as not a number.
        const std::string_view written = row.Written(Column::kFrequency);
        const auto rx = ParseLocaleNumber(written, '.');
        if (!rx) {
            return NotANumber(Column::kFrequency, written);
        }
        if (!InBands(scratch_.bands, *rx, BandLimits::kReceive)) {
            return Note(TextId::kFrequencyOutsideBands, {Echo(written)});
        }
        values.rx = Rounded(*rx, BandLimits::kReceive, TextId::kFrequencyRoundedTo, values);

        const std::string_view duplex = row.Value(Column::kDuplex);
        std::optional<DecimalNumber> tx;
        std::optional<TextId> txNote = TextId::kTxFrequencyRoundedTo;
        if (duplex.empty()) {
            // Simplex: transmit equals receive.
            tx = rx;
            txNote.reset();  // the receive frequency's note says it
        } else if (EqualsIgnoringCase(duplex, "off")) {
            // "off" leaves tx empty, so the channel does not transmit and no transmit check runs.
            return std::nullopt;
        } else {
            // A missing offset falls back to "0.000000", so "+" with no offset transmits on the
            // receive frequency.
            const std::string_view offsetText = row.Value(Column::kOffset);
            const auto offset = ParseLocaleNumber(offsetText, '.');
            if (!offset) {
                return NotANumber(Column::kOffset, offsetText);
            }
            if (EqualsIgnoringCase(duplex, "split")) {
                tx = offset;
            } else if (duplex == "+" || duplex == "-") {
                if (offset->huge) {
                    return Note(TextId::kTxFrequencyOutsideBands, {Echo(offsetText)});
                }
                // 146.52 with "-" and 0.6 gives 145.92. A huge offset is refused before adding.
                tx = AddDecimal(*rx, *offset, duplex == "-");
            } else {
                return UnknownValue(Column::kDuplex, duplex);
            }
        }
        if (!InBands(scratch_.bands, *tx, BandLimits::kTransmit)) {
            // The report shows the computed value with its sign: 144 with "-" and 600 shows
            // "-456.000000". A huge split value echoes the offset text instead.
            return Note(TextId::kTxFrequencyOutsideBands,
                        {tx->huge ? Echo(row.Value(Column::kOffset))
                                  : (tx->negative ? "-" : "") + FormatDecimal(*tx)});
        }
        values.tx = Rounded(*tx, BandLimits::kTransmit, txNote, values);
        return std::nullopt;
    }

    Refusal ReadMode(const RowFields& row, RowValues& values) {
        // A missing Mode falls back to "FM"; anything but FM or NFM, such as AM, is refused.
        const std::string_view mode = row.Value(Column::kMode);
        if (EqualsIgnoringCase(mode, "FM")) {
            values.narrow = false;
        } else if (EqualsIgnoringCase(mode, "NFM")) {
            values.narrow = true;
        } else {
            return Note(TextId::kModeNotFm, {Echo(mode)});
        }
        return std::nullopt;
    }

    // The ToneList index of a CTCSS tone in column `c`.
    Refusal ReadCtcss(const RowFields& row, Column c, int& index) {
        const std::string_view text = row.Used(c).value_or("");
        const auto tone = ParseLocaleNumber(text, '.');
        if (!tone) {
            return NotANumber(c, text);
        }
        // Tones are compared in tenths after rounding, and the rounding must be exact: "88.50"
        // matches 88.5, while "88.55" is refused. A huge value becomes -1, which no tone matches,
        // and negatives are refused.
        const auto tenths = tone->huge ? -1 : RoundDecimal(*tone, 1);
        const auto* found = std::find(kCtcssTones.begin(), kCtcssTones.end(), tenths);
        if (tone->negative || CompareDecimal(*tone, tenths, 1) != 0 || found == kCtcssTones.end()) {
            return Note(TextId::kCtcssNotListed, {Echo(text)});
        }
        index = kFirstCtcssIndex + static_cast<int>(found - kCtcssTones.begin());
        return std::nullopt;
    }

    // The ToneList index of a DCS code in column `c` (leading zeros optional) with the
    // polarity letter at `side` (0 transmit, 1 receive) of DtcsPolarity.
    Refusal ReadDcs(const RowFields& row, Column c, int side, int& index) {
        const std::string_view text = row.Used(c).value_or("");
        if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
            return NotANumber(c, text);
        }
        // Leading zeros are stripped and the code is padded back to three digits, so "23" and
        // "0023" both become "023" and "0" becomes "000". More than three significant digits are
        // refused.
        std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
        if (digits.size() > 3) {
            return Note(TextId::kDcsNotListed, {Echo(text)});
        }
        const std::string code = std::string(3 - digits.size(), '0') + std::string(digits);
        const auto* found = std::find(kDcsCodes.begin(), kDcsCodes.end(), code);
        if (found == kDcsCodes.end()) {
            return Note(TextId::kDcsNotListed, {Echo(text)});
        }
        const std::string_view polarity = row.Used(Column::kDtcsPolarity).value_or("");
        const auto letter = [](char p) {
            return p == 'N' || p == 'n' ? 0 : (p == 'R' || p == 'r' ? 1 : -1);
        };
        // The polarity must be exactly two N/R letters (any case) even when only one side uses
        // DCS; `side` picks the letter, so "NR" with side 1 selects inverted.
        if (polarity.size() != 2 || letter(polarity[0]) < 0 || letter(polarity[1]) < 0) {
            return UnknownValue(Column::kDtcsPolarity, polarity);
        }
        const int inverted = letter(polarity[static_cast<std::size_t>(side)]);
        index = (inverted != 0 ? kFirstDcsInvertedIndex : kFirstDcsNormalIndex) +
                static_cast<int>(found - kDcsCodes.begin());
        return std::nullopt;
    }

    Refusal ReadTones(const RowFields& row, RowValues& values) {
        enum class Side { kNone, kTone, kDtcs };
        struct CrossMode {
            std::string_view name;
            Side tx;
            Side rx;
        };
        static constexpr CrossMode kCrossModes[] = {
            {"Tone->Tone", Side::kTone, Side::kTone}, {"->Tone", Side::kNone, Side::kTone},
            {"DTCS->", Side::kDtcs, Side::kNone},     {"->DTCS", Side::kNone, Side::kDtcs},
            {"Tone->DTCS", Side::kTone, Side::kDtcs}, {"DTCS->Tone", Side::kDtcs, Side::kTone},
            {"DTCS->DTCS", Side::kDtcs, Side::kDtcs},
        };
        // Each side as tone mode and cross mode name it, with the column that holds its value.
        Side tx = Side::kNone;
        Side rx = Side::kNone;
        Column txTone = Column::kRToneFreq;
        Column rxTone = Column::kCToneFreq;
        Column rxCode = Column::kRxDtcsCode;
        // An empty Tone falls back to "", leaving both sides off. Tone reads rToneFreq; TSQL reads
        // cToneFreq for both sides; DTCS reads DtcsCode for both; Cross reads rToneFreq or
        // DtcsCode for transmit and cToneFreq or RxDtcsCode for receive.
        const std::string_view mode = row.Value(Column::kTone);
        if (EqualsIgnoringCase(mode, "Tone")) {
            tx = Side::kTone;
        } else if (EqualsIgnoringCase(mode, "TSQL")) {
            tx = rx = Side::kTone;
            txTone = Column::kCToneFreq;
        } else if (EqualsIgnoringCase(mode, "DTCS")) {
            tx = rx = Side::kDtcs;
            rxCode = Column::kDtcsCode;
        } else if (EqualsIgnoringCase(mode, "Cross")) {
            // If the CrossMode column is absent, the fallback "Tone->Tone" applies; if it is
            // present but empty, the row is refused.
            const std::string_view cross = row.Used(Column::kCrossMode).value_or("");
            const auto* found = std::find_if(
                std::begin(kCrossModes), std::end(kCrossModes),
                [cross](const CrossMode& m) { return EqualsIgnoringCase(m.name, cross); });
            if (found == std::end(kCrossModes)) {
                return UnknownValue(Column::kCrossMode, cross);
            }
            tx = found->tx;
            rx = found->rx;
        } else if (!mode.empty()) {
            return UnknownValue(Column::kTone, mode);
        }
        values.encodeTone = values.decodeTone = kOffIndex;
        // The transmit side is checked first, so its refusal wins over the receive side's.
        if (tx == Side::kTone) {
            if (auto refusal = ReadCtcss(row, txTone, values.encodeTone)) {
                return refusal;
            }
        } else if (tx == Side::kDtcs) {
            if (auto refusal = ReadDcs(row, Column::kDtcsCode, 0, values.encodeTone)) {
                return refusal;
            }
        }
        if (rx == Side::kTone) {
            return ReadCtcss(row, rxTone, values.decodeTone);
        }
        if (rx == Side::kDtcs) {
            return ReadDcs(row, rxCode, 1, values.decodeTone);
        }
        return std::nullopt;
    }

    Refusal ReadPower(const RowFields& row, RowValues& values) {
        // A missing Power falls back to "High". English names match in any case, Chinese ones
        // exactly.
        const std::string_view power = row.Value(Column::kPower);
        const auto texts = PowerTexts();  // High, Low
        for (std::size_t level = 0; level < texts.size(); ++level) {
            if (EqualsIgnoringCase(power, texts[level].english) || power == texts[level].chinese) {
                values.lowPower = level == 1;
                return std::nullopt;
            }
        }
        // Watts: "5.0W", "50W", "0.5 w".
        std::string_view number = power;
        if (!number.empty() && (number.back() == 'W' || number.back() == 'w')) {
            number.remove_suffix(1);
        }
        const auto watts = ParseLocaleNumber(number, '.');
        if (!watts || watts->negative) {
            return UnknownValue(Column::kPower, power);
        }
        // Below 3 W is Low and 3 W or more is High ("2W" gives Low, "5.0W" High), always with a
        // note of how it was read.
        values.lowPower = CompareDecimal(*watts, kHighPowerWatts) < 0;
        values.notes.push_back(Note(
            TextId::kPowerReadAs,
            {Echo(power),
             std::string(InLanguage(texts[values.lowPower ? 1 : 0], scratch_.languageIndex))}));
        return std::nullopt;
    }

    Refusal ReadSkip(const RowFields& row, RowValues& values) {
        // An empty Skip scans. "S" drops the channel from the scan, and "P" scans with a note.
        const std::string_view skip = row.Value(Column::kSkip);
        if (skip.empty()) {
            values.scanAdd = true;
        } else if (EqualsIgnoringCase(skip, "S")) {
            values.scanAdd = false;
        } else if (EqualsIgnoringCase(skip, "P")) {
            values.scanAdd = true;
            values.notes.push_back(Note(TextId::kSkipPReadAsAdd));
        } else {
            return UnknownValue(Column::kSkip, skip);
        }
        return std::nullopt;
    }

    // Names keep characters 32-122 (what the grid lets one type), others become '?', and the
    // name ends after 7 characters.
    static void ReadName(const RowFields& row, RowValues& values) {
        // The untrimmed field is used, so spaces around a name are kept. A multibyte character
        // becomes a single '?'. Only the first kNameLength characters are kept, and each kind of
        // change is noted once.
        const auto characters = SplitCharacters(row.Raw(Column::kName).value_or(""));
        bool replaced = false;
        for (std::size_t i = 0; i < characters.size() && i < kNameLength; ++i) {
            const std::string_view c = characters[i];
            const bool kept =
                c.size() == 1 && c[0] >= kFirstNameCharacter && c[0] <= kLastNameCharacter;
            values.name += kept ? c[0] : kNameReplacement;
            replaced = replaced || !kept;
        }
        if (replaced) {
            values.notes.push_back(Note(TextId::kNameCharactersReplaced));
        }
        if (characters.size() > kNameLength) {
            values.notes.push_back(Note(TextId::kNameCutTo7));
        }
    }

    RadioModel scratch_;
    ChannelRows rows_;
    std::vector<std::string> toneList_;
};

}  // namespace

std::string ExportInterchangeCsv(const RadioModel& model) {
    const RadioImage& image = model.radioImage;
    std::string out(kInterchangeHeader);
    out += '\n';
    for (int n = 1; n <= kChannelCount; ++n) {
        // A channel whose receive frequency does not decode is treated as empty and gets no line.
        const auto rx = StoredFrequency(model, n, kRxFrequencyByte);
        if (!rx) {
            continue;
        }
        Fields fields;
        for (int c = 0; c < kColumnCount; ++c) {
            fields[static_cast<std::size_t>(c)] = kColumns[static_cast<std::size_t>(c)].fallback;
        }
        At(fields, Column::kLocation) = std::to_string(n);
        At(fields, Column::kName) = DecodeChannelName(image, n);
        At(fields, Column::kFrequency) = Megahertz(*rx);

        const auto tx = StoredFrequency(model, n, kTxFrequencyByte);
        std::string& duplex = At(fields, Column::kDuplex);
        std::string& offset = At(fields, Column::kOffset);
        // Three cases. No transmit frequency gives "off". An equal one leaves Duplex empty and
        // Offset "0.000000". One on the same band side gives +/- with the difference (rx 146.52,
        // tx 146.00 gives "-", "0.520000"). One on the other side gives a split with the transmit
        // frequency as the offset.
        if (!tx) {
            duplex = "off";
        } else if (*tx == *rx) {
        } else if (OnUhfSide(model, *tx) == OnUhfSide(model, *rx)) {
            duplex = *tx > *rx ? "+" : "-";
            offset = Megahertz(*tx > *rx ? *tx - *rx : *rx - *tx);
        } else {
            duplex = "split";
            offset = Megahertz(*tx);
        }
        // The encode tone is read only for a transmitting channel. All texts are decoded in
        // English (language 0) so they match the names compared here.
        const ToneSetting txTone =
            tx ? ToneOf(DecodeTone(image, n, kEncodeToneByte, 0, '.')) : ToneSetting{};
        ExportTones(txTone, ToneOf(DecodeTone(image, n, kDecodeToneByte, 0, '.')), fields);
        At(fields, Column::kMode) = DecodeBandwidth(image, n, 0) == "Wide" ? "FM" : "NFM";
        At(fields, Column::kSkip) = DecodeScanAdd(image, n, 0) == "Add" ? "" : "S";
        At(fields, Column::kPower) = DecodePower(image, n, 0);

        for (int c = 0; c < kColumnCount; ++c) {
            if (c > 0) {
                out += ',';
            }
            out += CsvField(fields[static_cast<std::size_t>(c)]);
        }
        out += '\n';
    }
    return out;
}

std::optional<FileError> ExportInterchangeCsvFile(const RadioModel& model,
                                                  const std::filesystem::path& path) {
    // The CSV text's bytes are written as they are, through an atomic file write.
    const std::string csv = ExportInterchangeCsv(model);
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()));
}

int ImportPlan::ImportedCount() const {
    return static_cast<int>(channels.size());
}

int ImportPlan::ChangedCount() const {
    // Changed rows are imported rows with notes. Each imported row adds exactly one channel, so
    // skipped rows are all rows minus the channels.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const ImportRowReport& r) {
        return r.outcome == ImportOutcome::kChanged;
    }));
}

int ImportPlan::SkippedCount() const {
    return static_cast<int>(rows.size()) - ImportedCount();
}

std::optional<FileError> PlanInterchangeImport(const RadioModel& model, const ChannelRows& rows,
                                               std::string_view csv, const ImportOptions& options,
                                               ImportPlan& plan) {
    // Every error is of the incorrect-file-type kind with a rendered text. `plan` is assigned only
    // on success, so on error the caller's plan is untouched.
    const auto text = [&model](TextId id, std::vector<std::string> args) {
        return FileError{FileErrorKind::kIncorrectFileType,
                         Render(Note(id, std::move(args)), model.languageIndex)};
    };
    int unclosedLine = 0;
    const auto records = ReadCsv(csv, &unclosedLine);
    if (!records) {
        return text(TextId::kCsvQuoteNotClosed, {std::to_string(unclosedLine)});
    }
    const auto isBlank = [](const CsvRecord& r) {
        return std::all_of(r.fields.begin(), r.fields.end(),
                           [](const std::string& f) { return Trim(f).empty(); });
    };
    // Blank lines (only spaces, tabs or empty fields) before the first real line are passed over;
    // that line is the header.
    auto record = std::find_if_not(records->begin(), records->end(), isBlank);

    // The header: columns by name, in any order; the first of two equal names counts.
    std::array<int, kColumnCount> index;
    index.fill(-1);
    if (record != records->end()) {
        // Columns are scanned from last to first, so the first of two equal names writes last and
        // counts. A file with no header misses Location and is refused.
        for (std::size_t i = record->fields.size(); i-- > 0;) {
            for (int c = 0; c < kColumnCount; ++c) {
                if (EqualsIgnoringCase(Trim(record->fields[i]),
                                       kColumns[static_cast<std::size_t>(c)].name)) {
                    index[static_cast<std::size_t>(c)] = static_cast<int>(i);
                }
            }
        }
        ++record;
    }
    for (Column required : {Column::kLocation, Column::kFrequency}) {
        if (index[static_cast<std::size_t>(required)] < 0) {
            return text(TextId::kCsvNoColumn, {std::string(Info(required).name)});
        }
    }

    ImportPlan result;
    ImportPlanner planner(model, rows);
    // 0 marks a free channel. A second row for the same Location is refused and names the line
    // that took it first.
    std::array<int, kChannelCount + 1> takenBy{};  // the line that took each channel
    // With renumbering, Location is never read. Only accepted rows consume numbers, and once
    // numbering passes kChannelCount every further row is refused.
    int nextChannel = options.renumberFrom.value_or(1);
    for (; record != records->end(); ++record) {
        if (isBlank(*record)) {
            continue;
        }
        const RowFields fields(index, *record);
        ImportRowReport report;
        report.line = record->line;
        report.location = Echo(fields.Written(Column::kLocation));
        RowValues values;
        Refusal refusal;
        int channel = 0;
        // Location is checked before the values, so a bad location refuses the row without reading
        // the rest.
        if (!options.renumberFrom) {
            refusal = ReadLocation(fields.Written(Column::kLocation), channel);
        }
        if (!refusal) {
            refusal = planner.Read(fields, values);
        }
        if (!refusal) {
            if (options.renumberFrom) {
                channel = nextChannel;
                if (channel > kChannelCount) {
                    refusal = Note(TextId::kNoChannelLeft, {std::to_string(kChannelCount)});
                }
            } else if (takenBy[static_cast<std::size_t>(channel)] != 0) {
                refusal = Note(TextId::kChannelTakenByLine,
                               {std::to_string(channel),
                                std::to_string(takenBy[static_cast<std::size_t>(channel)])});
            }
        }
        if (refusal) {
            report.outcome = ImportOutcome::kSkipped;
            report.notes.push_back(std::move(*refusal));
        } else {
            takenBy[static_cast<std::size_t>(channel)] = report.line;
            ++nextChannel;
            report.channel = channel;
            report.outcome =
                values.notes.empty() ? ImportOutcome::kImported : ImportOutcome::kChanged;
            report.notes = std::move(values.notes);
            // Commit runs in file order, so each later row is committed on top of the scratch copy
            // left by earlier rows.
            result.channels.push_back(PlannedChannel{channel, planner.Commit(channel, values)});
        }
        result.rows.push_back(std::move(report));
    }
    plan = std::move(result);
    return std::nullopt;
}

std::optional<FileError> PlanInterchangeImportFile(const RadioModel& model, const ChannelRows& rows,
                                                   const std::filesystem::path& path,
                                                   const ImportOptions& options, ImportPlan& plan) {
    Bytes bytes;
    if (auto error = ReadFileBytes(path, kMaxInterchangeFileSize, bytes)) {
        return error;
    }
    // The bytes are handed to the parser as text without any encoding conversion.
    if (bytes.size() > kMaxInterchangeFileSize) {
        return FileError{FileErrorKind::kIncorrectFileType,
                         std::string(CatalogueText(TextId::kCsvTooLarge, model.languageIndex)),
                         "more than " + std::to_string(kMaxInterchangeFileSize) + " bytes"};
    }
    const std::string_view csv(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return PlanInterchangeImport(model, rows, csv, options, plan);
}

void ApplyInterchangeImport(RadioModel& model, ChannelRows& rows, const ImportPlan& plan) {
    // Pastes each planned channel's content, as copied out of the scratch model, in plan order.
    for (const PlannedChannel& planned : plan.channels) {
        PasteChannel(model, rows, planned.channel, planned.content);
    }
}

std::string ImportOutcomeText(ImportOutcome outcome, std::uint8_t languageIndex) {
    // Indexed by the enum value, so ImportOutcome must stay in the order imported, changed,
    // skipped.
    constexpr TextId kIds[] = {TextId::kImported, TextId::kImportedWithChanges, TextId::kSkipped};
    return std::string(CatalogueText(kIds[static_cast<int>(outcome)], languageIndex));
}

// Notes are rendered in the chosen language and joined by "; ".
std::string ImportNotesText(const ImportRowReport& row, std::uint8_t languageIndex) {
    std::string out;
    for (const ReportText& note : row.notes) {
        if (!out.empty()) {
            out += "; ";
        }
        out += Render(note, languageIndex);
    }
    return out;
}

std::string ImportReportLine(const ImportRowReport& row, std::uint8_t languageIndex) {
    const auto label = [languageIndex](TextId id) {
        return std::string(CatalogueText(id, languageIndex));
    };
    // The line reads "<line label> 12, <location label> 5, <channel label> 5: <outcome>: <notes>".
    // The channel part is left out when channel is 0, as on skipped rows.
    std::string out = label(TextId::kImportLine) + " " + std::to_string(row.line) + ", " +
                      label(TextId::kImportLocation) + " " + row.location;
    if (row.channel != 0) {
        out += ", " + label(TextId::kImportChannel) + " " + std::to_string(row.channel);
    }
    out += ": " + ImportOutcomeText(row.outcome, languageIndex);
    if (!row.notes.empty()) {
        out += ": " + ImportNotesText(row, languageIndex);
    }
    return out;
}

std::string ImportSummaryText(const ImportPlan& plan, std::uint8_t languageIndex) {
    // The summary pattern takes %1 imported, %2 changed and %3 skipped.
    return Render(Note(TextId::kImportSummary,
                       {std::to_string(plan.ImportedCount()), std::to_string(plan.ChangedCount()),
                        std::to_string(plan.SkippedCount())}),
                  languageIndex);
}

}  // namespace rqm47
