#pragma once

#include <QString>
#include <span>
#include <string_view>
#include <vector>

#include "settings/field_codec.h"

class QGroupBox;
class QLabel;
class QWidget;

namespace rqm47::ui {

// Moves a settings area's values between the image's decoded values and a dialog's controls.
// A control belongs to the field whose key is its object name: a QComboBox holds a list's
// position, a QCheckBox a check, a QLineEdit a text or digits. Fields without a control under
// the root (hidden fields, those a dialog shows in a grid) keep the value last shown.
class FieldBinder {
public:
    FieldBinder(const FieldSet& set, QWidget* root, int languageIndex);

    // Builds the control of `field` under `parent`, named by its key: a list filled with its
    // entries, a check box with its caption, a text box keeping to the field's characters. A
    // field that is never editable (kept as decoded) is shown disabled.
    QWidget* BuildControl(const ImageField& field, QWidget* parent) const;
    // The caption a list or text box has beside it.
    QLabel* BuildLabel(const ImageField& field, QWidget* parent) const;
    // A frame with the shown fields of `group` at their rows: a field of column c takes grid
    // columns 2c (caption) and 2c + 1 (control); a check box spans both.
    QGroupBox* BuildGroup(int group, QWidget* parent) const;

    // Shows `values` (one per field of the set) in the controls.
    void Show(std::span<const FieldValue> values);
    // The values shown, as the controls now hold them. A text box whose text is still the one
    // shown gives the value shown (a stored text may hold characters the box refuses); one whose
    // text is no value of its field (too few ANI digits) keeps it too.
    std::vector<FieldValue> Values() const;

    QString Caption(const rqm47::Caption& caption) const;
    // The control of the field named `key`, or null.
    QWidget* Control(std::string_view key) const;

private:
    const FieldSet& set_;
    QWidget* root_;
    int languageIndex_;
    std::vector<FieldValue> values_;
    std::vector<QString> shownTexts_;  // what each text box showed after Show
};

// A field's key as an object name.
QString KeyName(std::string_view key);

}  // namespace rqm47::ui
