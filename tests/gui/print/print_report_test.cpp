// The printed summary as a user meets it: the rows (what the three windows show, open or not),
// the preview window, the print dialog and the PDF export.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QToolBar>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/channels/channel_grid_rules.h"
#include "core/image/image.h"
#include "core/lang/messages.h"
#include "core/print/report_layout.h"
#include "core/print/report_rows.h"
#include "core/settings/function_setting_rules.h"
#include "gui/app/main_window.h"
#include "gui/channels/channel_grid_window.h"
#include "gui/channels/two_text_table.h"
#include "gui/print/print_report.h"
#include "gui/print/report_preview.h"
#include "gui/settings/function_settings_window.h"
#include "gui/settings/radio_info_window.h"
#include "print_qt/report_painter.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/new_image_function_texts.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Fixed time handed to the image defaults, to LayoutReport and to PrepareReport, so that pages
// from separate runs can be compared as equal.
const LocalDateTime Made{2024, 12, 31, 23, 59, 59};

// A comparable copy of one PrintLineRecord; the defaulted == lets gmock matchers and EXPECT_EQ
// compare whole rows.
struct Row {
    int typeId;
    std::string typeName, aField, aValue, bField, bValue;
    bool operator==(const Row&) const = default;
};

// gtest finds this through argument-dependent lookup and uses it to print a Row in failure
// messages, so a mismatch shows the six fields instead of raw bytes.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{" << r.typeId << ", \"" << r.typeName << "\", \"" << r.aField << "\", \"" << r.aValue << "\", \""
        << r.bField << "\", \"" << r.bValue << "\"}";
}

// Copies only the line records, in dataset order; the header records are left to HeaderFields.
std::vector<Row> Rows(const PrintDatasets& d)
{
    std::vector<Row> rows;
    for (const PrintLineRecord& r : d.LineRecords)
        rows.push_back({r.TypeID, r.TypeName, r.AField, r.AValue, r.BField, r.BValue});
    return rows;
}

// The function-setting block of a new image with the built-in texts.
std::vector<Row> NewImageFunctionRows(const std::string& typeName = "Function Setting")
{
    std::vector<Row> out;
    // Each field/value pair of the built-in texts becomes one function-group row with empty B
    // columns, in the order NewImageFunctionTexts gives them.
    for (const auto& [field, value] : NewImageFunctionTexts())
        out.push_back({PrintGroupFunctions, typeName, field, value, "", ""});
    return out;
}

// Every page's texts, with the time of day left out (it may tick between two runs).
std::vector<std::vector<std::string>> PageTexts(const std::vector<ReportPage>& pages)
{
    std::vector<std::vector<std::string>> out;
    // One inner list per page, in page order, so two reports compare page by page.
    for (const ReportPage& p : pages) {
        out.emplace_back();
        for (const ReportText& t : p.texts)
            if (!(t.top == 11 && t.left >= 134))
                out.back().push_back(t.text);
    }
    return out;
}

