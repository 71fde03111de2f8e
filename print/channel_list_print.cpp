/*
 * Prints the radio's channel list and a summary of its settings onto a paged device, or into an A4
 * PDF held in memory. Pagination and painting both rebuild the channel rows with
 * RefreshAllChannels and collect one line per settings table title and shown field. They place
 * those lines in two-column slots and derive page counts from the device's height in millimetres,
 * so PaginateChannelList and PrintChannelList agree for the same device. Channel pages come first,
 * then settings pages. ListPainter holds the fonts and the millimetre scale and draws headers,
 * tables and lines in device units.
 */
#include "print/channel_list_print.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/shown_text.h"
#include "model/catalogue.h"
#include "model/channel_columns.h"
#include "settings/embedded_message.h"
#include "settings/field_codec.h"
#include "settings/field_tables.h"

namespace rqm47 {
namespace {

// The layout in millimetres, so that a page holds the same rows whatever the fonts.
constexpr double kHeaderMm = 20.0;      // title line, file line, rule
constexpr double kRowMm = 6.0;          // a channel row, and the table's caption row
constexpr double kSettingRowMm = 5.0;   // a settings line, and the "Settings" heading
constexpr double kCellPaddingMm = 1.0;
constexpr double kPointSize = 8.5;
constexpr double kTitlePointSize = 12.0;
constexpr double kLineMm = 0.2;

// Device pixels back to millimetres: a device 3150 pixels high at 300 dpi is 3150 × 25.4 / 300 =
// 266.7 mm.
double HeightMm(const QPagedPaintDevice& device) {
    return device.height() * 25.4 / device.logicalDpiY();
}

// How many rows of `rowMm` fit in `mm` (a hair of rounding allowed).
int RowsIn(double mm, double rowMm) {
    // The small addition keeps an exact fit such as 30 / 6 from dropping to 4 through rounding; at
    // least one row is always given, so a tiny page still prints.
    return std::max(1, static_cast<int>(std::floor(mm / rowMm + 1e-6)));
}

int ChannelRowsPerPage(const QPagedPaintDevice& device) {
    // The header and the caption row come off first: 266.7 − 20 − 6 = 240.7 mm holds 40 rows of 6
    // mm.
    return RowsIn(HeightMm(device) - kHeaderMm - kRowMm, kRowMm);
}

// A settings page has two columns of lines under its heading.
int SettingLinesPerColumn(const QPagedPaintDevice& device) {
    // 266.7 − 20 − 5 = 241.7 mm holds 48 lines of 5 mm in each of the two columns.
    return RowsIn(HeightMm(device) - kHeaderMm - kSettingRowMm, kSettingRowMm);
}

QString Text(TextId id, int languageIndex) {
    const std::string_view text = CatalogueText(id, languageIndex);
    // The catalogue text is taken with its explicit length, since a string_view need not end in a
    // null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One line of the settings summary: an area's title, or a field's caption and value.
struct SettingLine {
    bool title = false;
    QString caption;
    QString value;
};

QString ValueOf(const FieldSet& set, const ImageField& field, const FieldValue& value,
                int languageIndex) {
    if (field.kind == FieldKind::kCheck) {
        // Check fields read On or Off in the chosen language.
        return Text(value.number != 0 ? TextId::kOn : TextId::kOff, languageIndex);
    }
    // An area's own texts are the command line's (English); where they are the generic ones,
    // the generic text in the language serves.
    std::string text = ValueText(field, value, languageIndex);
    if (set.codec != nullptr && set.codec->text != nullptr) {
        std::string own = AreaValueText(set, field, value);
        // The area's text is compared with the generic text in language 0, because area texts are
        // in English; only a differing area text replaces the translated generic one.
        if (own != ValueText(field, value, 0)) {
            text = std::move(own);
        }
    }
    return QString::fromStdString(ShownText(text));
}

std::vector<SettingLine> SettingLines(const RadioModel& model) {
    const int language = model.languageIndex;
    std::vector<SettingLine> lines;
    for (const FieldSet* set : SettingsTables()) {
        // The embedded message shares its bytes with the UHF band limits, and its dialog is
        // not in the menus: what it would show is rarely a message.
        if (set == &kEmbeddedMessage) {
            continue;
        }
        // One value per field of the table, in the same order as set->fields, so values[i] belongs
        // to fields[i].
        const std::vector<FieldValue> values = DecodeArea(model.radioImage, *set);
        lines.push_back({true, QString::fromUtf8(CaptionText(set->title, language)), {}});
        std::vector<QString> captions;
        for (const ImageField& field : set->fields) {
            std::string_view caption = CaptionText(field.caption, language);
            if (caption.empty()) {
                // A field without a caption in the language is shown by its key.
                caption = field.key;
            }
            QString shown = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())).trimmed();
            // A trailing ASCII or full-width colon is dropped, since the value stands in its own
            // cell.
            if (shown.endsWith(u':') || shown.endsWith(u'\uFF1A')) {
                shown.chop(1);
            }
            captions.push_back(shown);
        }
        // The fields of a numbered grid (DTMF codes, FM presets) share a caption: each takes
        // its number.
        for (std::size_t i = 0; i < set->fields.size(); ++i) {
            if (!set->fields[i].shown) {
                continue;
            }
            QString caption = captions[i];
            // Shared captions take their position among all fields with that caption, hidden ones
            // included: three fields captioned "Code" become "Code 1", "Code 2" and "Code 3".
            if (std::count(captions.begin(), captions.end(), captions[i]) > 1) {
                caption += QStringLiteral(" %1").arg(
                    std::count(captions.begin(), captions.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                               captions[i]));
            }
            lines.push_back({false, caption, ValueOf(*set, set->fields[i], values[i], language)});
        }
    }
    return lines;
}

// Where each settings line goes: page, column (0 or 1) and row. An area's title never ends a
// column; it moves on with its first field.
struct Slot {
    int page;
    int column;
    int row;
};
std::vector<Slot> PlaceSettingLines(const std::vector<SettingLine>& lines, int perColumn) {
    std::vector<Slot> places;
    // The check moves a title that would fall on a column's last row to the next column or page.
    // With 48 lines per column, a title at slot 47 goes to slot 48, which is page 0, column 1, row
    // 0; slot 96 starts page 1.
    int index = 0;  // slot number over all pages: two columns of perColumn a page
    for (const SettingLine& line : lines) {
        if (line.title && index % perColumn == perColumn - 1) {
            ++index;
        }
        // page = index / (2 × perColumn), column = (index / perColumn) % 2, row = index %
        // perColumn.
        places.push_back({index / (2 * perColumn), (index / perColumn) % 2, index % perColumn});
        ++index;
    }
    return places;
}

std::vector<const ChannelRow*> UsedRows(const ChannelRows& rows) {
    // The pointers point into `rows`, which must outlive the result; callers keep the
    // ChannelRefresh alive.
    std::vector<const ChannelRow*> used;
    for (const ChannelRow& row : rows) {
        if (row.used) {
            used.push_back(&row);
        }
    }
    return used;
}

PrintPages Paginate(int usedChannels, int settingLines, const std::vector<Slot>& places,
                    const QPagedPaintDevice& device) {
    PrintPages pages;
    pages.channelRowsPerPage = ChannelRowsPerPage(device);
    // Rounded up, with at least one page, so an empty list still gets a channel page. For example,
    // 95 used channels at 40 a page give (95 + 39) / 40 = 3 pages.
    pages.channelPages =
        std::max(1, (usedChannels + pages.channelRowsPerPage - 1) / pages.channelRowsPerPage);
    // places has one entry per line, so back() is read only when there are lines; the last line's
    // page gives the count.
    pages.settingsPages = settingLines == 0 ? 0 : places.back().page + 1;
    return pages;
}

// Paints one list onto a device that has begun.
class ListPainter {
public:
    // mm_ is device pixels per millimetre; every position below is written in millimetres and
    // multiplied by it.
    ListPainter(QPainter& painter, const QPagedPaintDevice& device, const RadioModel& model,
                const PrintedList& list)
        : painter_(painter), device_(device), list_(list),
          language_(model.languageIndex), mm_(device.logicalDpiY() / 25.4),
          width_(device.width()) {
        // Language 1 takes CJK font families; the others take Latin ones. Bold and title fonts
        // derive from the same base.
        font_.setFamilies(language_ == 1
                              ? QStringList{QStringLiteral("WenQuanYi Micro Hei"),
                                            QStringLiteral("Noto Sans CJK SC"),
                                            QStringLiteral("Droid Sans Fallback")}
                              : QStringList{QStringLiteral("DejaVu Sans"),
                                            QStringLiteral("Liberation Sans")});
        font_.setStyleHint(QFont::SansSerif);
        font_.setPointSizeF(kPointSize);
        bold_ = font_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPointSizeF(kTitlePointSize);
    }

