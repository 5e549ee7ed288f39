#pragma once

#include "gui/WinControl.h"

#include <string>
#include <vector>

// A list of rows in columns (the common controls' list view, in its report
// view), read only: the player selects a row, the program fills them.
class TListView : public TWinControl {
public:
    TListView(TWinControl* parent, int left, int top, int width, int height);

    struct TColumn {
        std::string Caption;
        int Width; // in the design's units
        bool AlignRight = false;
    };
    void SetColumns(std::vector<TColumn> columns);
    // Every row anew: each a text for each column.
    void SetRows(const std::vector<std::vector<std::string>>& rows);
    int RowCount() const;
    // The text of a row's column as the control holds it.
    std::string Text(int row, int column) const;

protected:
    void DpiChanged() override;

private:
    void SizeColumns();

    std::vector<TColumn> Columns;
};
