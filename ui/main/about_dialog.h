#pragma once

#include <QDialog>
#include <cstdint>

namespace rqm47::ui {

// The About box: the product's name, version and what it is for, and an OK button.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(std::uint8_t languageIndex, QWidget* parent = nullptr);
};

}  // namespace rqm47::ui
