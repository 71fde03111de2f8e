#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "files/channel_interchange.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace rqm47::ui {

// File -> Import CSV: the report of every row of the file (line, location, channel, outcome,
// reason) before anything changes, with "Renumber from channel" for lists numbered another way.
// Apply accepts the plan shown; Cancel leaves the data as they are.
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    // Plans the import with the options given; an error text when the file is no channel list.
    using Planner = std::function<std::optional<QString>(const ImportOptions&, ImportPlan&)>;

    ImportDialog(Planner planner, std::uint8_t languageIndex, QWidget* parent = nullptr);

    // The plan shown (the one Apply accepted), and the error of the last planning, if any.
    const ImportPlan& Plan() const { return plan_; }
    const std::optional<QString>& Error() const { return error_; }

    QTableWidget* Report() const { return report_; }
    QCheckBox* Renumber() const { return renumber_; }
    QSpinBox* FirstChannel() const { return first_; }

private:
    // Plans again with the renumbering chosen and shows the result.
    void Replan();

    Planner planner_;
    std::uint8_t languageIndex_;
    ImportPlan plan_;
    std::optional<QString> error_;
    QTableWidget* report_ = nullptr;
    QLabel* summary_ = nullptr;
    QCheckBox* renumber_ = nullptr;
    QSpinBox* first_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace rqm47::ui
