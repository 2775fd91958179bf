#pragma once
// FunctionSettingsWindow: the function-setting window (MDI child, tag 37). Every change of a shown control
// is written into the image at once; the byte rules are in core/settings/function_setting_rules.h.
//
// A list whose stored code has no entry (TX time-out 11..30, which a load admits, or the 255 of
// the hidden boxes) shows an extra entry "(n)" standing for that code, so the code is kept
// until the user picks another entry.

#include <QWidget>

#include "core/state/program_data.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QSpinBox;

namespace rk {

struct FunctionSetting;

class FunctionSettingsWindow : public QWidget {
    Q_OBJECT

public:
    explicit FunctionSettingsWindow(QWidget* parent = nullptr);
    ~FunctionSettingsWindow() override;

    // Translates into the current language and loads the controls from the image, under Loading.
    void ShowSettings();
    void LoadSettings();
    // Writes every control back into the image through the image document, as one step named
    // for the window and the setting changed; enables Panel1 with VOX.
    // `changed`: the control the user changed, which names the step of the edit history.
    void StoreSettings(const QWidget* changed = nullptr);

    bool Loading() const { return loading_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildCheckFrame();
    QWidget* BuildVoxGroup();
    void AddListRow(QGridLayout* grid, int row, int column, const FunctionSetting& s);
    void SettingChanged(const QWidget* control);
    void StoreControls(ProgramData& all) const;
    // The caption that names a control's setting: its label's, or a check box's own.
    QString SettingCaption(const QWidget* control) const;
    void LoadList(QComboBox* box, const FunctionSetting& s, int code);
    int ListCode(const QComboBox* box) const;

    bool loading_ = false;
    bool placed_ = false;
    QWidget* Panel1_ = nullptr;
    QCheckBox* chVoxFun_ = nullptr;
    QSpinBox* seVoxLevel_ = nullptr;
};

}  // namespace rk
