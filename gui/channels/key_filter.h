#pragma once
// Keeps the text a user types into a frequency or tone edit exactly as typed, and cleans only
// text that arrives without a key (pasted, dropped, composed by an input method): it loses its
// blanks and a trailing unit ("MHz", "Hz"); whatever else it holds stays. No typed character
// is dropped, since a dropped comma, letter or second point would turn a mistyped text into
// another number ("455,5" into 4555): the box's reading rule refuses what is no value when the
// entry is confirmed, and "Tone 88.5 Hz" pasted is refused, not turned into "n88.5".
//
// Install it on the widget that has the keyboard: the QLineEdit itself, or for an editable
// QComboBox the box (the box keeps the focus and hands keys to its inner line edit by calling
// that edit's event() directly, past any filter installed there).

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace rk {

// The keys the channel grid passes on outside its frequency cells.
inline const QString FrequencyKeys = QStringLiteral("0123456789.");
inline const QString FrequencyUnit = QStringLiteral("MHz");
inline const QString ToneUnit = QStringLiteral("Hz");

class KeyFilter : public QObject {
public:
    // Watches the keys `widget` receives and cleans the text inserted into its edit other than
    // by a key (the widget itself when it is a QLineEdit, the line edit of an editable
    // QComboBox); owned by `widget`.
    KeyFilter(QWidget* widget, QString unit);

    // Whether a typed character may pass.
    static bool Accepts(const QString& allowed, const QString& typed);
    // Pasted `text` without its blanks and without a trailing `unit` (in any case).
    static QString Cleaned(const QString& text, const QString& unit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextEdited(const QString& text);

    QString unit_;
    QString typed_;  // the text of the key being handled: it goes into the edit as it is
    QLineEdit* edit_ = nullptr;
    QString current_;   // the edit's text as last seen
    QString previous_;  // the text before that
    bool cleaning_ = false;
};

}  // namespace rk
