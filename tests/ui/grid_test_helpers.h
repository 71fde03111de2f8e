#pragma once

#include <QString>
#include <QTest>
#include <memory>

#include "model/channel_codec.h"
#include "support/scripted_prompt.h"
#include "support/test_support.h"
#include "ui/main/channel_grid.h"
#include "ui/main/frm_main.h"

using rqm47::GridColumn;
using rqm47::test::RecordHex;
using rqm47::test::ScriptedPrompt;
using rqm47::ui::ChannelGrid;
using rqm47::ui::CommandId;
using rqm47::ui::FrmMain;
using rqm47::ui::PromptAnswer;

constexpr int Col(GridColumn c) { return static_cast<int>(c); }

// The window as start-up leaves it, shown, asking `prompt`; no ports probed, no preferences
// written.
inline std::unique_ptr<FrmMain> ShownWindow(ScriptedPrompt& prompt) {
    rqm47::ui::FrmMainOptions options;
    options.writePreferences = false;
    options.probePorts = false;
    auto window = std::make_unique<FrmMain>(prompt, options);
    window->Start();
    window->resize(1000, 700);
    window->show();
    [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(window.get());
    return window;
}

// A typed cell edit of the grid: the editor opened with `text`, then Enter.
inline void TypeCell(FrmMain& window, int channel, GridColumn column, const QString& text) {
    ChannelGrid* grid = window.Grid();
    grid->SetCurrentCell(channel, Col(column));
    grid->BeginCellEdit(text);
    QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
}

// The text a grid cell shows.
inline QString CellText(ChannelGrid* grid, int channel, GridColumn column) {
    return grid->model()->index(channel - 1, Col(column)).data().toString();
}
