#pragma once

#include <QFrame>
#include <QHash>
#include <QString>
#include <array>
#include <functional>

#include "model/channel_codec.h"
#include "model/radio_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace rqm47::ui {

class ChannelTableModel;

// The alternate channel panel: a form view of one channel laid over the grid. Every field
// writes through the grid's own model (the same commit rules as an edit in the grid, so the
// grid row keeps in step), and the fields are filled afresh from the channel's row and record
// whenever the channel, the rows or the image change. The signalling code and the option-signal
// type, which the grid has no column for, are stored here directly.
class PicGui : public QFrame {
    Q_OBJECT

public:
    // Lies over `covered` (a sibling, the grid) whenever shown, following its geometry.
    PicGui(RadioModel& model, ChannelTableModel* channels, QWidget* covered, QWidget* parent);

    // The panel's channel (1-128). SetChannel shows another one without announcing it.
    int Channel() const;
    void SetChannel(int channel);
    // Fills every field from the channel.
    void Refill();
    // Captions and list entries in the model's language, and the option-signal types of its
    // model variant.
    void ApplyLanguage();

    QSpinBox* ChannelBox() const { return udChannel_; }
    QLineEdit* RxFrequency() const { return txtRx_; }
    QLineEdit* TxFrequency() const { return txtTx_; }
    QLineEdit* ChannelName() const { return txtName_; }
    QLineEdit* SignallingCode() const { return txtSignal_; }
    QComboBox* Decode() const { return cboDecode_; }
    QComboBox* Encode() const { return cboEncode_; }
    QComboBox* SignalType() const { return cboSignal_; }
    QComboBox* List(GridColumn column) const;

signals:
    // The user chose another channel in the channel box.
    void channelSelected(int channel);
    // A field of `channel` was stored (one step to take back).
    void channelEdited(int channel);
    void clearRequested();
    void closeRequested();
    // Storing a field failed unexpectedly.
    void editFailed(const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateFields();
    // Stores a text field or a tone's text when it differs from the text the field had when
    // it got the focus.
    void CommitText(QWidget* field);
    // Stores `text` in the channel's cell of `column` through the grid's model.
    void StoreCell(GridColumn column, const QString& text);
    void StoreSignalType(int index);
    void Guarded(const std::function<void()>& body);
    void ShowSignalFields();
    QString CellText(GridColumn column) const;

    RadioModel& model_;
    ChannelTableModel* channels_;
    QWidget* covered_;
    bool filling_ = false;
    QHash<QWidget*, QString> original_;  // a text field's text when it got the focus

    QSpinBox* udChannel_ = nullptr;
    QLineEdit* txtRx_ = nullptr;
    QLineEdit* txtTx_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QComboBox* cboDecode_ = nullptr;
    QComboBox* cboEncode_ = nullptr;
    QComboBox* cboScan_ = nullptr;
    QComboBox* cboPower_ = nullptr;
    QComboBox* cboBandwidth_ = nullptr;
    QComboBox* cboPttId_ = nullptr;
    QGroupBox* fraSignal_ = nullptr;
    QComboBox* cboSignal_ = nullptr;
    QLabel* lblSignalType_ = nullptr;
    QLabel* lblSignalCode_ = nullptr;
    QLineEdit* txtSignal_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    std::array<QLabel*, kGridColumnCount> captions_{};
    QLabel* lblChannel_ = nullptr;
};

}  // namespace rqm47::ui
