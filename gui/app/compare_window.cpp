/*
 * Builds and runs the Compare With dialog. It holds a hint, the compared file's absolute path with
 * native separators, and a list with one line per difference. When nothing differs, the list holds
 * a single line copied from a hidden label. The window is translated before the list is filled, so
 * the lines can use the place names of the current language.
 */
#include "gui/app/compare_window.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/print/report_rows.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"

namespace rk {

void ShowDifferences(QWidget* parent, const QString& filePath,
                     const std::vector<ImageDifference>& differences)
{
    // The dialog lives on the stack; the labels, button and layouts are parented to it and are
    // destroyed with it when the function returns.
    QDialog dialog(parent);
    MarkForm(&dialog, "fCompare");
    dialog.setWindowTitle(QStringLiteral("Compare With"));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* hint = new QLabel(QStringLiteral("Each line: in the program -> in the file"), &dialog);
    hint->setObjectName(QStringLiteral("lbHint"));
    auto* file = new QLabel(QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath()), &dialog);
    file->setObjectName(QStringLiteral("lbFile"));
    MarkNeverTranslate(file);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lbDifferences"));
    MarkNeverTranslate(list);
    // Carrier of the translated "No differences.".
    auto* none = new QLabel(QStringLiteral("No differences."), &dialog);
    none->setObjectName(QStringLiteral("lNoDifferences"));
    // Never shown: its text, translated along with the rest of the dialog, is copied into the list
    // when there are no differences.
    none->hide();
    auto* close = new QPushButton(QStringLiteral("&Close"), &dialog);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    // Closing only accepts the dialog; nothing reads the result of ExecModal.
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(hint);
    layout->addWidget(file);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    dialog.resize(640, 420);

    // Fields, settings and places named as the windows of the current language name them; the
    // built-in window keeps the built-in names.
    const bool translated = TranslateWindow(&dialog, true);
    const IniFile languageFile = CurrentLanguageFile(AllData());
    const PlaceWords words = translated ? PlaceWordsOf(Messages(), &languageFile) : PlaceWords{};
    for (const ImageDifference& d : differences)
        list->addItem(ToQ(DifferenceLine(d, words)));
    if (differences.empty())
        list->addItem(none->text());
    ExecModal(dialog);
}

}  // namespace rk
