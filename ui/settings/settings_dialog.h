#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <vector>

#include "model/radio_model.h"
#include "settings/field_codec.h"
#include "ui/settings/field_binder.h"

class QHBoxLayout;

namespace rqm47::ui {

class FieldGridModel;

// The frame every settings dialog shares: it decodes its area from the image when it opens,
// shows the values through a FieldBinder (and, for grid fields, a FieldGridModel), and writes
// the image only from Store (its Close or OK); closing it any other way writes nothing.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    const FieldSet& Set() const { return set_; }
    RadioModel& Model() { return model_; }

protected:
    SettingsDialog(const FieldSet& set, RadioModel& model, QWidget* parent);

    FieldBinder& Binder() { return binder_; }
    int Language() const { return model_.languageIndex; }
    QString Caption(const rqm47::Caption& caption) const { return binder_.Caption(caption); }

    // Shows `values` (one per field of the set) in the controls and the grid.
    void ShowValues(std::span<const FieldValue> values);
    // The values the controls and the grid hold.
    std::vector<FieldValue> CurrentValues() const;
    // Writes the current values into the image, all or nothing; false when one is no value of
    // its field.
    bool Store();

    // Fields `first` to `first + count - 1` of the set are shown in `grid` instead of controls.
    void ShowInGrid(FieldGridModel* grid, int first) {
        grid_ = grid;
        gridFirst_ = first;
    }

    // A row of buttons at the right, each named `objectName` and running `clicked`.
    struct ButtonSpec {
        const char* objectName;
        QString caption;
        std::function<void()> clicked;
    };
    QHBoxLayout* ButtonRow(std::initializer_list<ButtonSpec> buttons);

private:
    const FieldSet& set_;
    RadioModel& model_;
    FieldBinder binder_;
    FieldGridModel* grid_ = nullptr;
    int gridFirst_ = 0;
};

// Button captions that the Optional Features and DTMF dialogs carry themselves.
inline constexpr rqm47::Caption kDefaultCaption{"&Default", "默认(&D)"};
inline constexpr rqm47::Caption kCloseCaption{"&Close", "退出(&C)"};

}  // namespace rqm47::ui