    void Header(int page, int pageCount) {
        painter_.setFont(title_);
        // The title sits on the left of the top 8 mm line, with "page of" on the right of the same
        // line; the file line takes 8 to 14 mm and the rule is at 16 mm, leaving room before the
        // table at kHeaderMm.
        const QRectF titleLine(0, 0, width_, 8 * mm_);
        painter_.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                          Text(TextId::kPrintOutList, language_));
        painter_.setFont(font_);
        painter_.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter,
                          Text(TextId::kPageOf, language_).arg(page).arg(pageCount));
        const QString info =
            Text(TextId::kPrintedFile, language_).arg(list_.fileName) + QStringLiteral("    ") +
            Text(TextId::kPrintedDate, language_)
                .arg(list_.printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"))) +
            QStringLiteral("    ") +
            Text(TextId::kPrintedRadio, language_).arg(QString::fromLatin1(kPrintedModelName));
        DrawCell(QRectF(0, 8 * mm_, width_, 6 * mm_), info, Qt::AlignLeft);
        painter_.setPen(Pen());
        painter_.drawLine(QPointF(0, 16 * mm_), QPointF(width_, 16 * mm_));
    }

    // The columns share the width by what they hold: each as wide as its caption or its widest
    // text, scaled to the page.
    void ChannelTable(const std::vector<const ChannelRow*>& rows,
                      const std::vector<const ChannelRow*>& allRows, int usedCount) {
        std::vector<GridColumn> columns;
        std::vector<double> widths;
        const QFontMetricsF captionMetrics(bold_, &device_);
        const QFontMetricsF cellMetrics(font_, &device_);
        for (const ChannelColumn& column : kChannelColumns) {
            if (!list_.columns[static_cast<std::size_t>(column.column)]) {
                continue;
            }
            columns.push_back(column.column);
            // Widths are measured over every used row, not just this page's, so the columns keep
            // the same widths on every page.
            double widest = captionMetrics.horizontalAdvance(
                QString::fromStdString(ColumnCaptionText(column.column, language_)));
            for (const ChannelRow* row : allRows) {
                widest = std::max(widest, cellMetrics.horizontalAdvance(
                                              QString::fromStdString(ShownText((*row)[column.column]))));
            }
            // The padding allowance covers both cell insets plus a little room.
            widths.push_back(widest + 2.5 * kCellPaddingMm * mm_);
        }
        double total = 0;
        for (double width : widths) {
            total += width;
        }
        std::vector<double> lefts;
        double left = 0;
        for (double& width : widths) {
            // Scales the widths to fill the page: natural widths of 100 and 300 pixels on a
            // 2000-pixel page become 500 and 1500. The floor of 1 avoids dividing by zero when no
            // column is chosen.
            width *= width_ / std::max(1.0, total);
            lefts.push_back(left);
            left += width;
        }
        double top = kHeaderMm * mm_;
        const double rowHeight = kRowMm * mm_;
        // After scaling, `left` is the table's full width.
        painter_.fillRect(QRectF(0, top, left, rowHeight), QColor(225, 225, 225));
        painter_.setFont(bold_);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            DrawCell(QRectF(lefts[i], top, widths[i], rowHeight),
                     QString::fromStdString(ColumnCaptionText(columns[i], language_)), Qt::AlignLeft);
        }
        painter_.setFont(font_);
        const double tableTop = top;
        top += rowHeight;
        // With no channel in use, a message spans the page under the caption row.
        if (usedCount == 0) {
            DrawCell(QRectF(0, top, width_, rowHeight), Text(TextId::kNoChannelInUse, language_),
                     Qt::AlignLeft);
        }
        for (const ChannelRow* row : rows) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                DrawCell(QRectF(lefts[i], top, widths[i], rowHeight),
                         QString::fromStdString(ShownText((*row)[columns[i]])), Qt::AlignLeft);
            }
            top += rowHeight;
        }
        // The grid: a rule under every row, and the column edges.
        painter_.setPen(Pen());
        // The tolerance makes sure the last rule, at the table's bottom, is drawn despite rounding
        // in the repeated additions.
        for (double y = tableTop; y <= top + 1e-6; y += rowHeight) {
            painter_.drawLine(QPointF(0, y), QPointF(left, y));
        }
        for (std::size_t i = 0; i <= columns.size(); ++i) {
            const double x = i < columns.size() ? lefts[i] : left;
            painter_.drawLine(QPointF(x, tableTop), QPointF(x, top));
        }
    }

    void SettingsHeading(int usedCount) {
        painter_.setFont(bold_);
        const QString heading = Text(TextId::kSettingsSummary, language_) + QStringLiteral("    ") +
                                Text(TextId::kUsedChannelsCount, language_).arg(usedCount);
        DrawCell(QRectF(0, kHeaderMm * mm_, width_, kSettingRowMm * mm_), heading, Qt::AlignLeft);
        painter_.setFont(font_);
    }

    void SettingLineAt(const SettingLine& line, const Slot& slot) {
        const double columnWidth = width_ / 2;
        const double x = slot.column * columnWidth;
        // Row + 1 because the settings heading takes the first row under the header.
        const double y = (kHeaderMm + kSettingRowMm * (slot.row + 1)) * mm_;
        const double height = kSettingRowMm * mm_;
        if (line.title) {
            painter_.setFont(bold_);
            DrawCell(QRectF(x, y, columnWidth, height), line.caption, Qt::AlignLeft);
            painter_.setFont(font_);
            return;
        }
        // A field's caption takes 60% of the column, indented by 2 mm; the value takes the rest.
        const double captionWidth = columnWidth * 0.6;
        DrawCell(QRectF(x + 2 * mm_, y, captionWidth - 2 * mm_, height), line.caption, Qt::AlignLeft);
        DrawCell(QRectF(x + captionWidth, y, columnWidth - captionWidth, height), line.value,
                 Qt::AlignLeft);
    }

