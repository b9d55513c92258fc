/*
 * Shows two parameter sets next to each other in a table that can be sorted and filtered. A choice
 * in a source box goes through ChooseSource, and for a file through ChooseFile, to SetSide, which
 * stores the title and set and rebuilds the rows with Fill. Fill writes sort keys and a difference
 * flag into the model, and the proxy between model and table sorts and filters by them. A file
 * that cannot be read or is refused leaves its side as it was.
 */
#include "shell/compare_dialog.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "parameter_sets/set_check.h"
#include "parameter_sets/set_compare.h"
#include "parameter_sets/set_load.h"
#include "shell/refused_set_box.h"
#include "shell/set_files.h"

namespace t4200::shell {

namespace {

// The header labels and the cell texts in Fill are listed in this order and must change with it.
// kColumns stays last because it serves as the column count.
enum Column { kNumber, kName, kLeft, kRight, kUnit, kColumns };
// What a column sorts by: the number column in table order, values by their size.
constexpr int kSortRole = Qt::UserRole + 1;
// Set on the number column's item only, which is where the filter looks for it.
constexpr int kDiffersRole = Qt::UserRole + 2;
// These are also the positions in a source box, so they must match the order of addItems in
// MakeSource. A loaded file's name sits one past kFile, at index 3.
enum Source { kDrive, kDefaults, kFile };

// A value as a number for sorting: decimal or 0x hexadecimal; "-" (not in the set) first.
double SortValue(const QString& text) {
    // "0x1F" loses its prefix and gives 31. `ok` stays false for text that does not parse, which
    // is how "-" ends up below the real values.
    bool ok = false;
    const double value = text.startsWith(QStringLiteral("0x"))
                             ? static_cast<double>(text.mid(2).toUInt(&ok, 16))
                             : text.toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::lowest();
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Rows that differ only, while the check box asks for it.
class DifferenceFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetOnlyDifferences(bool only) {
        only_ = only;
        // Makes the proxy test its rows again; changing the flag alone would leave the table as it
        // was.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        return !only_ || sourceModel()->index(row, kNumber, parent).data(kDiffersRole).toBool();
    }

private:
    bool only_ = false;
};

}  // namespace

CompareDialog::CompareDialog(Simulator& simulator, QWidget* parent)
    : QDialog(parent), simulator_(simulator) {
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(QStringLiteral("Compare Parameters"));
    resize(760, 520);

    auto* sources = new QFormLayout;
    left_source_ = MakeSource(Side::Left);
    right_source_ = MakeSource(Side::Right);
    sources->addRow(QStringLiteral("&Left:"), left_source_);
    sources->addRow(QStringLiteral("&Right:"), right_source_);

    only_differences_ = new QCheckBox(QStringLiteral("&Only differences"), this);
    only_differences_->setChecked(true);

    model_ = new QStandardItemModel(0, kColumns, this);
    auto* filter = new DifferenceFilter(this);
    filter->setSourceModel(model_);
    filter->setSortRole(kSortRole);
    filter->SetOnlyDifferences(true);
    shown_ = filter;
    connect(only_differences_, &QCheckBox::toggled, this,
            [filter](bool only) { filter->SetOnlyDifferences(only); });

    table_ = new QTableView(this);
    table_->setModel(shown_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(kNumber, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // Has to follow setModel, because the header has no name section to stretch before it knows
    // the model's columns.
    table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sources);
    layout->addWidget(only_differences_);
    layout->addWidget(table_);
    layout->addWidget(buttons);

    // Both sides are assigned directly instead of through SetSide, so the table is built once,
    // with both sets in place. The left box already stands on its first entry, Drive.
    left_title_ = QStringLiteral("Drive");
    left_ = DriveSet(simulator_.Drive());
    right_title_ = QStringLiteral("Defaults");
    right_ = DefaultSet(simulator_.Drive());
    right_source_->setCurrentIndex(kDefaults);
    Fill();
}

QComboBox* CompareDialog::MakeSource(Side side) {
    auto* box = new QComboBox(this);
    box->addItems({QStringLiteral("Drive"), QStringLiteral("Defaults"), QStringLiteral("File...")});
    // `activated` fires only for a choice made by the user, so the setCurrentIndex calls in
    // ShowTitle do not lead back here. It also fires when the current entry is picked again, so
    // picking Drive again calls DriveSet anew.
    connect(box, &QComboBox::activated, this,
            [this, side](int index) { ChooseSource(side, index); });
    return box;
}

void CompareDialog::ChooseSource(Side side, int index) {
    if (index == kDrive) {
        SetSide(side, QStringLiteral("Drive"), DriveSet(simulator_.Drive()));
    } else if (index == kDefaults) {
        SetSide(side, QStringLiteral("Defaults"), DefaultSet(simulator_.Drive()));
    } else {
        // Reached by "File..." and also by the file name listed after it, so picking that name
        // opens the file dialog again.
        ChooseFile(side);
    }
}

void CompareDialog::ChooseFile(Side side) {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Compare with"), SetFolder(),
                                     QStringLiteral("Parameter sets (*.txt);;All files (*)"));
    if (!path.isEmpty()) {
        RememberSetFolder(path);
    }
    QString error;
    // A cancelled dialog gives an empty path and leaves the same way as a failed read, only
    // without a warning.
    const auto text = path.isEmpty() ? std::nullopt : ReadSetFileText(path, error);
    if (!text) {
        if (!path.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), error);
        }
        ShowTitle(side);  // the side keeps the set it had
        return;
    }
    const SetFile file = ParseSetFile(*text);
    if (const auto problems = CheckSetFile(simulator_.Drive(), file, false); !problems.empty()) {
        ShowRefusedSet(*this, QFileInfo(path).fileName(), QStringLiteral("It is not compared."),
                       problems, !file.NotASet.empty());
        // The user's choice has already moved the box to another entry. Title and set are still
        // the old ones, so this moves the box back to match them.
        ShowTitle(side);
        return;
    }
    SetSide(side, QFileInfo(path).fileName(), SetAfterLoading(simulator_.Drive(), file));
}

