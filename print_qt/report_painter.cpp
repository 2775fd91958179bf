/*
 * Renders laid-out report pages onto any paged Qt device. PaintReport clamps the requested page
 * range and opens a QPainter. PagePainter then converts each page's millimetre positions to device
 * units and draws its rules and texts. Template font sizes and line widths are 96 dpi pixels,
 * converted through points or millimetres. MakeReportPdf paints into an in-memory PDF, and
 * WriteReportPdf writes those bytes out only after painting succeeded.
 */
#include "print_qt/report_painter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "core/common/atomic_file.h"

namespace rk {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double TemplatePixelsPerInch = 96;  // the report template's pixels are screen pixels
constexpr double PointsPerInch = 72;
constexpr double LineWidthPixels = 1;
constexpr double OverstrikePixels = 0.6;

QStringList SongTiFamilies()
{
    // The template's "宋体" first (Windows, or a system that has it), then CJK fonts found on
    // Linux desktops; WenQuanYi Zen Hei is what the setup installs.
    return {QStringLiteral("宋体"),
            QStringLiteral("SimSun"),
            QStringLiteral("NSimSun"),
            QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Droid Sans Fallback")};
}

QStringList ArialFamilies()
{
    QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")};
    // The Latin families come first, and the CJK list follows so Chinese characters in an Arial
    // field still find glyphs.
    return families + SongTiFamilies();
}

Qt::Alignment Alignment(const ReportText& t)
{
    Qt::Alignment a;
    switch (t.hAlign) {
    case ReportHAlign::Left: a = Qt::AlignLeft; break;
    case ReportHAlign::Center: a = Qt::AlignHCenter; break;
    case ReportHAlign::Right: a = Qt::AlignRight; break;
    }
    // Vertical alignment is either centred or top; any ReportVAlign other than Center maps to the
    // top.
    return a | (t.vAlign == ReportVAlign::Center ? Qt::AlignVCenter : Qt::AlignTop);
}

// True when the font's family has no bold face of its own (SimSun, WenQuanYi Zen Hei): its bold
// is made up by the font engine.
bool SynthesizedBold(const QFont& font)
{
    if (!font.bold())
        return false;
    const QString family = QFontInfo(font).family();
    // A family has a real bold when any of its styles reaches QFont::Bold weight. QFontInfo gives
    // the family actually resolved from the fallback list, not the first name asked for.
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, style) >= QFont::Bold)
            return false;
    return true;
}

class PagePainter {
public:
    // Device units per millimetre come from the device's logical resolution: a 600 dpi printer
    // gives 600 / 25.4, about 23.6.
    PagePainter(QPainter& painter, const QPaintDevice& device)
        : painter_(painter),
          x_(device.logicalDpiX() / MmPerInch),
          y_(device.logicalDpiY() / MmPerInch),
          // The preview records the page and shows it scaled, and scaled glyphs lose the
          // engine's made-up bold; printers and PDF keep it.
          overstrike_(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Picture)
    {}

    void Paint(const ReportPage& page)
    {
        QPen pen(Qt::black);
        // A one-pixel template line is 25.4 / 96, about 0.26 mm, so on that 600 dpi printer the
        // pen is about 6.25 device units wide.
        pen.setWidthF(LineWidthPixels / TemplatePixelsPerInch * MmPerInch * y_);
        painter_.setPen(pen);
        // Report lines are horizontal rules: both ends sit at the line's top, and the line spans
        // its width.
        for (const ReportLine& l : page.lines)
            painter_.drawLine(QPointF(l.left * x_, l.top * y_), QPointF((l.left + l.width) * x_, l.top * y_));
        for (const ReportText& t : page.texts) {
            if (t.text.empty())
                continue;
            const QRectF box(t.left * x_, t.top * y_, t.width * x_, t.height * y_);
            painter_.save();
            // Clipping to the box cuts off text that does not fit, instead of letting it spill
            // over neighbouring fields.
            painter_.setClipRect(box);
            const QFont font = ReportQFont(t.font);
            painter_.setFont(font);
            const int flags = static_cast<int>(Alignment(t)) | Qt::TextWordWrap;
            painter_.drawText(box, flags, QString::fromStdString(t.text));
            if (overstrike_ && SynthesizedBold(font)) {
                // Bold as the system's printing makes it for such fonts: the text once more,
                // a fraction of a pixel to the right.
                const double shift = OverstrikePixels / TemplatePixelsPerInch * MmPerInch * x_;
                painter_.drawText(box.translated(shift, 0), flags, QString::fromStdString(t.text));
            }
            painter_.restore();
        }
    }

private:
    QPainter& painter_;
    double x_, y_;  // device units per millimetre
    bool overstrike_;
};

}  // namespace

ReportPageSetup SystemPageSetup()
{
    const QLocale::Territory territory = QLocale::system().territory();
    const QString code = territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
    return PageSetupForCountry(code.toStdString());
}

QPageLayout ReportPageLayout(const ReportPageSetup& setup)
{
    // FuzzyMatch lets a size close to a standard paper be taken as that paper instead of a custom
    // size.
    const QPageSize size(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(setup.marginLeft, setup.marginTop, setup.marginRight, setup.marginBottom),
                       QPageLayout::Millimeter);
}

QFont ReportQFont(const ReportFont& font)
{
    QFont f;
    f.setFamilies(font.family == ReportFontFamily::Arial ? ArialFamilies() : SongTiFamilies());
    // A 12-pixel template font becomes 12 × 72 / 96 = 9 points.
    f.setPointSizeF(font.pixels * PointsPerInch / TemplatePixelsPerInch);
    f.setBold(font.bold);
    return f;
}

bool PaintReport(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int fromPage, int toPage)
{
    const int count = static_cast<int>(pages.size());
    const int first = fromPage > 0 ? fromPage : 1;
    // With 5 pages, 0 and 0 give pages 1 to 5, while 2 and 9 give 2 to 5. A first page past the
    // count leaves the loop below empty.
    const int last = toPage > 0 && toPage < count ? toPage : count;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PagePainter pagePainter(painter, device);
    for (int n = first; n <= last; ++n) {
        // The device starts on its first page, so a new page is requested only between report
        // pages.
        if (n > first && !device.newPage()) {
            // The painter is ended before returning, so the device is not left with an active
            // painter.
            painter.end();
            return false;
        }
        pagePainter.Paint(pages[static_cast<std::size_t>(n - 1)]);
    }
    return painter.end();
}

bool MakeReportPdf(const std::vector<ReportPage>& pages, const QString& title, QByteArray& bytes,
                   QString* error)
{
    bytes.clear();
    bool painted = false;
    {
        // The writer finishes the document when it goes.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The writer is declared after the buffer, so at the end of the block it is destroyed
        // while the buffer is still open, and the finished document is in `bytes` afterwards.
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(ReportPageLayout());
        pdf.setTitle(title);
        pdf.setCreator(title);
        painted = PaintReport(pdf, pages);
    }
    if (!painted && error)
        *error = QStringLiteral("the PDF could not be made");
    return painted;
}

bool WriteReportPdf(const std::vector<ReportPage>& pages, const QString& path, const QString& title,
                    QString* error)
{
    QByteArray bytes;
    // The whole PDF is built in memory first, so a painting failure never touches the file at
    // `path`.
    if (!MakeReportPdf(pages, title, bytes, error))
        return false;
    std::string why;
    if (!WriteFileAtomically(path.toStdString(), bytes.constData(), static_cast<std::size_t>(bytes.size()),
                             &why)) {
        if (error)
            *error = QString::fromStdString(why);
        return false;
    }
    return true;
}

}  // namespace rk
