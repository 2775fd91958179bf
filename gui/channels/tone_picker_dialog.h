#pragma once
// TonePickerDialog: the tone picker. Three grids (CTCSS, normal DCS, inverted DCS), one shown at a
// time; a double click on a tone in a tone column closes the dialog with that tone.
//
//   TonePickerDialog dlg(parent);
//   ExecModal(dlg);
//   if (!dlg.PickedTone().isEmpty()) ...   // "67.0", "D023N", "D023I"; "" = nothing picked

#include <QDialog>
#include <QString>

class QGroupBox;
class QListWidget;
class QRadioButton;

namespace rk {

class TwoTextTable;

class TonePickerDialog : public QDialog {
    Q_OBJECT

public:
    explicit TonePickerDialog(QWidget* parent = nullptr);
    ~TonePickerDialog() override;

    const QString& PickedTone() const { return pickedTone_; }

    void FillCodeGrids();
    // The list switch: shows the grid of the checked radio button and captions the code list
    // with entry `list` of lbSel (0 CTCSS, 1 DCS-N, 2 DCS-I).
    void ShowCodeList(int list);
    // A double click on cell (col, row) of one of the three grids.
    void GridDblClick(TwoTextTable* grid, int col, int row);

    TwoTextTable* gvCtcss() const { return gvCtcss_; }
    TwoTextTable* gvDcsN() const { return gvDcsN_; }
    TwoTextTable* gvDcsI() const { return gvDcsI_; }
    // The grid shown now.
    TwoTextTable* ShownGrid() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadShownValues();

    QString pickedTone_;
    QRadioButton* rCTCSS_ = nullptr;
    QRadioButton* rDCSN_ = nullptr;
    QRadioButton* rDCSI_ = nullptr;
    QListWidget* lbSel_ = nullptr;
    QListWidget* lbValue_ = nullptr;
    QGroupBox* gbList_ = nullptr;
    TwoTextTable* gvCtcss_ = nullptr;
    TwoTextTable* gvDcsN_ = nullptr;
    TwoTextTable* gvDcsI_ = nullptr;
};

}  // namespace rk
