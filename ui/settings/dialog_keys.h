#pragma once

#include <QLineEdit>
#include <QValidator>

#include "settings/image_field.h"

namespace rqm47::ui {

// Enter moves the focus on as Tab does in the lists, check boxes, spin boxes and text boxes under `root`
// (buttons keep Enter for clicking). Call once the controls exist.
void MoveOnWithEnter(QWidget* root);

// Keeps of typed or pasted text only the characters a text or digits field can hold ("a"-"d"
// made capitals for DTMF digits), cut to the field's length.
class FieldValidator : public QValidator {
    Q_OBJECT

public:
    FieldValidator(const ImageField& field, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    const ImageField& field_;
};

// A dialog's text box: getting the focus selects the whole text with the caret at the start;
// Esc puts back the text it held when it got the focus; Enter moves on as Tab; `left` tells
// that the focus went elsewhere (not to a popup).
class DialogLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DialogLineEdit(QWidget* parent);

    // The text the box held when it last got the focus.
    const QString& HeldText() const { return held_; }

signals:
    // The focus left the box.
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString held_;
};

// The text box of a text or digits field, named by the field's key: a DialogLineEdit that keeps
// only characters the field can hold (a paste keeps those of the pasted text, then as many as
// fit).
class FieldLineEdit : public DialogLineEdit {
    Q_OBJECT

public:
    FieldLineEdit(const ImageField& field, QWidget* parent);

    // Puts in `text` as a paste does: the characters the field takes, as many as fit.
    void InsertKept(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const ImageField& field_;
};

}  // namespace rqm47::ui
