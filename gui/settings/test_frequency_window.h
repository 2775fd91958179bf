#pragma once
// TestFrequencyWindow: the test-frequency dialog (modal, tag 18). A grid of 16 test channels with
// a receive and a transmit frequency each; every entry is held within the model's limits,
// checked against the band and shown with five decimals. Nothing is loaded or stored: the image
// has no room for test frequencies. After an accepted entry, closing shows the notice of the
// hidden Label1 once.

#include <QDialog>

class QTableWidget;

namespace rk {

class TestFrequencyWindow : public QDialog {
    Q_OBJECT

public:
    explicit TestFrequencyWindow(QWidget* parent = nullptr);
    ~TestFrequencyWindow() override;

    void SetupGrid();
    // The grid's set-text step: the rule for a typed text in a frequency cell (row 0..15,
    // column 1 = receive, 2 = transmit).
    void gvDataSetText(int row, int column, const QString& typed);

    bool Edited() const { return edited_; }
    QTableWidget* Grid() const { return gvData_; }

    // Closing by Ok, Cancel, Escape or the close box.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* gvData_ = nullptr;
    bool edited_ = false;
    bool inEntry_ = false;
};

}  // namespace rk
