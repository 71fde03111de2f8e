#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_file.h"
#include "model/catalogue.h"
#include "model/channel_edit.h"
#include "model/radio_model.h"

namespace rqm47 {

// The interchange CSV: the channel list in the 21 columns that multi-radio programming tools
// share, so that one list can move between radios of different makes.
inline constexpr std::string_view kInterchangeHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// The longest interchange file read: ten times a list of 1,000 channels.
inline constexpr std::size_t kMaxInterchangeFileSize = 1024 * 1024;

// The used channels of the image in channel order, one line each after the header, with the
// frequencies exactly as stored. Lines end with "\n"; the text is UTF-8.
std::string ExportInterchangeCsv(const RadioModel& model);

// Writes that text to `path` through a temporary file (see WriteFileAtomically).
std::optional<FileError> ExportInterchangeCsvFile(const RadioModel& model,
                                                  const std::filesystem::path& path);

enum class ImportOutcome { kImported, kChanged, kSkipped };

// A text of the report: a catalogue row and the values of its %1, %2 ... placeholders.
struct ReportText {
    TextId id = TextId::kImported;
    std::vector<std::string> args;
};

// What became of one row of the file.
struct ImportRowReport {
    int line = 0;          // where the row starts in the file (the header is line 1)
    std::string location;  // the Location field as the file has it, shown safely
    int channel = 0;       // the channel it becomes; 0 when skipped
    ImportOutcome outcome = ImportOutcome::kImported;
    // The changes made, or the one reason for skipping. Values from the file are repeated
    // shortened to 40 characters, with control characters and stray bytes as \xHH.
    std::vector<ReportText> notes;
};

struct ImportOptions {
    // Fill consecutive channels from this one in file order, ignoring Location.
    std::optional<int> renumberFrom;
};

// One channel an import writes, exactly as the grid's commit rules would store it.
struct PlannedChannel {
    int channel = 0;
    ChannelClipboard content;
};

// A checked import, not yet applied: the report of every row and the channels it writes.
struct ImportPlan {
    std::vector<ImportRowReport> rows;
    std::vector<PlannedChannel> channels;  // in file order

    int ImportedCount() const;  // rows that became a channel, changed ones included
    int ChangedCount() const;
    int SkippedCount() const;
};

// Reads an interchange CSV against the model and its grid rows without changing either. Fields
// the file does not carry (signal code, PTT ID, signalling code, the panel bytes) keep the
// target channel's values when it is in use and take the new-channel defaults otherwise. Report
// texts use the model's language and decimal separator. Gives an error of kind
// kIncorrectFileType, naming the line where it can, when the text is not CSV or its header
// lacks Location or Frequency.
std::optional<FileError> PlanInterchangeImport(const RadioModel& model, const ChannelRows& rows,
                                               std::string_view csv, const ImportOptions& options,
                                               ImportPlan& plan);

// Reads `path` and plans its import as above. A file that cannot be read gives the system's
// error text; one longer than kMaxInterchangeFileSize is no channel list.
std::optional<FileError> PlanInterchangeImportFile(const RadioModel& model, const ChannelRows& rows,
                                                   const std::filesystem::path& path,
                                                   const ImportOptions& options, ImportPlan& plan);

// Writes the planned channels into the image and the rows; nothing else changes.
void ApplyInterchangeImport(RadioModel& model, ChannelRows& rows, const ImportPlan& plan);

// Texts of the report in the language `languageIndex`: the outcome ("Imported"), the notes
// joined with "; ", and one line for the whole row
// ("Line 3, Location 0, Channel 1: Imported with changes: frequency rounded to 146.52500").
std::string ImportOutcomeText(ImportOutcome outcome, std::uint8_t languageIndex);
std::string ImportNotesText(const ImportRowReport& row, std::uint8_t languageIndex);
std::string ImportReportLine(const ImportRowReport& row, std::uint8_t languageIndex);
// "3 imported, 1 changed, 1 skipped".
std::string ImportSummaryText(const ImportPlan& plan, std::uint8_t languageIndex);

}  // namespace rqm47
