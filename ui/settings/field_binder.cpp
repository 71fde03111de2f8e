/*
 * Builds a settings dialog's controls from a FieldSet and moves values between those controls and
 * a vector of FieldValue. Controls are found again by object name (the field's key) under root, so
 * BuildControl's naming is what ties Show and Values to them. Show records the values and the text
 * each text box was given. Values starts from that record and overrides only what the controls now
 * hold differently.
 */
#include "ui/settings/field_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "ui/main/ui_text.h"
#include "ui/settings/dialog_keys.h"

namespace rqm47::ui {

QString KeyName(std::string_view key) {
    return ToQString(key);
}

FieldBinder::FieldBinder(const FieldSet& set, QWidget* root, int languageIndex)
    : set_(set), root_(root), languageIndex_(languageIndex), values_(DefaultValues(set)) {}

QString FieldBinder::Caption(const rqm47::Caption& caption) const {
    return ToQString(CaptionText(caption, languageIndex_));
}

QWidget* FieldBinder::BuildControl(const ImageField& field, QWidget* parent) const {
    QWidget* control = nullptr;
    switch (field.kind) {
        case FieldKind::kCheck:
            control = new QCheckBox(Caption(field.caption), parent);
            break;
        case FieldKind::kList: {
            auto* list = new QComboBox(parent);
            // The list's positions follow the entries in order, so a list value is the entry's
            // index.
            for (const std::string& entry : EntryTexts(field, languageIndex_)) {
                list->addItem(QString::fromStdString(entry));
            }
            control = list;
            break;
        }
        case FieldKind::kText:
        case FieldKind::kDigits:
            control = new FieldLineEdit(field, parent);
            break;
        case FieldKind::kBcd:
        case FieldKind::kWord:
            // BCD and word fields get a plain text box, with no key filtering and no validator.
            control = new QLineEdit(parent);
            break;
    }
    // Also replaces the name FieldLineEdit gave itself, so every kind is found by Control the same
    // way.
    control->setObjectName(KeyName(field.key));
    // Fields kept as decoded are shown but cannot be changed.
    control->setEnabled(field.access != FieldAccess::kKept);
    return control;
}

QLabel* FieldBinder::BuildLabel(const ImageField& field, QWidget* parent) const {
    return new QLabel(Caption(field.caption), parent);
}

QGroupBox* FieldBinder::BuildGroup(int group, QWidget* parent) const {
    // The group number indexes set_.groups directly.
    auto* box = new QGroupBox(Caption(set_.groups[static_cast<std::size_t>(group)]), parent);
    auto* grid = new QGridLayout(box);
    for (const ImageField& field : set_.fields) {
        if (field.group != group || !field.shown) {
            continue;
        }
        QWidget* control = BuildControl(field, box);
        if (field.kind == FieldKind::kCheck) {
            // A check box has no label: for a field at row 1, column 2 it spans grid columns 4 and
            // 5, where another field would put its caption at 4 and its control at 5.
            grid->addWidget(control, field.row, 2 * field.column, 1, 2);
            continue;
        }
        QLabel* label = BuildLabel(field, box);
        label->setBuddy(control);
        grid->addWidget(label, field.row, 2 * field.column);
        grid->addWidget(control, field.row, 2 * field.column + 1);
    }
    // The stretch goes to a row below the last one used.
    grid->setRowStretch(grid->rowCount(), 1);  // rows stay together at the top
    return box;
}

QWidget* FieldBinder::Control(std::string_view key) const {
    // findChild searches the whole tree under root by name; a field without a control gives null,
    // and Show and Values then skip it.
    return root_->findChild<QWidget*>(KeyName(key));
}

void FieldBinder::Show(std::span<const FieldValue> values) {
    values_.assign(values.begin(), values.end());
    // One recorded text per value; stays empty for fields that are not text boxes.
    shownTexts_.assign(values_.size(), QString());
    // Walks only as far as both the fields and the values reach.
    for (std::size_t i = 0; i < set_.fields.size() && i < values_.size(); ++i) {
        QWidget* control = Control(set_.fields[i].key);
        const FieldValue& value = values_[i];
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            list->setCurrentIndex(static_cast<int>(value.number));
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setChecked(value.number != 0);
        } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
            line->setText(QString::fromStdString(ValueText(set_.fields[i], value, languageIndex_)));
            // Recorded as the box holds it after setText, since a FieldLineEdit's validator may
            // have changed the text.
            shownTexts_[i] = line->text();
        }
    }
}

std::vector<FieldValue> FieldBinder::Values() const {
    // Fields without a control keep the value last given to Show.
    std::vector<FieldValue> values = values_;
    for (std::size_t i = 0; i < set_.fields.size() && i < values.size(); ++i) {
        const ImageField& field = set_.fields[i];
        QWidget* control = Control(field.key);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            // An empty list gives -1.
            values[i].number = list->currentIndex();
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            values[i].number = check->isChecked() ? 1 : 0;
        } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
            // A text left as shown keeps the value as decoded, even where the stored text held
            // characters the box does not take; a text no value of the field keeps it too.
            if (i < shownTexts_.size() && line->text() == shownTexts_[i]) {
                continue;
            }
            // A text ParseValue refuses leaves the value from Show.
            if (auto parsed = ParseValue(field, line->text().toStdString())) {
                values[i] = std::move(*parsed);
            }
        }
    }
    return values;
}

}  // namespace rqm47::ui