private:
    // Grid lines are grey and 0.2 mm wide in device units.
    QPen Pen() const { return QPen(QColor(120, 120, 120), kLineMm * mm_); }

    // `text` in the cell, cut with an ellipsis where it does not fit.
    void DrawCell(const QRectF& cell, const QString& text, Qt::Alignment align) {
        // The text is inset horizontally by the cell padding. Font metrics are taken against the
        // device so the cut-off matches its resolution, and the pen is reset to black because the
        // grid drawing changes it.
        const QRectF inner = cell.adjusted(kCellPaddingMm * mm_, 0, -kCellPaddingMm * mm_, 0);
        const QFontMetricsF metrics(painter_.font(), &device_);
        painter_.setPen(Qt::black);
        painter_.drawText(inner, static_cast<int>(align | Qt::AlignVCenter),
                          metrics.elidedText(text, Qt::ElideRight, inner.width()));
    }

    QPainter& painter_;
    const QPagedPaintDevice& device_;
    const PrintedList& list_;
    int language_;
    double mm_;
    double width_;
    QFont font_;
    QFont bold_;
    QFont title_;
};

}  // namespace

PrintColumns DefaultPrintColumns() {
    PrintColumns columns{};
    for (const ChannelColumn& column : kChannelColumns) {
        // A column prints by default when it has a starting width on screen.
        columns[static_cast<std::size_t>(column.column)] = column.startWidth > 0;
    }
    return columns;
}

