#include "gui/print/report_preview.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "print_qt/report_painter.h"

namespace rk {

namespace {

// Where the export dialog starts: beside the data file, named after it.
QString SuggestedPdfPath(const QString& dataFile)
{
    const QString title = ToQ(AllData().ProductTitle);
    if (dataFile.isEmpty())
        return QDir::home().filePath(title + QStringLiteral(".pdf"));
    const QFileInfo info(dataFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

// The preview's own zoom box, so its entry and the fit buttons agree with the zoom.
void ZoomToActualSize(QPrintPreviewDialog& dialog)
{
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        const int index = box->findText(QStringLiteral("100%"));
        if (index >= 0) {
            // Through no entry first: choosing the entry that is chosen already changes nothing,
            // also when the user has zoomed since.
            box->setCurrentIndex(-1);
            box->setCurrentIndex(index);
            return;
        }
    }
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    }
}

}  // namespace

ReportPreviewDialog::ReportPreviewDialog(QWidget* parent)
    : ReportPreviewDialog(std::make_unique<QPrinter>(QPrinter::HighResolution), parent)
{}

ReportPreviewDialog::ReportPreviewDialog(std::unique_ptr<QPrinter> printer, QWidget* parent)
    : QPrintPreviewDialog(printer.get(), parent), printer_(std::move(printer))
{
    MarkForm(this, "fReportPreview");
    preview_ = findChild<QPrintPreviewWidget*>();
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PaintReport(*target, pages_); });

    exportAction_ = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                QStringLiteral("Export to PDF"), this);
    // The name the language file addresses it by.
    exportAction_->setObjectName(QStringLiteral("exportPdfAction"));
    connect(exportAction_, &QAction::triggered, this, &ReportPreviewDialog::ExportPdf);
    if (auto* toolbar = findChild<QToolBar*>()) {
        toolbar->addSeparator();
        toolbar->addAction(exportAction_);
    }
    // Qt's page number box and the zoom box's text field come without names; these let the
    // language file name them for screen readers.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const bool zoom = qobject_cast<QComboBox*>(edit->parent()) != nullptr;
        edit->setObjectName(zoom ? QStringLiteral("edZoom") : QStringLiteral("edPageNumber"));
        edit->setAccessibleName(zoom ? QStringLiteral("Zoom") : QStringLiteral("Page number"));
    }
    lExportError_ = new QLabel(QStringLiteral("The PDF file could not be written:"), this);
    lExportError_->setObjectName(QStringLiteral("lExportError"));
    lExportError_->hide();

    caption_ = windowTitle();
    exportText_ = exportAction_->text();
    exportErrorText_ = lExportError_->text();

    // Wide enough for a Letter page at 100 %, as tall as the screen allows.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(qMin(avail.width(), 980), qMax(400, avail.height() * 9 / 10));
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::ShowPages(std::vector<ReportPage> pages, const QString& dataFile)
{
    pages_ = std::move(pages);
    dataFile_ = dataFile;
    // What the user changed in the last opening (page setup, zoom) goes back to the report's.
    printer_->setPageLayout(ReportPageLayout());
    printer_->setDocName(ToQ(AllData().ProductTitle));
    setWindowTitle(caption_);
    exportAction_->setText(exportText_);
    lExportError_->setText(exportErrorText_);
    TranslateWindow(this, false);
    ZoomToActualSize(*this);
    // The first showing draws the pages by itself.
    if (shown_)
        preview_->updatePreview();
}

void ReportPreviewDialog::showEvent(QShowEvent* event)
{
    QPrintPreviewDialog::showEvent(event);
    shown_ = true;
}

void ReportPreviewDialog::ExportPdf()
{
    QFileDialog dialog(this, exportAction_->text().remove(QLatin1Char('&')));
    dialog.setObjectName(QStringLiteral("ExportPdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(SuggestedPdfPath(dataFile_));
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    if (!WriteReportPdf(pages_, path, ToQ(AllData().ProductTitle), &error))
        ShowError(lExportError_->text() + QStringLiteral("\n") + QDir::toNativeSeparators(path) +
                  (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
}

}  // namespace rk
