#pragma once
// Lets only some typed characters reach an edit: digits and the decimal point for frequencies,
// those and the letters of a DCS code for tones. Keys that type nothing (arrows, Delete, Tab),
// Backspace, Enter and shortcuts with Ctrl pass untouched; every other character is dropped.

#include <QObject>
#include <QString>

class QWidget;

namespace rk {

inline const QString FrequencyKeys = QStringLiteral("0123456789.");
inline const QString ToneKeys = QStringLiteral("0123456789.DINdin");

class KeyFilter : public QObject {
public:
    // Installs itself on `widget` (and is owned by it).
    KeyFilter(QWidget* widget, QString allowed);

    // Whether a typed character may pass.
    static bool Accepts(const QString& allowed, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString allowed_;
};

}  // namespace rk
