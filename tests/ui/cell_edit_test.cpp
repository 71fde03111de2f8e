/*
 * Tests the grid's cell editor delegate on a Qt table whose column 0 holds codes filtered by a key
 * rule and whose column 1 holds Off/On list choices. Each test builds a fresh Grid fixture and
 * opens an editor with BeginEdit, optionally seeded with a first typed character. It then ends the
 * edit by a key, a focus move, a scroll, a second BeginEdit or CommitOpenEditor, and checks the
 * model text, the model's write count and the delegate's signals. The last test puts the same key
 * rules on a plain dialog line edit through KeyRuleFilter.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <stdexcept>

#include "model/key_rules.h"
#include "ui/widgets/cell_edit_delegate.h"
#include "ui/widgets/key_rule_filter.h"

using rqm47::CellEditor;
using rqm47::ui::CellEditDelegate;
using rqm47::ui::CellEditorSpec;

namespace {

// A grid of DTMF-like codes (column 0) and list choices (column 1), as a settings grid has.
class CodeModel : public QStandardItemModel {
public:
    // Forty rows overflow the 200-pixel view, so the scroll test has room to move the vertical
    // scroll bar to 5.
    CodeModel() : QStandardItemModel(40, 2) {
        for (int r = 0; r < rowCount(); ++r) {
            setItem(r, 0, new QStandardItem(QStringLiteral("123")));
            setItem(r, 1, new QStandardItem(QStringLiteral("Off")));
        }
    }
    // The throw comes before the count, so writes counts only stores that went through. The tests
    // use writes == 0 to prove that Escape and an unchanged Enter store nothing, and the "666"
    // case to show a failed write.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (value.toString() == u"666") {
            throw std::runtime_error("cannot store 666");
        }
        ++writes;
        return QStandardItemModel::setData(index, value, role);
    }
    int writes = 0;
};

// The delegate calls this for each cell it opens. Column 0 gets a text editor filtered by
// DtmfCodeKey, and every other column gets an Off/On list.
CellEditorSpec CodeSpec(const QModelIndex& index) {
    CellEditorSpec cellEditor;
    if (index.column() == 0) {
        cellEditor.kind = CellEditor::kText;
        cellEditor.keyRule = rqm47::DtmfCodeKey;
    } else {
        cellEditor.kind = CellEditor::kList;
        cellEditor.choices = {QStringLiteral("Off"), QStringLiteral("On")};
    }
    return cellEditor;
}

}  // namespace

class CellEditTest : public QObject {
    Q_OBJECT

private:
    // Members are built in declaration order, so model and view exist before the delegate is made
    // from the view's address.
    struct Grid {
        Grid(CellEditDelegate::OnScroll onScroll = CellEditDelegate::OnScroll::kCommit)
            : delegate(new CellEditDelegate(&view, CodeSpec, onScroll)) {
            view.setModel(&model);
            view.resize(300, 200);
            view.show();
            // Waits until the view is shown on screen, so the focus checks and key clicks in the
            // tests reach real widgets.
            [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(&view);
        }
        // qobject_cast gives null when no editor is open or the open one is a list.
        QLineEdit* Line() const { return qobject_cast<QLineEdit*>(delegate->OpenEditor()); }
        QString Cell(int row, int column) const { return model.index(row, column).data().toString(); }

        CodeModel model;
        QTableView view;
        CellEditDelegate* delegate;
    };

private slots:
    void typedKeyStartsTheEditAndEnterWritesThroughTheKeyRule() {
        Grid grid;
        QSignalSpy entered(grid.delegate, &CellEditDelegate::enterPressed);
        // The seed "1" counts as the first typed key. Then, for "b#e*90", b becomes B, # and *
        // pass, e is refused and 9 passes. The text now has five characters, so 0 is refused,
        // which leaves "1B#*9".
        QVERIFY(grid.delegate->BeginEdit(grid.model.index(2, 0), QStringLiteral("1")));
        QLineEdit* line = grid.Line();
        QVERIFY(line != nullptr && line->hasFocus());
        QTest::keyClicks(line, QStringLiteral("b#e*90"));  // b made B, e refused, 5 at most
        QCOMPARE(line->text(), QStringLiteral("1B#*9"));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(grid.Cell(2, 0), QStringLiteral("1B#*9"));
        QCOMPARE(entered.count(), 1);
        QCOMPARE(entered.at(0).at(0).toModelIndex(), grid.model.index(2, 0));
        // Enter closes the editor and hands the focus back to the view, then emits enterPressed
        // with the edited index.
        QVERIFY(grid.delegate->OpenEditor() == nullptr);
        QVERIFY(grid.view.hasFocus());
    }

    void escapeWritesNothingAndLeavingWritesAChange() {
        Grid grid;
        QVERIFY(grid.delegate->BeginEdit(grid.model.index(0, 0)));
        QCOMPARE(grid.Line()->selectedText(), QStringLiteral("123"));  // typing replaces it
        QTest::keyClicks(grid.Line(), QStringLiteral("9"));
        QTest::keyClick(grid.Line(), Qt::Key_Escape);
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("123"));
        QCOMPARE(grid.model.writes, 0);

        QVERIFY(grid.delegate->BeginEdit(grid.model.index(0, 0)));
        // Enter on text equal to the cell's text closes the editor without calling setData.
        QTest::keyClick(grid.Line(), Qt::Key_Return);  // unchanged: nothing written
        QCOMPARE(grid.model.writes, 0);

        QVERIFY(grid.delegate->BeginEdit(grid.model.index(1, 0), QStringLiteral("4")));
        // Losing the focus commits the seeded "4", which is one write.
        grid.view.setFocus();  // the focus leaves the editor
        QCOMPARE(grid.Cell(1, 0), QStringLiteral("4"));
        QCOMPARE(grid.model.writes, 1);

        // Opening another cell commits the open one first.
        QVERIFY(grid.delegate->BeginEdit(grid.model.index(3, 0), QStringLiteral("5")));
        // Opening a second cell first commits the open edit, so "5" reaches row 3 before the list
        // opens on column 1.
        QVERIFY(grid.delegate->BeginEdit(grid.model.index(3, 1)));
        QCOMPARE(grid.Cell(3, 0), QStringLiteral("5"));
        auto* list = qobject_cast<QComboBox*>(grid.delegate->OpenEditor());
        QVERIFY(list != nullptr);
        QCOMPARE(list->currentText(), QStringLiteral("Off"));
        list->setCurrentIndex(1);
        // Commits the list's current choice without a key press.
        grid.delegate->CommitOpenEditor();
        QCOMPARE(grid.Cell(3, 1), QStringLiteral("On"));
    }

    // The OnScroll mode is fixed when the delegate is built. In both modes a scroll closes the
    // editor: kCommit stores the typed "7", and kCancel keeps "123".
    void aScrollCommitsOrCancelsAsTheGridChose() {
        Grid committing;
        QVERIFY(committing.delegate->BeginEdit(committing.model.index(0, 0), QStringLiteral("7")));
        committing.view.verticalScrollBar()->setValue(5);
        QVERIFY(committing.delegate->OpenEditor() == nullptr);
        QCOMPARE(committing.Cell(0, 0), QStringLiteral("7"));

        Grid cancelling(CellEditDelegate::OnScroll::kCancel);
        QVERIFY(cancelling.delegate->BeginEdit(cancelling.model.index(0, 0), QStringLiteral("7")));
        cancelling.view.verticalScrollBar()->setValue(5);
        QVERIFY(cancelling.delegate->OpenEditor() == nullptr);
        QCOMPARE(cancelling.Cell(0, 0), QStringLiteral("123"));
    }

    // The exception from setData is caught and reported through editFailed with its message. The
    // editor still closes and the cell keeps its old text.
    void aFailedWriteIsReportedNotThrown() {
        Grid grid;
        QSignalSpy failed(grid.delegate, &CellEditDelegate::editFailed);
        QVERIFY(grid.delegate->BeginEdit(grid.model.index(0, 0), QStringLiteral("666")));
        QTest::keyClick(grid.Line(), Qt::Key_Return);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("cannot store 666"));
        QVERIFY(grid.delegate->OpenEditor() == nullptr);
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("123"));
    }

    // For "a g1", a becomes A, the space and g are refused and 1 passes, giving "A1". Backspace is
    // not blocked by the rule.
    void keyRuleFilterKeepsADialogsTextBoxToItsRule() {
        QLineEdit hex;
        rqm47::ui::KeyRuleFilter::Install(&hex, rqm47::HexByteKey);
        QTest::keyClicks(&hex, QStringLiteral("a g1"));
        QCOMPARE(hex.text(), QStringLiteral("A1"));
        QTest::keyClick(&hex, Qt::Key_Backspace);
        QCOMPARE(hex.text(), QStringLiteral("A"));
    }
};

QTEST_MAIN(CellEditTest)
#include "cell_edit_test.moc"
