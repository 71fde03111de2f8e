/*
 * Makes Enter move the focus on as Tab does and keeps field text boxes to the characters their
 * field takes. MoveOnWithEnter gives lists, check boxes and spin boxes one shared EnterAsTab
 * filter, while DialogLineEdit handles Enter, Esc and the focus itself. FieldValidator rewrites
 * every typed text through KeepFieldCharacters rather than refusing it. FieldLineEdit sends both
 * the paste key and the context menu's paste through InsertKept, so pasted text is filtered before
 * it reaches the validator.
 */
#include "ui/settings/dialog_keys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "settings/field_codec.h"

namespace rqm47::ui {
namespace {

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Enter as Tab on the control it is installed on.
class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(event))) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() == nullptr) {
            return false;
        }
        // The dialog's own focus chain, as Tab follows it, past the control's own parts (the
        // text box inside a spin box or an editable list).
        QWidget* next = widget->nextInFocusChain();
        // Stops once the chain comes back to the control itself, so the focus then stays where it
        // was; descendants are skipped so a spin box's inner text box is not the next stop.
        while (next != widget && (widget->isAncestorOf(next) ||
                                  !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() &&
                                    next->isVisibleTo(widget->window())))) {
            next = next->nextInFocusChain();
        }
        next->setFocus(Qt::TabFocusReason);
        // Consuming the key keeps Enter from also reaching the dialog's default button.
        return true;
    }
};

}  // namespace

void MoveOnWithEnter(QWidget* root) {
    // One filter, parented to root, serves every control and is deleted with it; controls created
    // after this call are not covered.
    auto* filter = new EnterAsTab(root);
    // findChildren searches the whole tree under root; text boxes are left out because
    // DialogLineEdit handles Enter itself.
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(control) != nullptr || qobject_cast<QCheckBox*>(control) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(control) != nullptr) {
            control->installEventFilter(filter);
        }
    }
}

FieldValidator::FieldValidator(const ImageField& field, QObject* parent)
    : QValidator(parent), field_(field) {}

QValidator::State FieldValidator::validate(QString& input, int& pos) const {
    // Never refuses input: the text is replaced by what the field keeps, so the result is always
    // Acceptable.
    const QString kept = QString::fromStdString(KeepFieldCharacters(field_, input.toStdString()));
    if (kept != input) {
        // The caret stays after the characters before it that were kept.
        pos = static_cast<int>(
            QString::fromStdString(KeepFieldCharacters(field_, input.left(pos).toStdString())).size());
        input = kept;
    }
    return Acceptable;
}

DialogLineEdit::DialogLineEdit(QWidget* parent) : QLineEdit(parent) {}

void DialogLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    held_ = text();
    // After the click that brought the focus has placed the caret.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            // A start at the end with a negative length selects everything and leaves the caret at
            // the start.
            setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
        }
    });
}

void DialogLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Opening a popup, such as the context menu, is not counted as leaving.
    if (event->reason() != Qt::PopupFocusReason) {
        emit left();
    }
}

void DialogLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        setText(held_);
        // Accepted so that Esc does not go on to the dialog.
        event->accept();
        return;
    }
    if (IsEnter(event)) {
        focusNextChild();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

FieldLineEdit::FieldLineEdit(const ImageField& field, QWidget* parent)
    : DialogLineEdit(parent), field_(field) {
    setObjectName(QString::fromUtf8(field.key.data(), static_cast<qsizetype>(field.key.size())));
    setMaxLength(field.length);
    setValidator(new FieldValidator(field, this));
}

void FieldLineEdit::InsertKept(const QString& text) {
    ImageField uncut = field_;
    // With the length lifted to the pasted text's own size, filtering does not cut that text to
    // the field's full length; the box's maximum length then keeps as many as fit.
    uncut.length = static_cast<int>(text.size());
    insert(QString::fromStdString(KeepFieldCharacters(uncut, text.toStdString())));
}

void FieldLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == u"edit-paste") {
            // Cuts the standard paste off so that the menu's paste is filtered too.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { InsertKept(QGuiApplication::clipboard()->text()); });
        }
    }
    // popup does not wait for the menu, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void FieldLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) {
            InsertKept(QGuiApplication::clipboard()->text());
        }
        // Accepted even when read-only, so the plain QLineEdit paste never runs.
        event->accept();
        return;
    }
    DialogLineEdit::keyPressEvent(event);
}

}  // namespace rqm47::ui
