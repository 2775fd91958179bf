#pragma once
// ChannelEditorWindow: the channel editor. Shows the current channel with one control per field and
// writes the whole channel through the image document after every change; the grid row and the
// tree follow the document.

#include <QWidget>

#include "core/channels/channel_editor_rules.h"
#include "gui/base/editor_views.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace rk {

class ToneComboBox;

class ChannelEditorWindow : public QWidget, public ChannelEditView, public PendingEditView {
    Q_OBJECT

public:
    explicit ChannelEditorWindow(QWidget* parent = nullptr);
    ~ChannelEditorWindow() override;

    // ChannelEditView: shows the current channel.
    void LoadChannel() override;
    // PendingEditView: a frequency or tone still being typed.
    bool CommitPendingEdit() override;
    // Writes every field of the current channel from the controls (not while loading).
    void StoreChannel();
    void ClearFields();
    // Enables or disables every field control but eRx and sexd.
    void EnableFields(bool on);

    bool Loading() const { return loading_; }
    // The controls' values as the store takes them.
    ChannelEditorValues Values() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadShownValues();
    void ShowChannel(int value);
    void eReceivePropertiesEditValueChanged();
    void eSendPropertiesEditValueChanged(bool byEnter);
    void ToneBoxChanged(ToneComboBox* box);
    void ToneBoxDblClick(ToneComboBox* box);
    void SetFrequencyText(QLineEdit* edit, const QString& text);
    void SetTxText(const QString& text);
    bool FrequencyChanged(QLineEdit* edit) const;

    QTabWidget* cxChInfo_ = nullptr;
    QSpinBox* sexd_ = nullptr;
    QLineEdit* eRx_ = nullptr;
    QLineEdit* eTX_ = nullptr;
    ToneComboBox* cbQT_ = nullptr;
    ToneComboBox* cbDQT_ = nullptr;
    QComboBox* cbkz_ = nullptr;
    QComboBox* cbfsgl_ = nullptr;
    QCheckBox* chsmtj_ = nullptr;
    QCheckBox* chfm_ = nullptr;
    QCheckBox* chCp_ = nullptr;
    QCheckBox* chSr_ = nullptr;
    QCheckBox* chWp_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QLabel* lEditStep_ = nullptr;

    bool loading_ = false;
    bool shown_ = false;
    bool closing_ = false;
    bool refused_ = false;    // the reading rules refused a typed value since CommitPendingEdit began
    bool ownEdit_ = false;    // this window's own edit or choice is going into the document
    bool writingTx_ = false;  // the window itself sets the TX box: its change handler stays out
};

}  // namespace rk