PrintPages PaginateChannelList(const RadioModel& model, const QPagedPaintDevice& device) {
    // The same steps as PrintChannelList, so a preview counts the pages that will be printed.
    const ChannelRefresh refreshed = RefreshAllChannels(model);
    const std::vector<SettingLine> lines = SettingLines(model);
    const std::vector<Slot> places = PlaceSettingLines(lines, SettingLinesPerColumn(device));
    return Paginate(static_cast<int>(UsedRows(refreshed.rows).size()),
                    static_cast<int>(lines.size()), places, device);
}

bool PrintChannelList(const RadioModel& model, const PrintedList& list, QPagedPaintDevice& device) {
    const ChannelRefresh refreshed = RefreshAllChannels(model);
    const std::vector<const ChannelRow*> used = UsedRows(refreshed.rows);
    const std::vector<SettingLine> lines = SettingLines(model);
    const std::vector<Slot> places = PlaceSettingLines(lines, SettingLinesPerColumn(device));
    const PrintPages pages =
        Paginate(static_cast<int>(used.size()), static_cast<int>(lines.size()), places, device);

    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    ListPainter out(painter, device, model, list);
    const int usedCount = static_cast<int>(used.size());
    for (int page = 0; page < pages.Total(); ++page) {
        // Every page after the first needs newPage; a refusal ends printing with false.
        if (page > 0 && !device.newPage()) {
            return false;
        }
        out.Header(page + 1, pages.Total());
        if (page < pages.channelPages) {
            // Both ends are clamped to the used rows, so the last page takes the remainder and an
            // empty list gives an empty slice.
            const auto first = used.begin() + std::min<std::ptrdiff_t>(
                                                  used.size(), std::ptrdiff_t{page} * pages.channelRowsPerPage);
            const auto last = used.begin() + std::min<std::ptrdiff_t>(
                                                 used.size(), std::ptrdiff_t{page + 1} * pages.channelRowsPerPage);
            out.ChannelTable(std::vector<const ChannelRow*>(first, last), used, usedCount);
            continue;
        }
        // Settings pages are numbered from 0 after the channel pages, matching Slot::page.
        const int settingsPage = page - pages.channelPages;
        out.SettingsHeading(usedCount);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (places[i].page == settingsPage) {
                out.SettingLineAt(lines[i], places[i]);
            }
        }
    }
    // The result of end reports whether the output completed.
    return painter.end();
}

std::optional<QByteArray> ChannelListPdf(const RadioModel& model, const PrintedList& list) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // A4 portrait with 15 mm margins at 300 dpi. The writer lives in its own block and ends
        // there, before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(Text(TextId::kPrintOutList, model.languageIndex));
        writer.setCreator(QString::fromLatin1(kPrintedModelName));
        if (!PrintChannelList(model, list, writer)) {
            return std::nullopt;
        }
    }
    return bytes;
}

}  // namespace rqm47
