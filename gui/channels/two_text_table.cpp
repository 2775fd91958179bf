/*
 * Implements the 1-based (column, row) addressing over QTableWidget. Every accessor turns a window
 * position into a model position by subtracting one from the column, and one or two from the row
 * depending on whether row 1 is the horizontal header. Cell items are made on first use by Cell as
 * AnnouncedCell, so getters that go through Cell also create items. Heading-row text and alignment
 * go to header items instead. SetHeadingRow belongs before SetRowCount, since the row count only
 * leaves room for a heading that is already on.
 */
#include "gui/channels/two_text_table.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace rk {

namespace {

// Back text is kept in the item under a role above Qt::UserRole, so it is never displayed or
// edited.
constexpr int BackTextRole = Qt::UserRole + 1;

}  // namespace

TwoTextTable::TwoTextTable(QWidget* parent) : QTableWidget(parent)
{
    // Headers stay hidden until SetHeadingRow. Sections that cannot be moved keep heading c at
    // header section c - 1.
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
}

void TwoTextTable::SetHeadingRow(bool on)
{
    // The current model row count is not adjusted here. Turning the heading on after SetRowCount
    // shifts every window row by one.
    headingRow_ = on;
    horizontalHeader()->setVisible(on);
}

void TwoTextTable::SetColCount(int columns)
{
    setColumnCount(std::max(0, columns));
}

void TwoTextTable::SetRowCount(int rows)
{
    // With a heading row, SetRowCount(5) makes 4 model rows (window rows 2 to 5); without one it
    // makes 5. Zero or negative counts give no rows.
    setRowCount(std::max(0, rows - (headingRow_ ? 1 : 0)));
}

QModelIndex TwoTextTable::IndexOf(int col, int row) const
{
    // With a heading row, window row 2 maps to model row 0 and row 1 to row -1, which gives an
    // invalid index.
    return model()->index(row - (headingRow_ ? 2 : 1), col - 1);
}

namespace {

// A cell that tells assistive technology what the table's announceCell makes of it.
class AnnouncedCell : public QTableWidgetItem {
public:
    QVariant data(int role) const override
    {
        // Only the accessible text is rerouted. The window position is rebuilt from the item's
        // model position with the same offsets as RowOf.
        if (role == Qt::AccessibleTextRole)
            if (const auto* table = qobject_cast<const TwoTextTable*>(tableWidget());
                table && table->announceCell)
                return table->announceCell(column() + 1, row() + (table->HasHeadingRow() ? 2 : 1), text());
        return QTableWidgetItem::data(role);
    }
    // A copy made through clone stays an AnnouncedCell and keeps announcing.
    QTableWidgetItem* clone() const override { return new AnnouncedCell(*this); }
};

}  // namespace

