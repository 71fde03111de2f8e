/*
 * Builds the import preview: a renumbering checkbox with a first-channel spin box, a five-column
 * report table, a summary label and Apply/Cancel buttons. Each change of the checkbox or spin box
 * calls Replan, which runs the planner callback again with fresh options and refills the table and
 * summary. Apply only accepts the dialog. The caller then reads Plan(), which holds the last plan
 * shown, or an empty plan when the last planning failed.
 */
#include "ui/main/import_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "model/channel_codec.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {

ImportDialog::ImportDialog(Planner planner, std::uint8_t languageIndex, QWidget* parent)
    : QDialog(parent), planner_(std::move(planner)), languageIndex_(languageIndex) {
    setObjectName(QStringLiteral("frmImportCsv"));
    QString title = WithoutMnemonic(Catalogue(TextId::kMenuImportCsv, languageIndex));
    // The menu item's catalogue text carries an ellipsis, so the title drops it along with the
    // mnemonic.
    title.remove(QStringLiteral("..."));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);

    auto* numbering = new QHBoxLayout;
    renumber_ = new QCheckBox(Catalogue(TextId::kRenumberFrom, languageIndex), this);
    renumber_->setObjectName(QStringLiteral("chkRenumber"));
    first_ = new QSpinBox(this);
    first_->setObjectName(QStringLiteral("spnFirstChannel"));
    // Channels are numbered from 1, so the first channel may be any number from 1 to
    // kChannelCount.
    first_->setRange(1, kChannelCount);
    // Stays off until the checkbox is ticked; the toggled handler keeps the two in step.
    first_->setEnabled(false);
    numbering->addWidget(renumber_);
    numbering->addWidget(first_);
    numbering->addStretch();
    layout->addLayout(numbering);

    report_ = new QTableWidget(0, 5, this);
    report_->setObjectName(QStringLiteral("tblImportReport"));
    report_->setHorizontalHeaderLabels({Catalogue(TextId::kImportLine, languageIndex),
                                        Catalogue(TextId::kImportLocation, languageIndex),
                                        Catalogue(TextId::kImportChannel, languageIndex),
                                        Catalogue(TextId::kImportOutcome, languageIndex),
                                        Catalogue(TextId::kImportReason, languageIndex)});
    report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_->verticalHeader()->hide();
    report_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(report_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblImportSummary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    apply_ = new QPushButton(Catalogue(TextId::kApply, languageIndex), this);
    apply_->setObjectName(QStringLiteral("cmdApply"));
    auto* cancel = new QPushButton(Catalogue(TextId::kCancel, languageIndex), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(apply_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(apply_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(renumber_, &QCheckBox::toggled, this, [this](bool on) {
        first_->setEnabled(on);
        Replan();
    });
    connect(first_, &QSpinBox::valueChanged, this, [this] { Replan(); });
    resize(720, 420);
    // Fills the report once, with renumbering off, before the dialog is shown.
    Replan();
}

void ImportDialog::Replan() {
    ImportOptions options;
    if (renumber_->isChecked()) {
        // Set only while the box is ticked; otherwise the options keep their defaults.
        options.renumberFrom = first_->value();
    }
    // Cleared before the call so the planner fills an empty plan and does not add to the previous
    // one.
    plan_ = ImportPlan{};
    error_ = planner_(options, plan_);
    report_->setRowCount(0);
    if (error_) {
        // A planning that failed may have filled part of the plan; clearing it keeps Plan() empty
        // and Apply disabled.
        plan_ = ImportPlan{};
        summary_->setText(*error_);
        apply_->setEnabled(false);
        return;
    }
    report_->setRowCount(static_cast<int>(plan_.rows.size()));
    int r = 0;
    for (const ImportRowReport& row : plan_.rows) {
        const QStringList cells{
            QString::number(row.line), ToQString(row.location),
            row.channel > 0 ? QString::number(row.channel) : QString(),
            ToQString(ImportOutcomeText(row.outcome, languageIndex_)),
            ToQString(ImportNotesText(row, languageIndex_))};
        for (int c = 0; c < cells.size(); ++c) {
            report_->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        ++r;
    }
    report_->resizeColumnsToContents();
    summary_->setText(ToQString(ImportSummaryText(plan_, languageIndex_)));
    // Apply is enabled only when the plan holds at least one channel.
    apply_->setEnabled(!plan_.channels.empty());
}

}  // namespace rqm47::ui
