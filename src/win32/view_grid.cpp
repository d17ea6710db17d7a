#include "win32/view_grid.h"

#include <versionhelpers.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "win32/platform_win32.h"
#include "win32/view_picture.h"

namespace ost::win32 {

using form::Component;
using form::GridCell;
using form::Prop;

namespace {

constexpr int kListIcons = 10;
constexpr int kColumnWidth = 80;  // design pixels, until the columns are fitted

std::vector<uint8_t> programResource(const std::wstring& name) {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC r = FindResourceW(self, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (r == nullptr) return {};
    const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(self, r)));
    const DWORD n = SizeofResource(self, r);
    return p == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(p, p + n);
}

// Header check boxes came with the common controls 6 of Windows Vista; the
// list says which version of the controls it runs as.
bool haveHeaderCheckBoxes(HWND list) {
    return IsWindowsVistaOrGreater() && SendMessageW(list, CCM_GETVERSION, 0, 0) >= 6;
}

// Two check box pictures, clear and ticked, for a header without check boxes of its own.
HIMAGELIST checkBoxImages(int px) {
    HIMAGELIST list = ImageList_Create(px, px, ILC_COLOR32, 2, 0);
    if (list == nullptr) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    for (UINT state : {0u, static_cast<UINT>(DFCS_CHECKED)}) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = px;
        bi.bmiHeader.biHeight = -px;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bmp == nullptr) continue;
        std::memset(bits, 0, static_cast<size_t>(px) * px * 4);
        HGDIOBJ old = SelectObject(dc, bmp);
        const int inset = std::max(1, px / 8);
        RECT box{inset, inset, px - inset, px - inset};
        DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | state);
        SelectObject(dc, old);
        GdiFlush();
        // GDI leaves alpha at 0: the box is opaque, the margin around it transparent.
        auto* px32 = static_cast<uint8_t*>(bits);
        for (int y = 0; y < px; ++y)
            for (int x = 0; x < px; ++x)
                if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) px32[4 * (y * px + x) + 3] = 0xFF;
                else std::memset(px32 + 4 * (y * px + x), 0, 4);
        ImageList_Add(list, bmp, nullptr);
        DeleteObject(bmp);
    }
    DeleteDC(dc);
    return list;
}

int stateImage(bool marked) { return marked ? 2 : 1; }  // the check boxes' state images: 1 clear, 2 ticked

}  // namespace

HIMAGELIST loadListIcons(int px) {
    HIMAGELIST list = ImageList_Create(px, px, ILC_COLOR32, kListIcons, 0);
    if (list == nullptr) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    for (int i = 0; i < kListIcons; ++i) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = px;
        bi.bmiHeader.biHeight = -px;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bmp == nullptr) continue;
        std::memset(bits, 0, static_cast<size_t>(px) * px * 4);
        if (auto pic = Picture::decode(programResource(L"RESTORE_ICON_" + std::to_wstring(i)))) {
            HGDIOBJ old = SelectObject(dc, bmp);
            pic->paint(dc, RECT{0, 0, px, px}, MulDiv(96, px, std::max(1, pic->width())));
            SelectObject(dc, old);
            GdiFlush();
        }
        ImageList_Add(list, bmp, nullptr);
        DeleteObject(bmp);
    }
    DeleteDC(dc);
    return list;
}

GridView::GridView(Component& grid, HWND list, int dpi, uint64_t& statePushes)
    : g_(grid), list_(list), dpi_(dpi), pushes_(statePushes) {
    // The list owns its image list and destroys it with itself.
    SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(loadListIcons(MulDiv(16, dpi_, 96))));
}

GridView::~GridView() {
    if (headerImages_ != nullptr) ImageList_Destroy(headerImages_);  // a header does not own its image list
}