QTableWidgetItem* TwoTextTable::Cell(int col, int row) const
{
    const int r = row - (headingRow_ ? 2 : 1);
    const int c = col - 1;
    // The heading row (r = -1) and any position outside the grid give null, so every setter that
    // uses Cell quietly does nothing there.
    if (r < 0 || r >= rowCount() || c < 0 || c >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(r, c);
    if (!it) {
        it = new AnnouncedCell;
        // Creating the item on a read changes the widget, hence the const_cast; setItem hands the
        // item to the table.
        const_cast<TwoTextTable*>(this)->setItem(r, c, it);
    }
    return it;
}

QString TwoTextTable::ForeText(int col, int row) const
{
    // The heading row's text is the header item's. An unset or out-of-range section reads as
    // empty.
    if (headingRow_ && row == 1) {
        const QTableWidgetItem* h = horizontalHeaderItem(col - 1);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* it = Cell(col, row);
    return it ? it->text() : QString();
}

void TwoTextTable::SetForeText(int col, int row, const QString& text)
{
    if (headingRow_ && row == 1) {
        // An out-of-range column is ignored instead of getting a header item.
        if (col < 1 || col > columnCount())
            return;
        QTableWidgetItem* h = horizontalHeaderItem(col - 1);
        if (!h) {
            h = new QTableWidgetItem;
            setHorizontalHeaderItem(col - 1, h);
        }
        h->setText(text);
        return;
    }
    if (QTableWidgetItem* it = Cell(col, row))
        it->setText(text);
}

QString TwoTextTable::BackText(int col, int row) const
{
    const QTableWidgetItem* it = Cell(col, row);
    // A cell whose back text was never set yields an empty string.
    return it ? it->data(BackTextRole).toString() : QString();
}

void TwoTextTable::SetBackText(int col, int row, const QString& text)
{
    if (QTableWidgetItem* it = Cell(col, row))
        it->setData(BackTextRole, text);
}

bool TwoTextTable::ReadOnly(int col, int row) const
{
    const QTableWidgetItem* it = Cell(col, row);
    // The heading row and positions outside the grid have no item and count as read-only. A fresh
    // item keeps Qt's default editable flag.
    return !it || !(it->flags() & Qt::ItemIsEditable);
}

void TwoTextTable::SetReadOnly(int col, int row, bool readOnly)
{
    if (QTableWidgetItem* it = Cell(col, row))
        it->setFlags(readOnly ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
}

void TwoTextTable::SetCellColor(int col, int row, const QColor& color)
{
    if (QTableWidgetItem* it = Cell(col, row))
        it->setBackground(color);
}

QColor TwoTextTable::CellColor(int col, int row) const
{
    const QTableWidgetItem* it = Cell(col, row);
    return it ? it->background().color() : QColor();
}

void TwoTextTable::SetAlignment(int col, int row, Qt::Alignment alignment)
{
    if (headingRow_ && row == 1) {
        // A heading alignment only takes hold once the header item exists, so SetForeText must
        // come first for that column.
        if (QTableWidgetItem* h = horizontalHeaderItem(col - 1))
            h->setTextAlignment(alignment);
        return;
    }
    if (QTableWidgetItem* it = Cell(col, row))
        it->setTextAlignment(alignment);
}

Qt::Alignment TwoTextTable::Alignment(int col, int row) const
{
    const QTableWidgetItem* it = Cell(col, row);
    return it ? Qt::Alignment(it->textAlignment()) : Qt::Alignment();
}

void TwoTextTable::SetBold(int col, int row, bool bold)
{
    if (QTableWidgetItem* it = Cell(col, row)) {
        QFont f = it->font();
        f.setBold(bold);
        it->setFont(f);
    }
}

bool TwoTextTable::Bold(int col, int row) const
{
    const QTableWidgetItem* it = Cell(col, row);
    return it && it->font().bold();
}

void TwoTextTable::SetRowHeights(int height)
{
    // Lowering the minimum lets heights below the style's minimum apply. Fixed mode stops the user
    // from resizing rows.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TwoTextTable::WidenToTexts(int col)
{
    if (col < 1 || col > columnCount())
        return;
    // The item delegate keeps a margin of the focus frame plus one pixel on either side.
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    int needed = 0;
    if (headingRow_) {
        const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
        needed = horizontalHeader()->fontMetrics().horizontalAdvance(ForeText(col, 1)) + headerMargin;
    }
    // This reads model items directly rather than through Cell, so widening creates no items.
    // Empty cells are skipped.
    for (int r = 0; r < rowCount(); ++r) {
        const QTableWidgetItem* it = item(r, col - 1);
        if (it && !it->text().isEmpty())
            needed = std::max(needed, QFontMetrics(it->font()).horizontalAdvance(it->text()) + cellMargin);
    }
    // The column only grows: texts needing 58 px in a 64 px column leave it at 64.
    if (needed > ColWidth(col))
        SetColWidth(col, needed);
}

int TwoTextTable::SelectedCol() const
{
    const QModelIndex i = currentIndex();
    // With no current index this gives 0, else the window column through ColOf.
    return i.isValid() ? ColOf(i) : 0;
}

int TwoTextTable::SelectedRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? RowOf(i) : 0;
}

void TwoTextTable::SelectCell(int col, int row)
{
    const QModelIndex i = IndexOf(col, row);
    // An invalid index (the heading row, or outside the grid) leaves the current cell as it was.
    if (i.isValid())
        setCurrentIndex(i);
}

QRect TwoTextTable::CellRect(int col, int row) const
{
    const QModelIndex i = IndexOf(col, row);
    return i.isValid() ? visualRect(i) : QRect();
}

}  // namespace rk
