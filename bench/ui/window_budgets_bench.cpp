// Wall-clock time of what the user waits for after the window is up, each against its budget
// (counter budget_ms; time in milliseconds):
//   - each dialog of the Program menu and the service window: built, shown and painted, closed;
//   - the memory map (8,192 cells): built, shown and painted;
//   - File -> Import CSV of 128 rows: planned from the file, the report's table filled, shown
//     and painted, then applied;
//   - one undo and one redo of a whole-image change in the main window, the grid repainted.
// Counter first_ms is the first run of each, after a warm-up dialog has loaded the style and
// the fonts: what the first opening in a session costs on top.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/ui/rqm47_window_budgets_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "files/channel_interchange.h"
#include "support/sample_models.h"
#include "support/scripted_prompt.h"
#include "ui/main/frm_main.h"
#include "ui/main/image_change_command.h"
#include "ui/main/import_dialog.h"
#include "ui/main/ui_text.h"
#include "ui/mapview/frm_memory_map.h"
#include "ui/service/frm_adv.h"
#include "ui/settings/frm_dtmf.h"
#include "ui/settings/frm_emb_msg.h"
#include "ui/settings/frm_radio.h"
#include "ui/settings/frm_set.h"
#include "ui/settings/frm_vfo.h"

namespace rqm47::ui {
namespace {

using test::FullChannelModel;
using test::ScriptedPrompt;
using test::StartedModel;

// Notes the paint of any widget of one window. The repaint of a window paints all its dirty
// widgets in one pass, so the window is painted once the event that began it returns.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            painted_ = true;
        }
        return false;
    }
    // Runs the event loop until the window is active and has painted, then two passes more:
    // the focus that activation gives repaints the focused control on the second. False after
    // a second without a paint.
    bool Wait() {
        QElapsedTimer guard;
        guard.start();
        while (!(painted_ && window_->isActiveWindow()) && guard.elapsed() < 1000) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const bool painted = painted_;
        painted_ = false;
        return painted;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

// Shows `window` and waits for its paint; false when none came.
bool ShowPainted(QWidget& window) {
    PaintWatch watch(&window);
    window.show();
    return watch.Wait();
}

void SetBudget(benchmark::State& state, double budgetMs) {
    state.counters["budget_ms"] = budgetMs;
}

// Times `open` (build, show until painted, close, delete) each iteration, after `prepare`
// (untimed) each time; the first run is timed apart as first_ms.
void TimeOpening(benchmark::State& state, double budgetMs, const std::function<bool()>& open,
                 const std::function<void()>& prepare = [] {}) {
    prepare();
    QElapsedTimer first;
    first.start();
    if (!open()) {
        state.SkipWithError("the window did not paint");
        return;
    }
    const double firstMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        if (!open()) {
            state.SkipWithError("the window did not paint");
            return;
        }
    }
    SetBudget(state, budgetMs);
    state.counters["first_ms"] = firstMs;
}

// Builds a dialog as the main window does (its constructor reads the image), shows it until
// painted, closes and deletes it.
template <typename Dialog, typename... Args>
bool OpenDialog(Args&&... args) {
    auto dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
    const bool painted = ShowPainted(*dialog);
    dialog->close();
    return painted;
}

constexpr double kSettingsBudgetMs = 30;
constexpr double kMemoryMapBudgetMs = 50;
constexpr double kImportBudgetMs = 20;

void BM_OptionalFeatures(benchmark::State& state) {
    RadioModel model = FullChannelModel();
    TimeOpening(state, kSettingsBudgetMs, [&] { return OpenDialog<FrmSet>(model, nullptr); });
}

void BM_VfoSetup(benchmark::State& state) {
    RadioModel model = FullChannelModel();
    TimeOpening(state, kSettingsBudgetMs, [&] { return OpenDialog<FrmVFO>(model, nullptr); });
}

void BM_Dtmf(benchmark::State& state) {
    RadioModel model = FullChannelModel();
    TimeOpening(state, kSettingsBudgetMs, [&] { return OpenDialog<FrmDTMF>(model, nullptr); });
}

void BM_FmPresets(benchmark::State& state) {
    RadioModel model = FullChannelModel();
    ScriptedPrompt prompt;
    TimeOpening(state, kSettingsBudgetMs,
                [&] { return OpenDialog<FrmRadio>(model, prompt, nullptr); });
}

void BM_EmbeddedMessage(benchmark::State& state) {
    RadioModel model = FullChannelModel();
    ScriptedPrompt prompt;
    TimeOpening(state, kSettingsBudgetMs,
                [&] { return OpenDialog<FrmEmbMsg>(model, prompt, nullptr); });
}

// The service window after its login.
void BM_ServiceWindow(benchmark::State& state) {
    RadioModel model = FullChannelModel();
    ScriptedPrompt prompt;
    const std::function<QString()> device = [] { return QString(); };
    TimeOpening(state, kSettingsBudgetMs,
                [&] { return OpenDialog<FrmAdv>(model, prompt, device, nullptr); });
}

