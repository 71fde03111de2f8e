/*
 * Shared base of the settings dialogs. The binder shows and reads the set's values, and once
 * ShowInGrid has been called, a grid model carries a contiguous slice of them starting at
 * gridFirst_. ShowValues splits that slice off, and CurrentValues splices it back. Store encodes
 * into a copy of the image and replaces the model's image only when every value is accepted.
 */
#include "ui/settings/settings_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/main/ui_text.h"
#include "ui/settings/field_grid_model.h"

namespace rqm47::ui {

SettingsDialog::SettingsDialog(const FieldSet& set, RadioModel& model, QWidget* parent)
    : QDialog(parent), set_(set), model_(model), binder_(set, this, model.languageIndex) {
    setWindowTitle(Caption(set.title));
    setWindowIcon(QIcon());
}

void SettingsDialog::ShowValues(std::span<const FieldValue> values) {
    binder_.Show(values);
    if (grid_ != nullptr) {
        // The slice is as long as the grid's own value count; for example, gridFirst_ 10 with 15
        // grid values takes values 10 to 24.
        grid_->SetValues(values.subspan(static_cast<std::size_t>(gridFirst_), grid_->Values().size()));
    }
}

std::vector<FieldValue> SettingsDialog::CurrentValues() const {
    std::vector<FieldValue> values = binder_.Values();
    if (grid_ != nullptr) {
        // The grid's values overwrite the binder's entries at the same positions.
        std::copy(grid_->Values().begin(), grid_->Values().end(),
                  values.begin() + static_cast<std::ptrdiff_t>(gridFirst_));
    }
    return values;
}

bool SettingsDialog::Store() {
    // Encoding into a copy leaves the model's image untouched when any value fails.
    RadioImage image = model_.radioImage;
    if (!EncodeFields(image, set_, CurrentValues())) {
        return false;
    }
    model_.radioImage = image;
    return true;
}

QHBoxLayout* SettingsDialog::ButtonRow(std::initializer_list<ButtonSpec> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const ButtonSpec& definition : buttons) {
        auto* button = new QPushButton(definition.caption, this);
        button->setObjectName(QString::fromLatin1(definition.objectName));
        // A button that is not auto-default does not become the dialog's default when it has the
        // focus, so Enter does not press it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, definition.clicked);
        row->addWidget(button);
    }
    return row;
}

}  // namespace rqm47::ui
