// A grid component addressed as the restore window's string grids count: row 0
// is the header (its cells are the column titles), the rows below from 1, and a
// cell as (column, row). A thin view on form::Component's grid, kept by value.
#pragma once

#include <string>
#include <vector>

#include "form/component.h"

namespace ost::restore {

class GridRows {
public:
    explicit GridRows(form::Component& grid) : g_(&grid) {}

    int rowCount() const { return g_->rowCount() + 1; }
    form::GridCell cell(int col, int row) const {
        if (row == 0) {
            const auto& titles = g_->columns();
            return {col >= 0 && col < static_cast<int>(titles.size()) ? titles[col] : std::string(), -1};
        }
        return g_->cell(row - 1, col);
    }
    bool rowMark(int row) const { return row > 0 && g_->rowMarked(row - 1); }
    bool headerMark() const { return g_->headerMark(); }
    bool headerMarkShown() const { return g_->headerMarkShown(); }
    bool rowSelected(int row) const { return row > 0 && g_->rowSelected(row - 1); }

    void setColCount(int n) { g_->setColumns(std::vector<std::string>(static_cast<size_t>(n))); }
    void setMultiSelect(bool v) { g_->setMultiSelect(v); }
    void setMarks(bool v) { g_->setHasMarks(v); }
    void setCell(int col, int row, const std::string& text, int icon = -1) {
        if (row == 0)
            g_->setColumnTitle(static_cast<size_t>(col), text);
        else
            g_->setCell(row - 1, col, {text, icon});
    }
    // Adds a row at the end; returns its number (from 1).
    int addRow() { return g_->addRow() + 1; }
    void clearRows() { g_->clearRows(); }
    void setRowMark(int row, bool v) { g_->setRowMarked(row - 1, v); }
    // The header mark shown or not, and its state (which sets every row's mark).
    void setHeaderMark(bool shown, bool value) {
        g_->setHeaderMarkShown(shown);
        g_->setHeaderMark(value);
    }
    void selectOnly(int row) { g_->selectRow(row - 1); }
    void fitColumns(int first, int last) { g_->fitColumns(first, last); }
    void beginUpdate() { g_->beginUpdate(); }
    void endUpdate() { g_->endUpdate(); }
    // A user's click on a row's mark or on the header mark.
    void userClickRowMark(int row) { g_->userToggleMark(row - 1); }
    void userClickHeaderMark() { g_->userToggleHeaderMark(); }

private:
    form::Component* g_;
};

}  // namespace ost::restore
