/*
 * Cell editor delegate for an item view. It installs itself on the view, creates a line edit or
 * list for each cell from the spec that specFor_ returns, and tracks the open editor in open_ with
 * its index, spec and original text. BeginEdit, key handling and scrolling end an edit through
 * Finish, which emits commitData and closeEditor with finishing_ set, so a nested Finish does
 * nothing. setModelData writes only changed text and reports exceptions from the model as
 * editFailed. Enter and Tab commit and then report the cell, so the owner can move on.
 */
#include "ui/widgets/cell_edit_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <exception>

#include "ui/widgets/key_rule_filter.h"

namespace rqm47::ui {
namespace {

// The text box of an editor: the editor itself, or the text of an editable list.
QLineEdit* LineOf(QWidget* editor) {
    // An editable list's text sits in its line edit; a list that is not editable has none, and
    // null is returned.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(editor);
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

CellEditDelegate::CellEditDelegate(QAbstractItemView* view, SpecFor specFor, OnScroll onScroll)
    : QStyledItemDelegate(view), view_(view), specFor_(std::move(specFor)) {
    view->setItemDelegate(this);
    // Scrolling moves the cells under an open editor, so a move of either scroll bar ends the
    // edit, committing or cancelling as onScroll says.
    const auto scrolled = [this, onScroll] {
        if (onScroll == OnScroll::kCommit) {
            CommitOpenEditor();
        } else {
            CancelOpenEditor();
        }
    };
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
}

bool CellEditDelegate::BeginEdit(const QModelIndex& index, std::optional<QString> typed) {
    // Any editor still open is committed first, so at most one edit is open at a time.
    CommitOpenEditor();
    if (!index.isValid() || specFor_(index).kind == CellEditor::kNone) {
        return false;
    }
    view_->edit(index);
    // view_->edit calls createEditor, which sets open_; open_ stays null when the spec gives no
    // editor or the view opened none.
    QWidget* editor = open_;
    if (editor == nullptr) {
        return false;
    }
    emit editorOpened(editor, index);
    if (QLineEdit* line = LineOf(editor)) {
        // A key that starts the edit replaces the text, with the caret at its end (typing "7"
        // gives text "7" and caret 1); otherwise the whole old text is selected.
        if (typed) {
            line->setText(*typed);
            line->setCursorPosition(static_cast<int>(typed->size()));
        } else {
            line->selectAll();
        }
    }
    return true;
}

void CellEditDelegate::CommitOpenEditor() { Finish(true); }

void CellEditDelegate::CancelOpenEditor() { Finish(false); }

void CellEditDelegate::Finish(bool commit) {
    QWidget* editor = open_;
    // finishing_ stops a second Finish from inside slots of commitData or closeEditor.
    if (editor == nullptr || finishing_) {
        return;
    }
    // finishing_ is reset when the function returns, even if a slot throws.
    QScopedValueRollback guard(finishing_, true);
    if (commit) {
        emit commitData(editor);
    }
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    const CellEditorSpec cellEditor = specFor_(index);
    QWidget* editor = nullptr;
    switch (cellEditor.kind) {
        case CellEditor::kNone:
            return nullptr;
        case CellEditor::kText:
            editor = new QLineEdit(parent);
            break;
        case CellEditor::kEditableList:
        case CellEditor::kList: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(cellEditor.kind == CellEditor::kEditableList);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(cellEditor.choices);
            if (combo->isEditable()) {
                // Keys sent to the text part itself pass the same rules.
                combo->lineEdit()->installEventFilter(const_cast<CellEditDelegate*>(this));
            }
            editor = combo;
            break;
        }
    }
    // Records the open editor, its cell, its spec and the text before editing: setModelData
    // compares with original_, and Esc restores it.
    open_ = editor;
    openIndex_ = index;
    openSpec_ = cellEditor;
    original_ = index.data(Qt::EditRole).toString();
    return editor;
}

void CellEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable()) {
            // No entry is selected, and the cell's text is shown as edit text even when no entry
            // matches it.
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        } else {
            // A text found in no entry gives index -1, an empty choice.
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    }
}

void CellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    const QString text = EditorText(editor);
    // An unchanged text writes nothing, so opening and leaving a cell never touches the model.
    if (text == original_) {
        return;
    }
    // Writing may show a message, which takes the focus from the editor: that is no new commit.
    QScopedValueRollback guard(finishing_, true);
    auto* self = const_cast<CellEditDelegate*>(this);
    try {
        model->setData(index, text, Qt::EditRole);
    } catch (const std::exception& error) {
        // A model that throws does not end the program: the message goes out through editFailed,
        // or an empty text when the exception is not a std::exception.
        emit self->editFailed(QString::fromUtf8(error.what()));
    } catch (...) {
        emit self->editFailed(QString());
    }
}

void CellEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

void CellEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Cleared only for the open editor, so destroying an older editor does not lose track of a
    // newer one.
    if (editor == open_) {
        open_ = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

QString CellEditDelegate::EditorText(const QWidget* editor) {
    if (const auto* combo = qobject_cast<const QComboBox*>(editor)) {
        return combo->currentText();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) {
        return line->text();
    }
    return {};
}

bool CellEditDelegate::eventFilter(QObject* watched, QEvent* event) {
    QWidget* editor = open_;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only events of the open editor or its children are handled; all others pass unchanged.
    if (editor == nullptr || widget == nullptr || (widget != editor && !editor->isAncestorOf(widget))) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsEnter(key)) {
                // The cell is taken before Finish and reported after it, so the owner can open the
                // next cell once this one is closed.
                const QModelIndex index = openIndex_;
                Finish(true);
                emit enterPressed(index);
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                const QModelIndex index = openIndex_;
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                Finish(true);
                emit tabPressed(index, forward);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // A text box gets its old text back and stays open; a list also closes.
                QLineEdit* line = LineOf(editor);
                // With escapeRestoresText, a plain text box gets its old text back and stays open;
                // a list closes without writing, and without the flag any editor closes without
                // writing.
                if (line != nullptr && openSpec_.escapeRestoresText) {
                    line->setText(original_);
                }
                if (line == nullptr || !openSpec_.escapeRestoresText ||
                    qobject_cast<QComboBox*>(editor) != nullptr) {
                    Finish(false);
                }
                return true;
            }
            const QString text = key->text();
            // A key counts as a character when its text starts with a printable character.
            const bool character = !text.isEmpty() && text.at(0).isPrint();
            // A list opens with F4 or Alt+Down and is walked with the arrows as everywhere.
            const bool listKey = qobject_cast<QComboBox*>(editor) != nullptr &&
                                 (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                                  key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
                                  key->key() == Qt::Key_F4);
            if (!openSpec_.caretKeys && !character && !listKey && key->key() != Qt::Key_Backspace &&
                !(key->modifiers() & Qt::ControlModifier)) {
                return true;  // no caret moves, no deleting forward
            }
            QLineEdit* line = LineOf(editor);
            // Remaining keys go through the spec's key rule; an editor without a text box lets
            // them through unfiltered.
            return line != nullptr && FilterTypedKey(line, openSpec_.keyRule, key);
        }
        case QEvent::FocusOut: {
            // While the view closes the editor (it forgets the editor first), the focus moving
            // away is no reason to write.
            if (finishing_ || view_->indexWidget(openIndex_) != editor ||
                static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
                return false;
            }
            // Leaving the editor writes it, as long as the focus left the editor as a whole.
            QWidget* next = QApplication::focusWidget();
            if (next != nullptr && (next == editor || editor->isAncestorOf(next))) {
                return false;
            }
            // Returns false so the editor still receives its own focus-out event after the commit.
            Finish(true);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace rqm47::ui