HWND GridView::header() {
    if (header_ == nullptr && IsWindow(list_)) {
        header_ = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
        headerBoxes_ = header_ != nullptr && haveHeaderCheckBoxes(list_);
        if (headerBoxes_)
            SetWindowLongPtrW(header_, GWL_STYLE, GetWindowLongPtrW(header_, GWL_STYLE) | HDS_CHECKBOXES);
    }
    return header_;
}

LRESULT GridView::push(UINT msg, WPARAM wp, LPARAM lp) {
    ++pushes_;
    return SendMessageW(list_, msg, wp, lp);
}

void GridView::syncAll() {
    if (!IsWindow(list_)) return;
    syncStyles();
    syncColumns();
    syncRows();
    syncHeader();
    syncFit();
}

void GridView::propertyChanged(Prop p) {
    if (inNotify_ > 0) {
        pending_ = true;  // synced once the user's change has gone through
        return;
    }
    if (!IsWindow(list_)) return;
    switch (p) {
        case Prop::GridColumns:
            syncColumns();
            syncHeader();
            break;
        case Prop::GridRows:
            syncStyles();
            syncRows();
            syncHeader();
            break;
        case Prop::GridHeader: syncHeader(); break;
        case Prop::GridFit: syncFit(); break;
        default: break;
    }
}

void GridView::syncStyles() {
    const DWORD want = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | (g_.hasMarks() ? LVS_EX_CHECKBOXES : 0);
    const DWORD mask = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_CHECKBOXES;
    if ((static_cast<DWORD>(SendMessageW(list_, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)) & mask) != want) {
        push(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, want);
    }
    if (g_.hasMarks() != marksShown_) {
        // Turning the check boxes on or off resets every row's state image.
        marksShown_ = g_.hasMarks();
        for (auto& r : rowsShown_) r.marked = !g_.rowMarked(static_cast<int>(&r - rowsShown_.data()));
    }
    if (g_.multiSelect() != multiShown_) {
        multiShown_ = g_.multiSelect();
        const LONG_PTR style = GetWindowLongPtrW(list_, GWL_STYLE);
        ++pushes_;
        SetWindowLongPtrW(list_, GWL_STYLE, multiShown_ ? style & ~LVS_SINGLESEL : style | LVS_SINGLESEL);
    }
}

