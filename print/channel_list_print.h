#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "model/channel_codec.h"
#include "model/radio_model.h"

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
QT_END_NAMESPACE

namespace rqm47 {

// The printed channel list, laid out once for every device: the window prints it through a
// QPrinter (its preview and "Print to PDF" included), rqm47-cli through a QPdfWriter. Each page
// has a header (title, page number, file name, date, the radio's model); the used channels
// follow as a table of the chosen columns, then the settings of the dialogs as caption and
// value, all in the model's language (Chinese in a CJK font).

using PrintColumns = std::array<bool, kGridColumnCount>;

struct PrintedList {
    QString fileName;      // shown in the header as it is (a name without its folder)
    QDateTime printedAt;   // shown in the header
    PrintColumns columns;  // the grid columns to print, in grid order
};

// The columns the grid shows at start-up.
PrintColumns DefaultPrintColumns();

// How the list falls into pages on a device of the given printable size.
struct PrintPages {
    int channelRowsPerPage = 0;
    int channelPages = 0;   // at least one, which says when no channel is in use
    int settingsPages = 0;
    int Total() const { return channelPages + settingsPages; }
};
PrintPages PaginateChannelList(const RadioModel& model, const QPagedPaintDevice& device);

// Paints the list onto `device`, page by page. False when the device cannot be painted on (a
// printer that fails to start, a file that cannot be opened).
bool PrintChannelList(const RadioModel& model, const PrintedList& list, QPagedPaintDevice& device);

// The list as a PDF on A4 paper, or nothing when it could not be made.
std::optional<QByteArray> ChannelListPdf(const RadioModel& model, const PrintedList& list);

// The radio's model name as the header shows it.
inline constexpr const char* kPrintedModelName = "RQ-M47";

}  // namespace rqm47
