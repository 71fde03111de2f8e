// The printed channel list: how it falls into pages, counted in the PDF it makes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTimeZone>

#include "model/channel_codec.h"
#include "model/channel_edit.h"
#include "print/channel_list_print.h"
#include "support/sample_models.h"

namespace rqm47 {
namespace {

// The pages of a PDF: its /Type /Page objects (not the /Pages tree).
int PdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

// The full model with only channels 1..`used` left.
RadioModel ModelWithChannels(int used) {
    RadioModel model = test::FullChannelModel();
    ChannelRows rows = RefreshAllChannels(model).rows;
    for (int channel = used + 1; channel <= 128; ++channel) {
        ClearChannel(model, rows, channel);
    }
    return model;
}

PrintedList List() {
    return {QStringLiteral("radio.dat"), QDateTime(QDate(2026, 5, 1), QTime(9, 30), QTimeZone::utc()),
            DefaultPrintColumns()};
}

// An A4 page (15 mm margins) holds 40 channel rows; the settings follow on pages of their own.
TEST(PrintLayout, ChannelPagesOnA4MatchThePdf) {
    struct Case {
        int used;
        int channelPages;
    };
    for (const Case c : {Case{128, 4}, Case{41, 2}, Case{40, 1}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.used);
        for (const std::uint8_t language : {0, 1}) {
            RadioModel model = ModelWithChannels(c.used);
            model.languageIndex = language;
            const auto pdf = ChannelListPdf(model, List());
            ASSERT_TRUE(pdf.has_value());
            EXPECT_TRUE(pdf->startsWith("%PDF-"));
            int usedRows = 0;
            for (const ChannelRow& row : RefreshAllChannels(model).rows) {
                usedRows += row.used ? 1 : 0;
            }
            ASSERT_EQ(usedRows, c.used);
            QPdfWriter a4(QStringLiteral("/dev/null"));
            a4.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
            a4.setResolution(300);
            const PrintPages pages = PaginateChannelList(model, a4);
            EXPECT_EQ(pages.channelRowsPerPage, 40);
            EXPECT_EQ(pages.channelPages, c.channelPages);
            EXPECT_GE(pages.settingsPages, 1);
            EXPECT_EQ(PdfPageCount(*pdf), pages.Total());
        }
    }
}

// Chinese prints in the CJK font, which the PDF embeds.
TEST(PrintLayout, ChineseEmbedsTheCjkFont) {
    RadioModel model = test::FullChannelModel();
    model.languageIndex = 1;
    const auto pdf = ChannelListPdf(model, List());
    ASSERT_TRUE(pdf.has_value());
    EXPECT_TRUE(pdf->contains("WenQuanYi")) << "fonts-wqy-microhei is installed by scripts/setup.sh";
}

}  // namespace
}  // namespace rqm47

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
