#pragma once
// Lets only some typed keys reach an edit: digits and the decimal point for frequencies, those
// and the letters of a DCS code (either case) for tones. Keys that type nothing (arrows,
// Delete, Tab), Backspace, Enter and shortcuts with Ctrl pass untouched; every other typed
// character is dropped.
// Text that arrives without a key (pasted, dropped, composed by an input method) only loses its
// blanks and a trailing unit ("MHz", "Hz"); whatever else it holds stays, so that the box's
// reading rule refuses it when it is no value: "Tone 88.5 Hz" is refused, not turned into
// "n88.5".
//
// Install it on the widget that has the keyboard: the QLineEdit itself, or for an editable
// QComboBox the box (the box keeps the focus and hands keys to its inner line edit by calling
// that edit's event() directly, past any filter installed there).

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace rk {

inline const QString FrequencyKeys = QStringLiteral("0123456789.");
inline const QString ToneKeys = QStringLiteral("0123456789.DINdin");
inline const QString FrequencyUnit = QStringLiteral("MHz");
inline const QString ToneUnit = QStringLiteral("Hz");

class KeyFilter : public QObject {
public:
    // Filters the keys `widget` receives and cleans the text inserted into its edit (the widget
    // itself when it is a QLineEdit, the line edit of an editable QComboBox); owned by `widget`.
    KeyFilter(QWidget* widget, QString allowed, QString unit);

    // Whether a typed character may pass.
    static bool Accepts(const QString& allowed, const QString& typed);
    // Pasted `text` without its blanks and without a trailing `unit` (in any case).
    static QString Cleaned(const QString& text, const QString& unit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextEdited(const QString& text);

    QString allowed_;
    QString unit_;
    QLineEdit* edit_ = nullptr;
    QString current_;   // the edit's text as last seen
    QString previous_;  // the text before that
    bool cleaning_ = false;
};

}  // namespace rk
