/*
 * Declares the dialog that picks a radio model and band. The caller shows it, checks Accepted(),
 * and reads the chosen texts from ModelText and BandText or from the two boxes.
 */
#pragma once
// ModelDialog: the model dialog; the main window's ChangeModel applies its choice.

#include <QDialog>

class QComboBox;
class QLabel;

namespace rk {

class ModelDialog : public QDialog {
    Q_OBJECT

public:
    explicit ModelDialog(QWidget* parent = nullptr);
    ~ModelDialog() override;

    // Reset to false at every showing. Only the Ok button sets it.
    bool Accepted() const { return accepted_; }
    QString ModelText() const;
    QString BandText() const;
    QComboBox* ModelBox() const { return cbCopmut_; }
    QComboBox* BandBox() const { return cbPd_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadShownValues();
    void ListBandsOfChosenModel();

    QComboBox* cbCopmut_ = nullptr;
    QComboBox* cbPd_ = nullptr;
    bool accepted_ = false;
};

}  // namespace rk
