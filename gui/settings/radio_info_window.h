#pragma once
// RadioInfoWindow: the radio-information window (MDI child, tag 11): model, band, serial number and
// write time of the image, read-only. Also the header record of the printed summary.

#include <QWidget>
#include <string_view>

class QGridLayout;
class QLineEdit;

namespace rk {

class RadioInfoWindow : public QWidget {
    Q_OBJECT

public:
    explicit RadioInfoWindow(QWidget* parent = nullptr);
    ~RadioInfoWindow() override;

    void LoadInfo();
    // Translates into the current language, then LoadInfo.
    void ShowInfo();
    // ShowInfo, then the header record into App().PrintData.HeaderRecords.
    void FillPrintHeader();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* AddBox(QGridLayout* grid, int row, std::string_view labelName, std::string_view caption,
                      std::string_view boxName);

    bool placed_ = false;
    QLineEdit* cxModel_ = nullptr;
    QLineEdit* cxFreq_ = nullptr;
    QLineEdit* cxSerial_ = nullptr;
    QLineEdit* cxRadioTime_ = nullptr;
};

}  // namespace rk
