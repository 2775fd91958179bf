#pragma once
// LanguageDialog: the language dialog. Shows the display names of the languages listed in
// SysInfo.Ini; Ok with another entry sets LanguageName and LanguageIndex and reports Changed().

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace rk {

// Reads Language (the file base names) and the key named after the current LanguageName (the
// display names) from SysInfo.Ini.
void FillLanguageLists(std::vector<std::string>& displayNames, std::vector<std::string>& names);

class LanguageDialog : public QDialog {
    Q_OBJECT

public:
    explicit LanguageDialog(QWidget* parent = nullptr);
    ~LanguageDialog() override;

    bool Changed() const { return changed_; }
    QComboBox* LanguageBox() const { return cbLanguage_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadShownValues();
    void ApplyChosenLanguage();

    QComboBox* cbLanguage_ = nullptr;
    QListWidget* language_ = nullptr;
    bool changed_ = false;
};

}  // namespace rk
