/*
 * A modal dialog with a 16-row grid: a fixed channel number column plus receive and transmit
 * frequency cells. FrequencyDelegate limits what can be typed and passes each committed text to
 * gvDataSetText instead of the model. gvDataSetText checks the text with ApplyTestFrequencyEntry
 * against AllData, shows its prompts, writes the resulting text into the cell and marks the dialog
 * edited when the entry is accepted. done shows the hidden Label1 notice once if anything was
 * accepted. Each show started by the program rebuilds the grid and clears the edited flag.
 */
#include "gui/settings/test_frequency_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/settings/test_frequency.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "gui/base/settings_form.h"

namespace rk {

namespace {

constexpr int TestChannels = 16;
// Used for both the rows and the header, so the minimum height is 22 × 17 plus the frame, which is
// 374 plus the frame.
constexpr int RowHeight = 22;

// The closing notice; "#10#13" in the text (a language file value cannot hold a line break)
// stands for one.
const QString ClosingNotice =
    QStringLiteral("Test Frequency mismatch.#10#13Execute read data from radio or write to radio.");

// Both orders of the marker are replaced, so "A#10#13B" and "A#13#10B" both become "A", a line
// break, then "B".
QString WithLineBreaks(QString text)
{
    text.replace(QStringLiteral("#10#13"), QStringLiteral("\n"));
    text.replace(QStringLiteral("#13#10"), QStringLiteral("\n"));
    return text;
}

// Frequency cells: up to 5 integer and 5 decimal digits, no sign; the entered text goes through
// the dialog's set-text step.
class FrequencyDelegate : public QStyledItemDelegate {
public:
    explicit FrequencyDelegate(TestFrequencyWindow* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,5}(\\.[0-9]{0,5})?")), line));
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return editor;
    }

    // The model is never written here; gvDataSetText sets the cell text itself. An editor that is
    // not a QLineEdit commits nothing.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            dialog_->gvDataSetText(index.row(), index.column(), line->text());
    }

private:
    TestFrequencyWindow* dialog_;
};

}  // namespace

TestFrequencyWindow::TestFrequencyWindow(QWidget* parent) : QDialog(parent)
{
    MarkForm(this, "fTestFrequency");
    setWindowTitle(QStringLiteral("Test Frequency"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    gvData_ = new QTableWidget(TestChannels, 3, this);
    gvData_->setObjectName(QStringLiteral("gvData"));
    gvData_->setItemDelegate(new FrequencyDelegate(this));
    // With AnyKeyPressed, typing a digit on a selected cell opens the editor starting with that
    // key.
    gvData_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    gvData_->setSelectionMode(QAbstractItemView::SingleSelection);
    gvData_->setContextMenuPolicy(Qt::NoContextMenu);
    gvData_->setDragEnabled(false);

    auto* label1 = new QLabel(ClosingNotice, this);
    label1->setObjectName(QStringLiteral("Label1"));
    // Label1 is never shown; it holds the notice so that translation, which goes by object name,
    // can replace its text before done reads it.
    label1->hide();

    QHBoxLayout* buttons = OkCancelRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gvData_);
    layout->addLayout(buttons);
    SetupGrid();
}

TestFrequencyWindow::~TestFrequencyWindow() {}

void TestFrequencyWindow::SetupGrid()
{
    // showEvent calls this again, so each show replaces every item and leaves the frequency cells
    // empty. Updates stay off meanwhile so the grid repaints once.
    gvData_->setUpdatesEnabled(false);
    gvData_->setHorizontalHeaderLabels(
        {QStringLiteral("信道"), QStringLiteral("接收[MHz]"), QStringLiteral("发射[MHz]")});
    gvData_->verticalHeader()->hide();
    gvData_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gvData_->verticalHeader()->setDefaultSectionSize(RowHeight);
    gvData_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gvData_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gvData_->horizontalHeader()->setFixedHeight(RowHeight);
    gvData_->setShowGrid(true);
    gvData_->setColumnWidth(0, 60);
    gvData_->setColumnWidth(1, 100);
    gvData_->setColumnWidth(2, 100);

    const QBrush buttonFace = palette().brush(QPalette::Button);
    for (int row = 0; row < TestChannels; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        // Only ItemIsEnabled is set, so a number cell can be neither selected nor edited.
        number->setFlags(Qt::ItemIsEnabled);  // fixed: not editable
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(buttonFace);
        gvData_->setItem(row, 0, number);
        for (int column = 1; column <= 2; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gvData_->setItem(row, column, cell);
        }
    }

    // Wide enough for the three columns and tall enough for the 16 rows.
    const int frame = 2 * gvData_->frameWidth();
    // The width is 60 + 100 + 100 = 260 plus the frame and the scroll bar width. The height allows
    // 17 rows: 16 channels plus the header.
    gvData_->setMinimumSize(60 + 100 + 100 + frame + gvData_->verticalScrollBar()->sizeHint().width(),
                            RowHeight * (TestChannels + 1) + frame);
    gvData_->setUpdatesEnabled(true);
}

void TestFrequencyWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The grid is rebuilt before translation, so the translated header texts replace the ones
    // SetupGrid sets.
    SetupGrid();
    TranslateWhenNeeded(this);
    edited_ = false;
}

void TestFrequencyWindow::gvDataSetText(int row, int column, const QString& typed)
{
    QTableWidgetItem* cell = gvData_->item(row, column);
    // Stops on a row outside 0..15 (no item), on the channel number column, and on a commit that
    // arrives while an entry is still running.
    if (!cell || column < 1 || column > 2 || inEntry_)
        return;
    // A prompt box may take the focus from the cell editor, which commits once more: the entry
    // that is already under way counts once.
    inEntry_ = true;
    // Gets both the typed text and the cell's current text. The result holds the text to show, any
    // prompts and whether the entry was accepted.
    const TestFrequencyEntry entry = ApplyTestFrequencyEntry(AllData(), ToStd(typed), ToStd(cell->text()));
    for (const Notice& prompt : entry.prompts)
        Prompt(prompt, PromptInfo);
    cell->setText(ToQ(entry.text));
    // Once set, edited_ stays true until done or the next show. A rejected entry never clears it.
    if (entry.accepted)
        edited_ = true;
    inEntry_ = false;
}

void TestFrequencyWindow::done(int result)
{
    if (edited_) {
        // Cleared before the box appears, so a second call to done during the same closing shows
        // nothing.
        edited_ = false;  // the notice comes once per closing
        const auto* label1 = findChild<QLabel*>(QStringLiteral("Label1"));
        // Uses the label's current text, so a translated notice is shown, with its marker turned
        // into a real line break.
        PromptBox(ToQ(Messages().Confirmation), WithLineBreaks(label1->text()), PromptInfo);
    }
    QDialog::done(result);
}

}  // namespace rk