void GridView::syncColumns() {
    const auto& want = g_.columns();
    ++syncing_;
    bool changedCount = false;
    while (columnsShown_.size() > want.size()) {
        push(LVM_DELETECOLUMN, columnsShown_.size() - 1, 0);
        columnsShown_.pop_back();
        changedCount = true;
    }
    for (size_t i = 0; i < want.size(); ++i) {
        std::wstring text = wide(want[i]);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT;
        col.pszText = text.data();
        if (i >= columnsShown_.size()) {
            col.mask |= LVCF_WIDTH | LVCF_SUBITEM;
            col.cx = MulDiv(kColumnWidth, dpi_, 96);
            col.iSubItem = static_cast<int>(i);
            push(LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
            columnsShown_.push_back(want[i]);
            changedCount = true;
        } else if (columnsShown_[i] != want[i]) {
            push(LVM_SETCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
            columnsShown_[i] = want[i];
        }
    }
    --syncing_;
    if (changedCount) {
        // The cells of the columns that came or went are shown again from the model.
        for (auto& r : rowsShown_)
            if (r.cells.size() > 1) r.cells.resize(1);
        syncRows();
        headerDirty_ = true;  // a first column made anew has a plain header item
    }
}

void GridView::setCell(int row, int col, const GridCell& cell, bool insert) {
    std::wstring text = wide(cell.text);
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = row;
    it.iSubItem = col;
    it.pszText = text.data();
    it.iImage = cell.icon >= 0 ? cell.icon : I_IMAGENONE;
    push(insert ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    RowShown& shown = rowsShown_[static_cast<size_t>(row)];
    if (shown.cells.size() <= static_cast<size_t>(col)) shown.cells.resize(static_cast<size_t>(col) + 1);
    if (shown.widths.size() <= static_cast<size_t>(col)) shown.widths.resize(static_cast<size_t>(col) + 1, -1);
    shown.cells[static_cast<size_t>(col)] = cell;
    shown.widths[static_cast<size_t>(col)] = -1;
}

void GridView::syncRows() {
    const int want = g_.rowCount();
    const int cols = std::max<int>(1, static_cast<int>(columnsShown_.size()));
    ++syncing_;
    const bool bulk = std::abs(want - static_cast<int>(rowsShown_.size())) > 16;
    if (bulk) SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    if (want == 0 && !rowsShown_.empty()) {
        push(LVM_DELETEALLITEMS, 0, 0);
        rowsShown_.clear();
    }
    while (static_cast<int>(rowsShown_.size()) > want) {
        push(LVM_DELETEITEM, rowsShown_.size() - 1, 0);
        rowsShown_.pop_back();
    }
    for (int r = 0; r < want; ++r) {
        const bool fresh = r >= static_cast<int>(rowsShown_.size());
        if (fresh) {
            rowsShown_.push_back({});
            setCell(r, 0, g_.cell(r, 0), true);
        }
        RowShown& shown = rowsShown_[static_cast<size_t>(r)];
        for (int c = fresh ? 1 : 0; c < cols; ++c) {
            const GridCell& cell = g_.cell(r, c);
            if (static_cast<size_t>(c) >= shown.cells.size() || shown.cells[static_cast<size_t>(c)] != cell)
                setCell(r, c, cell, false);
        }
        LVITEMW st{};
        if (g_.hasMarks() && (fresh || shown.marked != g_.rowMarked(r))) {
            st.stateMask = LVIS_STATEIMAGEMASK;
            st.state = INDEXTOSTATEIMAGEMASK(stateImage(g_.rowMarked(r)));
            push(LVM_SETITEMSTATE, r, reinterpret_cast<LPARAM>(&st));
            shown.marked = g_.rowMarked(r);
        }
        if (fresh ? g_.rowSelected(r) : shown.selected != g_.rowSelected(r)) {
            st.stateMask = LVIS_SELECTED;
            st.state = g_.rowSelected(r) ? LVIS_SELECTED : 0;
            push(LVM_SETITEMSTATE, r, reinterpret_cast<LPARAM>(&st));
            if (g_.rowSelected(r)) push(LVM_ENSUREVISIBLE, r, FALSE);
        }
        shown.selected = g_.rowSelected(r);
    }
    if (bulk) {
        SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_, nullptr, TRUE);
    }
    --syncing_;
}

void GridView::syncHeader() {
    if (columnsShown_.empty() || header() == nullptr) return;
    const bool box = g_.hasMarks() && g_.headerMarkShown();
    const bool checked = box && g_.headerMark();
    if (!headerDirty_ && box == headerBoxShown_ && checked == headerCheckedShown_) return;
    headerDirty_ = false;
    HDITEMW hi{};
    hi.mask = HDI_FORMAT;
    SendMessageW(header_, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&hi));
    if (headerBoxes_) {
        hi.fmt &= ~(HDF_CHECKBOX | HDF_CHECKED | HDF_FIXEDWIDTH);
        if (box) hi.fmt |= HDF_CHECKBOX | HDF_FIXEDWIDTH;
        if (checked) hi.fmt |= HDF_CHECKED;
    } else {
        if (box && headerImages_ == nullptr) {
            headerImages_ = checkBoxImages(MulDiv(16, dpi_, 96));
            SendMessageW(header_, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(headerImages_));
        }
        hi.mask |= HDI_IMAGE;
        hi.fmt &= ~HDF_IMAGE;
        if (box) hi.fmt |= HDF_IMAGE;
        hi.iImage = checked ? 1 : 0;
    }
    ++pushes_;
    SendMessageW(header_, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&hi));
    headerBoxShown_ = box;
    headerCheckedShown_ = checked;
}

