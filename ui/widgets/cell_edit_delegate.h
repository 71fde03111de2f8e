#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

#include "model/key_rules.h"

class QAbstractItemView;

namespace rqm47::ui {

// How one cell is edited in place.
struct CellEditorSpec {
    CellEditor kind = CellEditor::kNone;
    KeyRule keyRule = nullptr;  // typed characters of a text or an editable list
    QStringList choices;        // the entries of a list
    // Arrows, Home, End and Delete move the caret and delete (the tone lists take none).
    bool caretKeys = true;
    // Esc puts the text the edit began with back before it ends the edit (the tone lists);
    // either way Esc writes nothing.
    bool escapeRestoresText = false;
};

// The one in-place editor of the program's grids. A text box or a list is laid over the cell,
// filled with the model's edit text and written back through the model's setData when the user
// presses Enter, or when the focus or a scroll leaves it; Esc ends the edit with nothing written.
// A text that did not change is not written. Typed characters pass the cell's key rule.
//
// The grid decides the rest: which cells open (`specFor`), what opens an edit (BeginEdit from a
// click or a typed key), and where Enter moves (enterPressed). The model is any
// QAbstractItemModel whose editable cells answer Qt::EditRole and take setData.
class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using SpecFor = std::function<CellEditorSpec(const QModelIndex&)>;
    enum class OnScroll { kCommit, kCancel };

    // Becomes `view`'s item delegate. A scroll of the view commits or cancels an open edit.
    CellEditDelegate(QAbstractItemView* view, SpecFor specFor, OnScroll onScroll = OnScroll::kCommit);

    // Opens the editor on `index` after committing an open one; `typed` replaces its text with
    // the caret after it. False when the cell takes no editor.
    bool BeginEdit(const QModelIndex& index, std::optional<QString> typed = std::nullopt);
    // Writes and closes an open editor.
    void CommitOpenEditor();
    // Closes an open editor without writing.
    void CancelOpenEditor();
    QWidget* OpenEditor() const { return open_; }
    QModelIndex EditedIndex() const { return open_ ? QModelIndex(openIndex_) : QModelIndex(); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

signals:
    // A new editor is shown (the grid may add its own keys or menus to it).
    void editorOpened(QWidget* editor, const QModelIndex& index);
    // Enter wrote and closed the edit of `index`; the grid moves on.
    void enterPressed(const QModelIndex& index);
    // Tab (forward) or Shift+Tab wrote and closed the edit of `index`; the grid moves on.
    void tabPressed(const QModelIndex& index, bool forward);
    // Writing the edit failed with an exception; the edit is closed.
    void editFailed(const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes the open editor, writing it first when `commit`.
    void Finish(bool commit);
    static QString EditorText(const QWidget* editor);

    QAbstractItemView* view_;
    SpecFor specFor_;
    mutable QPointer<QWidget> open_;
    mutable QPersistentModelIndex openIndex_;
    mutable CellEditorSpec openSpec_;
    mutable QString original_;  // the cell's text when the edit began
    mutable bool finishing_ = false;
};

}  // namespace rqm47::ui
