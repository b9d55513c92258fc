#pragma once

#include <QDialog>

#include "core/simulator.h"
#include "parameter_sets/set_values.h"

class QCheckBox;
class QComboBox;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace t4200::shell {

// Compares two parameter sets side by side: the live drive, its defaults or a set file on either
// side, in a table sorted by any column, optionally showing only the parameters that differ.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompareDialog(Simulator& simulator, QWidget* parent = nullptr);

    enum class Side { Left, Right };
    // Puts a set on one side under a title (a file's name, "Drive", "Defaults").
    void SetSide(Side side, const QString& title, const ParameterSet& set);

    QTableView& Table() { return *table_; }
    QCheckBox& OnlyDifferences() { return *only_differences_; }
    QComboBox& Source(Side side) { return side == Side::Left ? *left_source_ : *right_source_; }

private:
    QComboBox* MakeSource(Side side);
    void ChooseSource(Side side, int index);
    void ChooseFile(Side side);
    // Shows the title of the set a side holds in its source box.
    void ShowTitle(Side side);
    void Fill();

    Simulator& simulator_;
    QComboBox* left_source_ = nullptr;
    QComboBox* right_source_ = nullptr;
    QCheckBox* only_differences_ = nullptr;
    QTableView* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QSortFilterProxyModel* shown_ = nullptr;
    QString left_title_;
    QString right_title_;
    ParameterSet left_;
    ParameterSet right_;
};

}  // namespace t4200::shell