// Counts page objects by the exact key "/Type /Page", which is 11 bytes long; the byte right after
// it tells a page from the page tree. For example, "/Type /Pages" has "s" at at + 11 and is
// skipped, while "/Type /Page>>" is counted. Spacing other than this exact key is not matched.
int PdfPageCount(const QByteArray& pdf)
{
    int count = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        count += pdf.mid(at + 11, 1) != "s";
    return count;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, so the checks that follow fail (no
    // "%PDF", zero pages) instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture that gives every test the UHF image and, after the test, checks that no editor window
// outlived it.
class PrintReportTest : public GuiTest {
protected:
    void SetUp() override
    {
        // The base setup must run first; the image is then set up on the app it prepared.
        GuiTest::SetUp();
        UseUhfImage();
    }

    void TearDown() override
    {
        // The main window is destroyed first, together with its editors, so the checks below catch
        // any editor window a test leaves behind.
        frm.reset();
        EXPECT_EQ(LiveWindow<ChannelGridWindow>(), nullptr);
        EXPECT_EQ(LiveWindow<FunctionSettingsWindow>(), nullptr);
        EXPECT_EQ(LiveWindow<RadioInfoWindow>(), nullptr);
        GuiTest::TearDown();
    }

    // The UHF model in its 400 - 470 MHz band with a new image.
    void UseUhfImage()
    {
        ProgramData& all = app.AllData;
        ApplyStartDefaults(app, Made);
        // ASSERT_TRUE inside a void helper returns only from this helper, not from the test; the
        // test goes on with the image it has.
        ASSERT_TRUE(ApplyBand(all, app.Models, app.Bands, 247, true));
        // Turns the BandText that the band left in the data into the numeric low and high bounds.
        ParseBand(all.BandText, all.BandLow, all.BandHigh);
        NewImageDefaults(all, app.Bands, Made);
        // Cleared so that tests can tell whether building a report marks the image as changed.
        all.Modified = false;
    }

    // Channel 1 with the defaults of a new channel; channel 3 with a decode tone, Narrow and
    // Busy Lock on.
    void AddChannels()
    {
        ProgramData& all = app.AllData;
        // Channel 2 is left empty, so the report shows only channels 1 and 3. The first Rx
        // frequency on an empty channel must create it; later edits to an existing channel only
        // need to change it.
        ASSERT_EQ(GridSetFrequency(all, 1, GridColumn::Rx, "446.00625").outcome, GridEditOutcome::Created);
        ASSERT_EQ(GridSetFrequency(all, 3, GridColumn::Rx, "455.5").outcome, GridEditOutcome::Created);
        ASSERT_TRUE(GridSetFrequency(all, 3, GridColumn::Tx, "456").Changed());
        ASSERT_TRUE(GridSetTone(all, 3, GridColumn::RxTone, "67.0").Changed());
        ASSERT_TRUE(GridSetCell(all, 3, GridColumn::Bandwidth, "Narrow").Changed());
        ASSERT_TRUE(GridSetCell(all, 3, GridColumn::BusyLock, "Yes").Changed());
        // As in UseUhfImage, so that later checks of Modified see only what the report did.
        all.Modified = false;
    }

    // The desktop program with no editor window open.
    void StartMainWindow()
    {
        frm = std::make_unique<MainWindow>();
        frm->show();  // opens the channel grid on a new image
        // Closed editors are removed with deferred deletion; sending the pending DeferredDelete
        // events destroys them now, so LiveWindow sees none.
        frm->CloseEditors();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(LiveWindow<ChannelGridWindow>(), nullptr);
        // Set again after showing the main window, so every test starts from the same UHF image
        // whatever showing the window did to the data.
        UseUhfImage();
    }

    std::vector<QWidget*> OpenWindows() const
    {
        std::vector<QWidget*> open;
        // Creation order keeps the list stable, so two calls compare equal only when the very same
        // windows are open in the same order.
        for (QMdiSubWindow* sub : frm->MdiArea()->subWindowList(QMdiArea::CreationOrder))
            open.push_back(sub->widget());
        return open;
    }

    // Null until StartMainWindow; reset in TearDown and at the end of each language in the
    // per-language test.
    std::unique_ptr<MainWindow> frm;
};

TEST_F(PrintReportTest, NewImageGivesHeaderFunctionSettingsAndAnEmptyChannelGroup)
{
    FillReportDatasets();
    const PrintDatasets& d = app.PrintData;
    ASSERT_EQ(d.HeaderRecords.size(), 1u);
    const PrintHeaderRecord& h = d.HeaderRecords[0];
    EXPECT_EQ(h.Title, app.AllData.ProductTitle);
    EXPECT_EQ(h.AField, "Model Type");
    EXPECT_EQ(h.AValue, app.AllData.ModelName);
    EXPECT_EQ(h.BField, "Frequency[MHz]");
    EXPECT_EQ(h.BValue, "400 - 470MHz");
    EXPECT_EQ(h.CField, "Serial Number");
    // The serial number is checked only by its length of 16 characters, because its value is not
    // fixed here.
    EXPECT_EQ(h.CValue.size(), 16u);
    EXPECT_EQ(h.DField + h.DValue, "");

    std::vector<Row> expected = NewImageFunctionRows();
    // With no channels the channel group still gets its heading row, with empty fields.
    expected.push_back({PrintGroupChannels, "信道信息", "", "", "", ""});
    EXPECT_THAT(Rows(d), ElementsAreArray(expected));

    const std::vector<ReportPage> pages = LayoutReport(d, Made);
    EXPECT_EQ(pages.size(), 2u);
}

TEST_F(PrintReportTest, ChannelsFollowTheFunctionSettingsInChannelOrder)
{
    AddChannels();
    FillReportDatasets();
    const std::vector<Row> rows = Rows(app.PrintData);
    // 15 function rows, one channel heading, and 6 rows for each of the two channels: 28 in all.
    // The slice from index 15 skips the function block.
    ASSERT_EQ(rows.size(), 15u + 1u + 2u * 6u);
    const std::string g = "信道信息";
    const int c = PrintGroupChannels;
    EXPECT_THAT(
        std::vector<Row>(rows.begin() + 15, rows.end()),
        ElementsAre(
            Row{c, g, "", "", "", ""}, Row{c, g, "Channel No.1", "", "", ""},
            Row{c, g, "RX Frequency", "446.00625", "TX Frequency", "446.00625"},
            Row{c, g, "QT/DQT Dec", "None", "QT/DQT Enc", "None"},
            Row{c, g, "TX Power", "High", "W/N", "Wide"}, Row{c, g, "Scan Add", "No", "Compander", "No"},
            Row{c, g, "Scrambler", "No", "Busy Lock", "No"}, Row{c, g, "Channel No.3", "", "", ""},
            Row{c, g, "RX Frequency", "455.50000", "TX Frequency", "456.00000"},
            Row{c, g, "QT/DQT Dec", "67.0", "QT/DQT Enc", "None"},
            Row{c, g, "TX Power", "High", "W/N", "Narrow"}, Row{c, g, "Scan Add", "No", "Compander", "No"},
            Row{c, g, "Scrambler", "No", "Busy Lock", "Yes"}));
    // Building the datasets leaves the image unmodified.
    EXPECT_FALSE(app.AllData.Modified);
}

TEST_F(PrintReportTest, RowsFollowTheLanguageOfTheWindows)
{
    // The file translates only some captions. Rows take a translated caption where the file has
    // one and keep the built-in English otherwise, which is why "TX Frequency" stays in English
    // while "RX Frequency" is translated.
    WriteFile("English.Ini",
              "[fBFunSet]\nfBFunSet.Caption=功能设置\nL1.Caption=静噪等级\n"
              "[fChInfo]\nBColText.1=接收频率\n"
              "[fInfoMsg]\nLabel1.Caption=机型\n");
    app.AllData.LanguageIndex = 1;
    app.AllData.LanguageName = "English";
    AddChannels();
    FillReportDatasets();
    EXPECT_EQ(app.PrintData.HeaderRecords.at(0).AField, "机型");
    const std::vector<Row> rows = Rows(app.PrintData);
    // Index 17 is channel 1's frequency row: 15 function rows, the heading at 15 and "Channel
    // No.1" at 16.
    EXPECT_EQ(rows.at(0), (Row{PrintGroupFunctions, "功能设置", "静噪等级", "5", "", ""}));
    EXPECT_EQ(rows.at(17),
              (Row{PrintGroupChannels, "信道信息", "接收频率", "446.00625", "TX Frequency", "446.00625"}));
}

TEST_F(PrintReportTest, TheFirstLanguageWithItsFileGivesAReportInThatLanguageOnly)
{
    // Chinese is the first language of the list (index 0) and its file translates every window.
    std::ifstream shipped(std::string(RK_DATA_DIR) + "Chinese.Ini", std::ios::binary);
    ASSERT_TRUE(shipped);
    WriteFile("Chinese.Ini", std::string(std::istreambuf_iterator<char>(shipped), {}));
    // Checks that the default language is index 0, so the copied file alone decides the language.
    ASSERT_EQ(app.AllData.LanguageIndex, 0);
    AddChannels();
    FillReportDatasets();
    EXPECT_EQ(app.PrintData.HeaderRecords.at(0).AField, "机型");
    const std::vector<Row> rows = Rows(app.PrintData);
    EXPECT_EQ(rows.at(0), (Row{PrintGroupFunctions, "功能设置", "静噪等级", "5", "", ""}));
    EXPECT_EQ(rows.at(17),
              (Row{PrintGroupChannels, "信道信息", "接收频率", "446.00625", "发射频率", "446.00625"}));
}

TEST_F(PrintReportTest, SameReportWithNoEditorOpenAndWithAllThreeOpen)
{
    StartMainWindow();
    AddChannels();
    const std::vector<QWidget*> none = OpenWindows();
    EXPECT_TRUE(none.empty());
    // Built with no editor open; the checks below show that any windows it needs for this are
    // created and removed again.
    const std::vector<ReportPage> closedPages = PrepareReport(Made);
    const std::vector<Row> closedRows = Rows(app.PrintData);
    const PrintHeaderRecord closedHeader = app.PrintData.HeaderRecords.at(0);
    // The temporary windows are gone again and nothing was opened.
    EXPECT_EQ(LiveWindow<RadioInfoWindow>(), nullptr);
    EXPECT_EQ(LiveWindow<FunctionSettingsWindow>(), nullptr);
    EXPECT_EQ(LiveWindow<ChannelGridWindow>(), nullptr);
    EXPECT_EQ(OpenWindows(), none);

    frm->DispatchCommand(CmdRadioInfo);
    frm->DispatchCommand(CmdFunctionSetting);
    frm->DispatchCommand(CmdChannelInfo);
    const std::vector<QWidget*> all = OpenWindows();
    ASSERT_EQ(all.size(), 3u);
    // Remembered so the test can check that building the report does not move focus to another
    // window.
    QWidget* active = frm->MdiArea()->activeSubWindow()->widget();

    const std::vector<ReportPage> openPages = PrepareReport(Made);
    EXPECT_EQ(Rows(app.PrintData), closedRows);
    // Rows leaves out the header, so the serial number is compared on its own: it is the same
    // whether the windows are open or not.
    EXPECT_EQ(app.PrintData.HeaderRecords.at(0).CValue, closedHeader.CValue);
    EXPECT_EQ(openPages, closedPages);
    EXPECT_EQ(closedPages.size(), 2u);

    // The user's windows are the very same ones, none hidden or refocused, and the image is
    // untouched.
    EXPECT_EQ(OpenWindows(), all);
    for (QWidget* w : all)
        EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(frm->MdiArea()->activeSubWindow()->widget(), active);
    EXPECT_FALSE(app.AllData.Modified);
}

// Flattens each header's nine strings in a fixed order, so two datasets' headers compare as plain
// string lists.
std::vector<std::string> HeaderFields(const PrintDatasets& d)
{
    std::vector<std::string> out;
    for (const PrintHeaderRecord& h : d.HeaderRecords)
        out.insert(out.end(),
                   {h.Title, h.AField, h.AValue, h.BField, h.BValue, h.CField, h.CValue, h.DField, h.DValue});
    return out;
}

// What a window shows, read from its widgets as a user reads them: a label's or a check box's
// caption, a box's text, whether a label is shown and which box it names, whether a box is
// ticked.
class ShownTexts : public RadioInfoTexts, public FunctionSettingTexts {
public:
    explicit ShownTexts(const QWidget& form) : form_(form) {}

    std::string Text(std::string_view component) const override
    {
        // The casts are tried in order; each widget type gives the text a user sees, for example a
        // spin box's text including its prefix and suffix.
        const QWidget* w = form_.findChild<QWidget*>(QString::fromStdString(std::string(component)));
        if (auto* label = qobject_cast<const QLabel*>(w))
            return label->text().toStdString();
        if (auto* check = qobject_cast<const QCheckBox*>(w))
            return check->text().toStdString();
        if (auto* combo = qobject_cast<const QComboBox*>(w))
            return combo->currentText().toStdString();
        if (auto* spin = qobject_cast<const QSpinBox*>(w))
            return spin->text().toStdString();
        if (auto* box = qobject_cast<const QLineEdit*>(w))
            return box->text().toStdString();
        return {};
    }
    std::string FormCaption() const override { return form_.windowTitle().toStdString(); }
    bool LabelShown(std::string_view labelName) const override
    {
        const QLabel* label = Label(labelName);
        // isHidden is true only when the label was hidden explicitly, so a label counts as shown
        // even while its window is not on screen.
        return label && !label->isHidden();
    }
    std::string LabelHint(std::string_view labelName) const override
    {
        const QLabel* label = Label(labelName);
        // The buddy's object name tells which box the label names; a missing label or a label
        // without a buddy gives an empty string.
        return label && label->buddy() ? label->buddy()->objectName().toStdString() : std::string();
    }
    bool Ticked(std::string_view checkBox) const override
    {
        const auto* check = form_.findChild<QCheckBox*>(QString::fromStdString(std::string(checkBox)));
        return check && check->isChecked();
    }

private:
    const QLabel* Label(std::string_view name) const
    {
        return form_.findChild<QLabel*>(QString::fromStdString(std::string(name)));
    }
    // Held by reference, so the window must outlive this object; in the tests each one is a
    // temporary used within a single call.
    const QWidget& form_;
};

// The channel grid's cells as it shows them.
class ShownCells : public ChannelGridTexts {
public:
    // The window must contain a TwoTextTable named "gvData"; the result of findChild is
    // dereferenced without a check.
    explicit ShownCells(const QWidget& window)
        : grid_(*window.findChild<TwoTextTable*>(QStringLiteral("gvData")))
    {}
    int RowCount() const override { return grid_.RowCount(); }
    // Only the foreground text of a cell is read, which is the text the report rules are given
    // here.
    std::string Text(int col, int row) const override { return grid_.ForeText(col, row).toStdString(); }

private:
    const TwoTextTable& grid_;
};

// The report is made without windows; the three windows, opened as a user opens them, show
// the very texts it prints: their texts put through the report's rules give the report's rows,
// in each shipped language.
TEST_F(PrintReportTest, WindowRowsEqualTheReportRowsInEachShippedLanguage)
{
    const struct {
        const char* language;
        int index;
        const char* rxHeading;
    } languages[] = {{"Chinese", 0, "接收频率"}, {"English", 1, "RX Frequency"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        const std::string file = std::string(l.language) + ".Ini";
        std::ifstream shipped(std::string(RK_DATA_DIR) + file, std::ios::binary);
        ASSERT_TRUE(shipped);
        WriteFile(file, std::string(std::istreambuf_iterator<char>(shipped), {}));
        app.AllData.LanguageIndex = l.index;
        app.AllData.LanguageName = l.language;
        // Messages are loaded before the main window is built, so the windows and the report use
        // the same language.
        LoadMessages(app.Messages, app.AllData.AppDir, l.language);
        StartMainWindow();
        AddChannels();

        PrintDatasets report;
        // Built from the image data alone, before any editor is opened, into a local dataset that
        // app.PrintData does not touch.
        FillReportDatasets(report, app.AllData, app.Messages);
        ASSERT_EQ(report.LineRecords.size(), 15u + 1u + 12u);
        // The RX heading at row 17 proves that the report really is in this loop's language.
        EXPECT_EQ(report.LineRecords[17].AField, l.rxHeading);

        frm->DispatchCommand(CmdRadioInfo);
        frm->DispatchCommand(CmdFunctionSetting);
        frm->DispatchCommand(CmdChannelInfo);
        ASSERT_EQ(OpenWindows().size(), 3u);
        PrintDatasets shown;
        shown.HeaderRecords.push_back(
            RadioInfoPrintHeader(app.AllData.ProductTitle, ShownTexts(*LiveWindow<RadioInfoWindow>())));
        AppendFunctionPrintRows(shown.LineRecords, ShownTexts(*LiveWindow<FunctionSettingsWindow>()),
                                app.Messages);
        AppendChannelPrintRows(shown.LineRecords, ShownCells(*LiveWindow<ChannelGridWindow>()), app.Messages);
        EXPECT_EQ(HeaderFields(shown), HeaderFields(report));
        EXPECT_EQ(Rows(shown), Rows(report));
        // Destroys the windows, so the next language starts with fresh windows and TearDown finds
        // none.
        frm.reset();
    }
}

TEST_F(PrintReportTest, TwoPreviewsInARowShowTheSamePagesAtActualSize)
{
    StartMainWindow();
    AddChannels();
    std::vector<std::vector<ReportPage>> seen;
    for (int run = 0; run < 2; ++run) {
        // Registered before each dispatch, because each preview runs as its own modal dialog;
        // rejecting it ends the command.
        OnModal([&](QDialog& d) {
            auto* preview = qobject_cast<ReportPreviewDialog*>(&d);
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->Preview()->pageCount(), 2);
            // A custom zoom with factor 1.0 is actual size, rather than fit to width or page.
            EXPECT_EQ(preview->Preview()->zoomMode(), QPrintPreviewWidget::CustomZoom);
            EXPECT_DOUBLE_EQ(preview->Preview()->zoomFactor(), 1.0);
            seen.push_back(preview->Pages());
            d.reject();
        });
        frm->DispatchCommand(CmdPrintPreview);
        EXPECT_EQ(app.PrintData.HeaderRecords.size(), 1u);
        // Still 1 header and 28 rows after the second run: the datasets are refilled, not appended
        // to.
        EXPECT_EQ(app.PrintData.LineRecords.size(), 15u + 1u + 12u);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(PageTexts(seen[0]), PageTexts(seen[1]));
    // Previewing opens no editor window in the MDI area.
    EXPECT_TRUE(OpenWindows().empty());
}

// The window is built once; every opening shows the image as it is then, at 100 %, whatever the
// user did in the last one.
TEST_F(PrintReportTest, ThePreviewIsBuiltOnceAndShowsTheImageAsItIsAtEveryOpening)
{
    StartMainWindow();
    const QDialog* first = nullptr;
    std::vector<std::vector<ReportPage>> seen;
    auto look = [&](QDialog& d) {
        auto* preview = qobject_cast<ReportPreviewDialog*>(&d);
        ASSERT_NE(preview, nullptr);
        if (!first)
            first = &d;
        // The same dialog object at both openings shows that it is built only once and reused.
        EXPECT_EQ(&d, first);
        EXPECT_EQ(preview->Preview()->pageCount(), static_cast<int>(preview->Pages().size()));
        EXPECT_DOUBLE_EQ(preview->Preview()->zoomFactor(), 1.0);
        seen.push_back(preview->Pages());
        // The user zooms in before closing.
        user::Activate(&d);
        // The zoom-in button is found by the action's text; the EXPECT_GT below also fails if no
        // such action was found and clicked.
        for (QAction* action : d.findChild<QToolBar*>()->actions())
            if (action->text().contains(QStringLiteral("Zoom in"), Qt::CaseInsensitive))
                user::Click(d.findChild<QToolBar*>()->widgetForAction(action));
        EXPECT_GT(preview->Preview()->zoomFactor(), 1.0);
        d.reject();
    };
    OnModal(look);
    frm->DispatchCommand(CmdPrintPreview);
    // The image changes between the openings, so the second preview must differ from the first and
    // match a report built afresh.
    AddChannels();
    OnModal(look);
    frm->DispatchCommand(CmdPrintPreview);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(PageTexts(seen[0]), PageTexts(seen[1]));
    EXPECT_EQ(PageTexts(seen[1]), PageTexts(PrepareReport(Made)));
}

// Saves as a user does in the file dialog: the name box has the keyboard, the path is typed over
// the suggested name, a completion list that pops up while typing is dismissed, then Enter.
void SaveAs(QFileDialog& files, const QString& path)
{
    // Home, then Shift+End, selects the whole suggested name, so the typed path replaces it.
    user::Press(Qt::Key_Home);
    user::Press(Qt::Key_End, Qt::ShiftModifier);
    user::Type(path);
    // The folder's entries load in the background: give the list its chance to appear.
    QTest::qWait(150);
    // Escape is pressed once for each popup that is open, until none is left, so Return goes to
    // the name box and not to a completion list.
    while (QApplication::activePopupWidget())
        user::Press(Qt::Key_Escape);
    user::Press(Qt::Key_Return);
    // The dialog is hidden once it accepted the name.
    EXPECT_FALSE(files.isVisible());
}

TEST_F(PrintReportTest, PreviewExportsTheSamePagesAsPdf)
{
    StartMainWindow();
    AddChannels();
    const QString pdf = QString::fromStdString(Path("report.pdf"));
    // The handlers run in the order the dialogs appear: first the preview, then the file dialog
    // that its export action opens.
    OnModal([&](QDialog& d) {
        auto* preview = qobject_cast<ReportPreviewDialog*>(&d);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->ExportAction(), nullptr);
        // The triggered action runs the file dialog and the export before reject closes the
        // preview, so the PDF exists when the command returns.
        preview->ExportAction()->trigger();
        d.reject();
    });
    OnModal([&](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(files, nullptr);
        SaveAs(*files, pdf);
    });
    frm->DispatchCommand(CmdPrintPreview);
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The export has the same 2 pages as the preview shows.
    EXPECT_EQ(PdfPageCount(bytes), 2);
}

// The preview's own texts follow the language: its caption, its export button, the export
// dialog's caption and the message of an export that failed.
TEST_F(PrintReportTest, PreviewSpeaksTheCurrentLanguage)
{
    std::ifstream shipped(std::string(RK_DATA_DIR) + "Chinese.Ini", std::ios::binary);
    WriteFile("Chinese.Ini", std::string(std::istreambuf_iterator<char>(shipped), {}));
    AllData().LanguageName = "Chinese";
    StartMainWindow();
    // No file can be made below a plain file, whoever runs the test.
    WriteFile("plain-file", "x");
    const QString unwritable = QString::fromStdString(Path("plain-file/report.pdf"));
    OnModal([&](QDialog& d) {
        auto* preview = qobject_cast<ReportPreviewDialog*>(&d);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("打印预览"));
        EXPECT_EQ(preview->ExportAction()->text(), QStringLiteral("导出为 PDF"));
        user::Activate(&d);
        user::Click(d.findChild<QToolBar*>()->widgetForAction(preview->ExportAction()));
        d.reject();
    });
    OnModal([&](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("导出为 PDF"));
        SaveAs(*files, unwritable);
    });
    frm->DispatchCommand(CmdPrintPreview);
    ASSERT_EQ(prompts.seen.size(), 1u);
    const std::string& text = prompts.seen[0].text;
    // rfind with start 0 returns 0 only when the text begins with the translated prefix; the path
    // follows it.
    EXPECT_EQ(text.rfind("无法写入该 PDF 文件：\n", 0), 0u) << text;
    EXPECT_NE(text.find("plain-file/report.pdf"), std::string::npos) << text;
}