void CompareDialog::SetSide(Side side, const QString& title, const ParameterSet& set) {
    (side == Side::Left ? left_title_ : right_title_) = title;
    (side == Side::Left ? left_ : right_) = set;
    // Both calls read the stored members, so the title and set must be assigned first.
    ShowTitle(side);
    Fill();
}

void CompareDialog::ShowTitle(Side side) {
    QComboBox& source = Source(side);
    const QString& title = side == Side::Left ? left_title_ : right_title_;
    if (title == source.itemText(kDrive) || title == source.itemText(kDefaults)) {
        source.setCurrentIndex(title == source.itemText(kDrive) ? kDrive : kDefaults);
        return;
    }
    // A file's name takes the place of the last file shown on that side.
    while (source.count() > kFile + 1) {
        source.removeItem(kFile + 1);
    }
    source.addItem(title);
    source.setCurrentIndex(kFile + 1);
}

void CompareDialog::Fill() {
    // Removes the rows but keeps the columns. The labels are written again each time because the
    // two titles serve as column headings.
    model_->removeRows(0, model_->rowCount());
    model_->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Name"),
                                       left_title_, right_title_, QStringLiteral("Unit")});
    // The rows come in table order, which the number column keeps as its sort key.
    int table_order = 0;
    for (const CompareRow& row : CompareSets(simulator_.Drive(), left_, right_)) {
        QList<QStandardItem*> items;
        for (const std::string& text :
             {FormatParameterNumber(row.Number), row.Name, row.Left, row.Right, row.Units}) {
            auto* item = new QStandardItem(Text(text));
            // The text is the default key and stays in force for name and unit; the number and
            // both values get their own keys below.
            item->setData(Text(text), kSortRole);
            items << item;
        }
        items[kNumber]->setData(table_order++, kSortRole);
        items[kLeft]->setData(SortValue(Text(row.Left)), kSortRole);
        items[kRight]->setData(SortValue(Text(row.Right)), kSortRole);
        items.front()->setData(row.Differs, kDiffersRole);
        if (row.Differs) {
            for (QStandardItem* item : items) {
                item->setBackground(QColor(255, 240, 200));
            }
        }
        // The row is added once its keys and flag are set, so the filter finds them when it
        // arrives. From here on the model owns the items.
        model_->appendRow(items);
    }
    table_->resizeColumnToContents(kNumber);
}

}  // namespace t4200::shell
