// The native view of a grid (form::Kind::Grid, form/component.h rule 8): a
// report-style ListView with whole-row selection, a small image list of the
// program's ten list icons for the cells, check boxes for the row marks where
// the grid has marks, and the header mark as a header check box where the
// common controls have one (version 6 on Windows Vista and later), else as a
// check box picture in the first column's header that a click there toggles.
// Fitting a column makes it as wide as its widest cell or its header text.
//
// Like the rest of the view, it keeps what it shows beside the control and
// sends the control only what differs from the model. A user's change of a
// row's check box or of the header's goes to the model (userToggleMark,
// userToggleHeaderMark) and the control is synced back afterwards, since the
// handler may undo it; a user's selection goes to the model as the selection.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "form/component.h"

namespace ost::win32 {

// The ten icons of the restore window's lists (PNG resources "RESTORE_ICON_0"
// to "RESTORE_ICON_9" of the program), as a new image list of px by px.
// Icons that cannot be loaded stay empty (transparent).
HIMAGELIST loadListIcons(int px);

class GridView {
public:
    // list: the ListView made for the grid (WC_LISTVIEW with LVS_REPORT).
    GridView(form::Component& grid, HWND list, int dpi, uint64_t& statePushes);
    ~GridView();
    GridView(const GridView&) = delete;
    GridView& operator=(const GridView&) = delete;

    void syncAll();
    void propertyChanged(form::Prop p);
    // WM_NOTIFY from the ListView to its parent. True when it was handled; result then holds the reply.
    bool parentNotify(const NMHDR& hdr, LRESULT& result);
    // WM_NOTIFY from the header to the ListView, before the ListView sees it. True: swallow it.
    bool headerNotify(const NMHDR& hdr);

    // The list's header control (made by the list once it has a column).
    HWND header();
    bool headerCheckBoxes() const { return headerBoxes_; }

private:
    struct RowShown {
        std::vector<form::GridCell> cells;
        std::vector<int> widths;  // measured text widths of the cells, -1: not yet
        bool marked = false, selected = false;
    };
    int textWidth(HDC dc, const std::string& text) const;
    LRESULT push(UINT msg, WPARAM wp, LPARAM lp);
    void syncStyles();
    void syncColumns();
    void syncRows();
    void syncHeader();
    void syncFit();
    void setCell(int row, int col, const form::GridCell& cell, bool insert);
    void afterUserChange();

    form::Component& g_;
    HWND list_;
    HWND header_ = nullptr;
    int dpi_;
    uint64_t& pushes_;
    bool headerBoxes_ = false;
    std::vector<std::string> columnsShown_;
    std::vector<RowShown> rowsShown_;
    bool marksShown_ = false, multiShown_ = false;
    bool headerBoxShown_ = false, headerCheckedShown_ = false, headerDirty_ = true;
    HIMAGELIST headerImages_ = nullptr;  // the header's check box pictures where it has no check boxes
    int fitDone_ = 0;
    int syncing_ = 0;    // >0 while the view changes the control itself
    int inNotify_ = 0;   // >0 while a user's change reaches the model
    bool pending_ = false;
    bool stateIconSeen_ = false;  // the header reports clicks on its check box
};

}  // namespace ost::win32
