#pragma once

#include <QObject>

#include "model/key_rules.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace rqm47::ui {

// Applies a key rule to a key pressed in `line`. True when the key was dealt with: refused, or
// its character put in as the rule says (a capital for a small letter, say); false when the key
// types nothing (Backspace, arrows, Enter) or the rule takes it as it is, so it acts as usual.
bool FilterTypedKey(QLineEdit* line, KeyRule rule, QKeyEvent* event);

// Keeps a text box, or the text of an editable list, to a key rule (a dialog's DTMF box, the
// VFO's tone lists). Lives as long as the widget.
class KeyRuleFilter : public QObject {
    Q_OBJECT

public:
    // Installs the filter on `editor` (a QLineEdit or an editable QComboBox).
    static KeyRuleFilter* Install(QWidget* editor, KeyRule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyRuleFilter(QWidget* editor, QLineEdit* line, KeyRule rule);

    QLineEdit* line_;
    KeyRule rule_;
};

}  // namespace rqm47::ui
