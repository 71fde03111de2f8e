#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "model/radio_model.h"
#include "settings/field_codec.h"
#include "transfer/link.h"
#include "ui/settings/field_binder.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace rqm47 {
class LinkController;
}  // namespace rqm47

namespace rqm47::ui {

class Prompt;
class ServiceGrid;

// The service window: the radio's factory values in pages chosen from a tree (the VHF transmit
// band limits, the analogue gains and fine values, four tuning pages), edited in place and
// written into the image page by page with Apply; Read and Write move records 240-252 between
// the image and the radio over the tuning link. Leaving a page with unapplied changes asks
// whether to apply them; Write asks too before it sends.
class FrmAdv : public QDialog {
    Q_OBJECT

public:
    enum Page { kFreqSetPage, kAnaloguePage, kFirstTuningPage };
    static constexpr int kPageCount = kFirstTuningPage + 4;

    // `device` names the port each Read or Write opens (asked at the start of each).
    FrmAdv(RadioModel& model, Prompt& prompt, std::function<QString()> device, QWidget* parent);
    ~FrmAdv() override;

    // Shows `page` as choosing its tree node does: the visible page is applied first (asking
    // when it holds changes). False when the user cancelled and the page stayed.
    bool ShowPage(int page);
    int CurrentPage() const { return page_; }
    // Apply: asks "Data has been changed,Save?" when the views hold changes; Yes writes the
    // visible page into the image, No reloads it from the image. False on Cancel.
    bool Apply();
    // The Read and Write buttons; Write asks about unapplied changes first. False when nothing
    // started.
    bool Read();
    bool Write();
    bool Changed() const { return changed_; }
    bool LinkRunning() const { return controller_ != nullptr; }

    // The grids: band limits, power and sensitivity of tuning page 0-3, deviation of grid 0-1.
    ServiceGrid* FreqSetGrid() const { return gridFreqSet_; }
    ServiceGrid* TuningGrid(int page) const { return tunGrid_[static_cast<std::size_t>(page)]; }
    ServiceGrid* DeviationGrid(int grid) const { return qtDevGrid_[static_cast<std::size_t>(grid)]; }
    QTreeWidget* Tree() const { return treeAdv_; }

signals:
    // A Read or Write ended (completed, failed or cancelled); the port is closed.
    void linkFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private slots:
    void endLink();

private:
    QWidget* BuildFreqSetPage();
    QWidget* BuildAnaloguePage();
    QWidget* BuildTuningPage(int page);
    void BuildTree();
    void TreeNodeChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // Refills every view from the image and the band tables; clears the changed flag.
    void Refresh();
    // The band texts: the tuning pages' frames and the deviation grids' segment headings.
    void RefreshBandTexts();
    void CommitEditors();
    // The controls' values into values_.
    void CollectControls();
    // Writes the visible page into the image and clears the changed flag.
    void StorePage();
    bool StartLink(TransferMode mode);
    void SetChanged();
    QString Text(TextId id) const;

    RadioModel& model_;
    Prompt& prompt_;
    std::function<QString()> device_;
    FieldBinder binder_;
    std::vector<FieldValue> values_;  // the tuning values as the views hold them
    int bandLow_ = 0;                  // the FreqSet grid's MIN and MAX
    int bandHigh_ = 0;
    bool changed_ = false;
    bool refreshing_ = false;
    int page_ = kFreqSetPage;

    QTreeWidget* treeAdv_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ServiceGrid* gridFreqSet_ = nullptr;
    std::array<ServiceGrid*, 4> tunGrid_{};
    std::array<ServiceGrid*, 2> qtDevGrid_{};
    std::array<QGroupBox*, 4> tuningFrames_{};
    std::vector<QSpinBox*> fineBoxes_;
    QLabel* label2_ = nullptr;
    std::array<QPushButton*, 4> cmdAdv_{};

    LinkController* controller_ = nullptr;
    bool closeAfterLink_ = false;
};

}  // namespace rqm47::ui
