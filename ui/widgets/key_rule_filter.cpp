/*
 * Holds typed characters in a text box, or an editable combo's line edit, to a key rule: Install
 * finds the line edit, the filter is parented to the editor and watches it, and each key press
 * goes through FilterTypedKey to be refused, swapped or let through.
 */
#include "ui/widgets/key_rule_filter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace rqm47::ui {

bool FilterTypedKey(QLineEdit* line, KeyRule rule, QKeyEvent* event) {
    const QString text = event->text();
    // Keys that type no character (Backspace, Enter, arrows, Ctrl+C...) act as usual.
    if (rule == nullptr || text.isEmpty() || !text.at(0).isPrint()) {
        return false;
    }
    const QByteArray current = line->text().toUtf8();
    const EditorText editor{std::string_view(current.constData(), static_cast<std::size_t>(current.size())),
                            line->hasSelectedText()};
    // Only the first code point of the key's text is judged.
    const char32_t typed = text.toUcs4().value(0);
    const std::optional<char32_t> put = rule(editor, typed);
    if (!put) {
        return true;
    }
    // The rule kept the character, so Qt types it as usual.
    if (*put == typed) {
        return false;
    }
    // insert replaces any selection, as a typed key would.
    line->insert(QString::fromUcs4(&*put, 1));
    return true;
}

KeyRuleFilter* KeyRuleFilter::Install(QWidget* editor, KeyRule rule) {
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    // A combo without a line edit yields null, so nothing is installed.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        line = combo->lineEdit();
    }
    if (line == nullptr) {
        return nullptr;
    }
    return new KeyRuleFilter(editor, line, rule);
}

KeyRuleFilter::KeyRuleFilter(QWidget* editor, QLineEdit* line, KeyRule rule)
    : QObject(editor), line_(line), rule_(rule) {
    editor->installEventFilter(this);
    // Keys may reach either widget, so both are watched.
    if (line != editor) {
        line->installEventFilter(this);
    }
}

bool KeyRuleFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return FilterTypedKey(line_, rule_, static_cast<QKeyEvent*>(event));
    }
    return false;
}

}  // namespace rqm47::ui
