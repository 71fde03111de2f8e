/*
 * Builds the About box in the chosen language: a window title made of the catalogue's About text
 * and the product name, three centred labels for the name, version and description, and an OK
 * button that accepts the dialog. Every widget is created with the dialog as parent, so the dialog
 * owns and deletes them.
 */
#include "ui/main/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/main/ui_text.h"

namespace rqm47::ui {

AboutDialog::AboutDialog(std::uint8_t languageIndex, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Catalogue(TextId::kAbout, languageIndex) + QLatin1Char(' ') + kProductName);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("<b>%1</b>").arg(kProductName), this);
    auto* version =
        new QLabel(QStringLiteral("%1 %2").arg(Catalogue(TextId::kVersion, languageIndex),
                                               QStringLiteral(RQM47_VERSION)),
                   this);
    auto* description = new QLabel(Catalogue(TextId::kProgramDescription, languageIndex), this);
    // Fixed object names let these widgets be looked up by name, for example with findChild.
    version->setObjectName(QStringLiteral("lblVersion"));
    description->setWordWrap(true);
    for (QLabel* label : {name, version, description}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(Catalogue(TextId::kOk, languageIndex), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace rqm47::ui
