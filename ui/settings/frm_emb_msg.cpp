/*
 * Shows the embedded message in one control built from the set's first field, wide enough for the
 * whole message. OK closes at once when the message would leave the image unchanged. Otherwise OK
 * asks first, and only a Yes stores the message, records that in stored_ and closes.
 */
#include "ui/settings/frm_emb_msg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/embedded_message.h"
#include "ui/main/prompt.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {

FrmEmbMsg::FrmEmbMsg(RadioModel& model, Prompt& prompt, QWidget* parent)
    : SettingsDialog(kEmbeddedMessage, model, parent), prompt_(prompt) {
    setObjectName(QStringLiteral("frmEmbMsg"));
    QWidget* box = Binder().BuildControl(embedded_message::kFields[0], this);
    // Measures kLength + 2 copies of 'W' in the box's own font, so a message of full length fits
    // with room to spare.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(embedded_message::kLength + 2, u'W')));

    QHBoxLayout* buttons = ButtonRow({{"CmdOk", Catalogue(TextId::kOk, Language()), [this] { Ok(); }},
                                      {"CmdCancel", Catalogue(TextId::kCancel, Language()), [this] { reject(); }}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);

    ShowValues(DecodeFields(model.radioImage, kEmbeddedMessage));
}

void FrmEmbMsg::Ok() {
    // The message is the first value, the field the box was built from.
    const std::string text = CurrentValues().front().text;
    if (!EmbeddedMessageChangesImage(Model().radioImage, text)) {
        accept();
        return;
    }
    const PromptAnswer answer =
        prompt_.Ask({kProductName, Catalogue(TextId::kEmbeddedMessageReplacesUhfLimits, Language()),
                     PromptIcon::kExclamation, PromptButtons::kYesNo, PromptAnswer::kNo});
    // No, or closing the prompt, keeps the dialog open with the typed text.
    if (answer != PromptAnswer::kYes) {
        return;  // back to the message, nothing written
    }
    stored_ = StoreEmbeddedMessage(Model(), text);
    accept();
}

}  // namespace rqm47::ui