// The paper the system locale's country uses: Letter in the United States and the countries
// that follow it, A4 elsewhere and where the locale names no country.
QPageSize::PageSizeId LocalePaper()
{
    const QLocale::Territory territory = QLocale::system().territory();
    // AnyTerritory gives an empty code, which UsesLetterPaper receives as it stands.
    const QString code = territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
    return UsesLetterPaper(code.toStdString()) ? QPageSize::Letter : QPageSize::A4;
}

TEST_F(PrintReportTest, PrintDialogPrintsAllPagesOrTheChosenRange)
{
    StartMainWindow();
    AddChannels();
    const struct {
        int from, to;
        int pages;
    } cases[] = {{0, 0, 2}, {2, 2, 1}, {1, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // A file per case, so one case never reads the PDF of another.
        const QString out = QString::fromStdString(Path("printed" + std::to_string(c.from) + ".pdf"));
        OnModal([&](QDialog& d) {
            auto* dialog = qobject_cast<QPrintDialog*>(&d);
            ASSERT_NE(dialog, nullptr);
            QPrinter* printer = dialog->printer();
            // The paper and orientation are checked before the output is sent to a PDF file below.
            EXPECT_EQ(printer->pageLayout().pageSize().id(), LocalePaper());
            EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            if (c.from > 0) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(c.from, c.to);
            }
            // Marking the dialog accepted lets the command go on to print with the printer set up
            // here.
            d.setResult(QDialog::Accepted);
        });
        frm->DispatchCommand(CmdPrint);
        EXPECT_EQ(PdfPageCount(ReadAll(out)), c.pages);
    }
}