int GridView::textWidth(HDC dc, const std::string& text) const {
    if (text.empty()) return 0;
    const std::wstring w = wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    return size.cx;
}

void GridView::syncFit() {
    if (g_.fitSerial() == fitDone_) return;
    fitDone_ = g_.fitSerial();
    const int last = std::min(g_.fitLast(), static_cast<int>(columnsShown_.size()) - 1);
    const int first = std::max(0, g_.fitFirst());
    if (first > last) return;
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0)));
    const int pad = MulDiv(14, dpi_, 96);           // the list's margins around a text
    const int picture = MulDiv(16 + 4, dpi_, 96);   // an icon or a check box and its gap
    for (int c = first; c <= last; ++c) {
        int width = textWidth(dc, columnsShown_[static_cast<size_t>(c)]) + pad;
        if (c == 0 && headerBoxShown_) width += picture;
        for (auto& row : rowsShown_) {
            if (static_cast<size_t>(c) >= row.cells.size()) continue;
            int& measured = row.widths[static_cast<size_t>(c)];
            if (measured < 0) measured = textWidth(dc, row.cells[static_cast<size_t>(c)].text);
            int w = measured + pad;
            // The first column keeps room for an icon, and for the check box where rows are marked;
            // the others for an icon even where a cell has none (Wine's list indents every subitem's text).
            if (c == 0) w += picture + (g_.hasMarks() ? picture : 0);
            else w += picture;
            width = std::max(width, w);
        }
        if (SendMessageW(list_, LVM_GETCOLUMNWIDTH, c, 0) != width) push(LVM_SETCOLUMNWIDTH, c, width);
    }
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
}

void GridView::afterUserChange() {
    if (inNotify_ > 0) return;
    pending_ = false;
    syncAll();  // the handler may have refused or changed what the user did
}

bool GridView::parentNotify(const NMHDR& hdr, LRESULT& result) {
    if (hdr.code != LVN_ITEMCHANGED) return false;
    result = 0;
    if (syncing_ > 0) return true;
    const auto& nm = reinterpret_cast<const NMLISTVIEW&>(hdr);
    if (nm.iItem < 0 || nm.iItem >= static_cast<int>(rowsShown_.size()) || !(nm.uChanged & LVIF_STATE)) return true;
    RowShown& shown = rowsShown_[static_cast<size_t>(nm.iItem)];
    const UINT changed = nm.uNewState ^ nm.uOldState;
    ++inNotify_;
    if (changed & LVIS_SELECTED) {
        shown.selected = (nm.uNewState & LVIS_SELECTED) != 0;
        g_.setRowSelected(nm.iItem, shown.selected);
    }
    if (g_.hasMarks() && (changed & LVIS_STATEIMAGEMASK)) {
        const bool marked = ((nm.uNewState & LVIS_STATEIMAGEMASK) >> 12) == static_cast<UINT>(stateImage(true));
        shown.marked = marked;
        if (g_.rowMarked(nm.iItem) != marked) g_.userToggleMark(nm.iItem);
    }
    --inNotify_;
    afterUserChange();
    return true;
}

bool GridView::headerNotify(const NMHDR& hdr) {
    const auto& nm = reinterpret_cast<const NMHEADERW&>(hdr);
    const bool stateIcon = hdr.code == HDN_ITEMSTATEICONCLICK;
    const bool click = hdr.code == HDN_ITEMCLICKW || hdr.code == HDN_ITEMCLICKA;
    if ((!stateIcon && !click) || nm.iItem != 0 || !g_.hasMarks() || !g_.headerMarkShown()) return false;
    if (stateIcon) stateIconSeen_ = true;
    // Where the header reports clicks on its check box, a click beside it is a plain column click.
    if (click && headerBoxes_ && stateIconSeen_) return false;
    ++inNotify_;
    g_.userToggleHeaderMark();
    --inNotify_;
    afterUserChange();
    return stateIcon;  // the check box's own click: the list does nothing more with it
}

}  // namespace ost::win32