void BM_MemoryMap(benchmark::State& state) {
    const RadioModel model = FullChannelModel();
    TimeOpening(state, kMemoryMapBudgetMs, [&] {
        return OpenDialog<FrmMemoryMap>(model.radioImage, model.languageIndex, nullptr);
    });
}

// A 128-row list exported from a full image, imported into a started one as File -> Import CSV
// does: planned from the file, the report shown, the plan applied.
void BM_ImportCsv128WithReport(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("full.csv"));
    const std::string file = QFile::encodeName(path).toStdString();
    if (ExportInterchangeCsvFile(FullChannelModel(), file)) {
        state.SkipWithError("cannot write the channel list");
        return;
    }
    const RadioModel started = StartedModel();
    const ChannelRows startedRows = RefreshAllChannels(started).rows;
    RadioModel model;
    ChannelRows rows;
    int reportRows = 0;
    const auto import = [&] {
        const auto plan = [&](const ImportOptions& options, ImportPlan& result) {
            std::optional<QString> error;
            if (const auto failure = PlanInterchangeImportFile(model, rows, file, options, result)) {
                error = ToQString(failure->message);
            }
            return error;
        };
        ImportDialog dialog(plan, model.languageIndex);
        const bool painted = !dialog.Error() && ShowPainted(dialog);
        dialog.close();
        ApplyInterchangeImport(model, rows, dialog.Plan());
        reportRows = dialog.Report()->rowCount();
        return painted;
    };
    TimeOpening(state, kImportBudgetMs, import, [&] {
        model = started;
        rows = startedRows;
    });
    state.counters["report_rows"] = reportRows;
}

// The main window shown with the default image, then the full image put in as one recorded
// change, as any command records one.
class ChangedWindow {
public:
    ChangedWindow() : window_(prompt_, Options()) {
        window_.Start();
        ShowPainted(window_);
        window_.Model().radioImage = FullChannelModel().radioImage;
        window_.RefreshAllChannels();
        window_.RecordChange({TextId::kMenuImportCsv, {}});
        PaintWatch(&window_).Wait();
    }
    FrmMain& Window() { return window_; }
    // Undoes or redoes the change and waits for the window's repaint.
    bool Step(bool undo) {
        PaintWatch watch(&window_);
        undo ? window_.EditUndo() : window_.EditRedo();
        return watch.Wait();
    }

private:
    static FrmMainOptions Options() {
        FrmMainOptions options;
        options.writePreferences = false;
        return options;
    }
    ScriptedPrompt prompt_;
    FrmMain window_;
};

constexpr double kHistoryBudgetMs = 5;

// One whole-image step of the history: `undo` times undoing the change, otherwise redoing it.
void TimeHistoryStep(benchmark::State& state, bool undo) {
    ChangedWindow changed;
    QUndoStack* history = changed.Window().History();
    if (history->count() != 1 || !history->canUndo()) {
        state.SkipWithError("the change was not recorded");
        return;
    }
    // Each step starts from the state the other one leaves.
    const auto prepare = [&] {
        if (history->canUndo() != undo) {
            changed.Step(!undo);
        }
    };
    TimeOpening(state, kHistoryBudgetMs, [&] { return changed.Step(undo); }, prepare);
}

void BM_UndoWholeImage(benchmark::State& state) { TimeHistoryStep(state, true); }
void BM_RedoWholeImage(benchmark::State& state) { TimeHistoryStep(state, false); }

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns each time a dialog sets its size limits; the figures are what
// this program prints.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        defaultHandler(type, context, message);
    }
}

// Style, fonts and the first table loaded once, so that first_ms is each window's own.
void WarmUp() {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("warm-up"), &dialog));
    auto* table = new QTableWidget(2, 2, &dialog);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("0")));
    layout->addWidget(table);
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
    ShowPainted(dialog);
}

#define RQM47_WINDOW_BUDGET(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)

RQM47_WINDOW_BUDGET(BM_OptionalFeatures);
RQM47_WINDOW_BUDGET(BM_VfoSetup);
RQM47_WINDOW_BUDGET(BM_Dtmf);
RQM47_WINDOW_BUDGET(BM_FmPresets);
RQM47_WINDOW_BUDGET(BM_EmbeddedMessage);
RQM47_WINDOW_BUDGET(BM_ServiceWindow);
RQM47_WINDOW_BUDGET(BM_MemoryMap);
RQM47_WINDOW_BUDGET(BM_ImportCsv128WithReport);
RQM47_WINDOW_BUDGET(BM_UndoWholeImage);
RQM47_WINDOW_BUDGET(BM_RedoWholeImage);

}  // namespace
}  // namespace rqm47::ui

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    rqm47::ui::defaultHandler = qInstallMessageHandler(rqm47::ui::DropSizeHintWarnings);
    rqm47::ui::WarmUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
