#pragma once
// The tone choice box of the channel grid and the channel editor: items ToneChoices, free
// typing of the keys a tone needs, only the first entry ("None") translated.
//
// It reports what the user did; the window decides what that means:
//   committed()     a list choice, or Enter or leaving the box after the text was changed
//   enterPressed()  Enter (after committed(), if there was a change)
//   doubleClicked() a double click on the box (opens the tone picker)
// Texts the program sets with SetToneText() count as unchanged, so Enter on a tone left as it
// was stores nothing.
//
// The box keeps the keyboard focus while the user types: keys arrive at the box, which hands
// them to its inner line edit directly. The key rule and Enter are therefore handled here, on
// the box, not on the line edit.

#include <QComboBox>

namespace rk {

class ToneComboBox : public QComboBox {
    Q_OBJECT

public:
    ToneComboBox(const QString& name, QWidget* parent);

    // Shows a text without it counting as a change by the user.
    void SetToneText(const QString& text);
    // The box's text, trimmed.
    QString ToneText() const;
    // The no-tone text: item 0.
    QString NoToneText() const { return itemText(0); }
    // Whether the text differs from the last commit or program write (typed, not confirmed).
    bool Pending() const { return currentText() != shown_; }
    // Commits a text the user typed but has not confirmed yet; false when there was none.
    bool CommitPending();

signals:
    void committed();
    void enterPressed();
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Commit();

    QString shown_;  // the text at the last commit or program write
};

}  // namespace rk