TEST_F(PrintReportTest, CancelledPrintDialogPrintsNothing)
{
    StartMainWindow();
    OnModal([](QDialog& d) { d.reject(); });
    frm->DispatchCommand(CmdPrint);
    // Cancelling shows no message.
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_EQ(app.PrintData.HeaderRecords.size(), 1u);  // the datasets keep the last report
}

TEST(ReportFonts, ChineseTextsHaveGlyphsInTheReportFont)
{
    for (const ReportFont& f :
         {ReportFont{ReportFontFamily::SongTi, 13, false}, ReportFont{ReportFontFamily::SongTi, 19, true}}) {
        const QFont font = ReportQFont(f);
        // Pixels are turned into points at 0.75 points per pixel: 13 px gives 9.75 pt and 19 px
        // gives 14.25 pt.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), f.pixels * 0.75);
        EXPECT_EQ(font.bold(), f.bold);
        const QFontMetricsF metrics(font);
        // The array includes its terminating zero, which the check below skips; a missing glyph is
        // reported by its code point in hex.
        for (char32_t c : U"信道已启动")
            if (c) {
                EXPECT_TRUE(metrics.inFontUcs4(c)) << std::hex << static_cast<unsigned>(c);
            }
    }
    // The Arial report font is checked only for a digit, here in bold.
    EXPECT_TRUE(QFontMetricsF(ReportQFont({ReportFontFamily::Arial, 13, true})).inFontUcs4(U'7'));
}

}  // namespace
}  // namespace rk::test
