// Headless window and control model.
//
// A Form owns its components in creation order and finds them by name; the
// Win32 view renders them as native controls and keeps both in step. The
// framework rules that the program's handlers rely on live here, in one place:
//
//  1. Setting a check box or radio button to a new state raises its OnClick,
//     from code as from the user; setting the state it already has raises nothing.
//  2. Checking a radio button unchecks the other radio buttons of the same
//     parent; each of them raises its own OnClick for that change too.
//  3. An up-down raises OnChanging before every change of its position, from code
//     too; the handler may refuse the change. The new position is clamped to the
//     range and shown as text in the buddy edit.
//  4. Asking an up-down for its position takes a valid number typed in its buddy
//     edit (within the range); otherwise the last position stands.
//  5. Setting a combo box's ItemIndex or an edit's Text from code raises nothing;
//     user input raises OnChange. Where a program change must count as the user's
//     change, the caller runs the handler itself (fireChange / fireClick).
//  6. ItemIndex stays within -1 .. items-1; replacing the items keeps the index
//     only while it still points at an item.
//  7. A property change notifies the view only when the value really changed.
//  8. A grid (Kind::Grid) holds rows of cells; row 0 is the header. Changing
//     cells, marks or rows notifies Prop::Cells, the selection Prop::Selection;
//     between beginUpdate and endUpdate nothing is notified, and endUpdate sends
//     one Prop::Cells when anything changed. Clicking the header's check box
//     (userClickHeaderMark) sets or clears every row's mark and raises OnClick;
//     clicking a row's mark (userClickRowMark) toggles it and raises OnClick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ost::form {

enum class Kind {
    Form,
    ScrollBox,  // a section page
    GroupBox,   // titled tweak group ("agb" names) or plain frame
    Panel,
    CheckBox,
    RadioButton,
    ComboBox,
    Edit,
    UpDown,
    Label,
    LinkLabel,
    Button,
    Image,
    Shape,
    MainMenu,
    PopupMenu,
    MenuItem,
    Timer,
    Grid,  // rows of text cells with icons, a mark per row (see Grid below)
};
const char* kindName(Kind k);

enum class Prop {
    Caption, Hint, Enabled, Visible, Checked, ItemIndex, Items, Position, Range, Text,
    FontColor, Bounds, TabOrder, ScrollPos, ImageIndex, Picture, Notes, Interval, Focus,
    Cells, Selection,
};

// Anchor bits.
enum Anchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Bounds&) const = default;
};

// A colour as 0x00BBGGRR, the Windows COLORREF layout.
using Color = uint32_t;
constexpr Color kBlack = 0;
constexpr Color rgb(int r, int g, int b) { return static_cast<Color>(r | (g << 8) | (b << 16)); }

class Component;
class Form;

// The contents of a grid: a string grid with cell pictures, as the restore
// window's tweak list and log use it. Row 0 is the header row (its texts are
// the column titles); rows 1.. hold the data. Column 0 of a grid with marks
// shows a check box per data row and, when headerMark() is on, one in the
// header that stands for all of them. Icons are indexes into the window's
// image list (-1 = none). The view draws the cells and sizes each column to
// its widest text; the model holds no pixels.
struct GridCell {
    std::string text;
    int icon = -1;
    bool operator==(const GridCell&) const = default;
};

class Grid {
public:
    int colCount() const { return cols_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }  // with the header row
    const GridCell& cell(int col, int row) const { return rows_.at(row).cells.at(col); }
    bool rowMark(int row) const { return rows_.at(row).mark; }
    bool headerMark() const { return headerMark_; }        // the header shows its check box
    bool headerChecked() const { return headerChecked_; }  // state of that check box
    bool selected(int row) const { return rows_.at(row).selected; }
    std::vector<int> selectedRows() const;
    bool multiSelect() const { return multiSelect_; }

private:
    friend class Component;
    struct Row {
        std::vector<GridCell> cells;
        bool mark = false, selected = false;
    };
    int cols_ = 1;
    std::vector<Row> rows_{Row{{GridCell{}}}};
    bool headerMark_ = false, headerChecked_ = false, multiSelect_ = false;
};

using Handler = std::function<void(Component& sender)>;
using ChangingHandler = std::function<void(Component& sender, bool& allowChange)>;

class Observer {
public:
    virtual ~Observer() = default;
    virtual void propertyChanged(Component& c, Prop p) = 0;
};

class Component {
public:
    Component(Form& form, Kind kind, std::string name, Component* parent, int index);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Form& form() const { return form_; }
    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Component* parent() const { return parent_; }
    int index() const { return index_; }  // creation order in the form
    const std::vector<Component*>& children() const { return children_; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& v);
    const std::string& hint() const { return hint_; }
    void setHint(const std::string& v);
    const std::string& notes() const { return notes_; }  // second line of a glow button
    void setNotes(const std::string& v);

    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Visible itself and through every parent.
    bool showing() const;

    bool checked() const { return checked_; }
    void setChecked(bool v);  // rules 1 and 2

    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);  // rule 6
    void setItem(size_t i, const std::string& text);
    void addItem(const std::string& text);
    void clearItems();
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int v);  // rule 5, rule 6

    // Up-down.
    int min() const { return min_; }
    int max() const { return max_; }
    void setRange(int min, int max);
    int position() const;  // rule 4
    void setPosition(int v);  // rule 3
    Component* associate() const { return associate_; }
    void setAssociate(Component* edit);

    // Edit text (also a combo box's edit part).
    const std::string& text() const { return text_; }
    void setText(const std::string& v);  // rule 5

    Color fontColor() const { return fontColor_; }
    void setFontColor(Color c);
    bool ownFont() const { return ownFont_; }  // the skin's custom-font switch
    void setOwnFont(bool v) { ownFont_ = v; }

    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& b);
    void setLeft(int v) { setBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
    void setTop(int v) { setBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
    void setWidth(int v) { setBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
    unsigned anchors() const { return anchors_; }
    void setAnchors(unsigned a) { anchors_ = a; }

    int tabOrder() const { return tabOrder_; }
    void setTabOrder(int v);
    int scrollPos() const { return scrollPos_; }  // vertical scroll position of a page
    void setScrollPos(int v);
    int imageIndex() const { return imageIndex_; }
    void setImageIndex(int v);

    // Picture: encoded image bytes (PNG/JPEG/ICO) or empty.
    const std::shared_ptr<const std::vector<uint8_t>>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<const std::vector<uint8_t>> p);

    // Edit extras.
    char passwordChar() const { return passwordChar_; }
    void setPasswordChar(char c);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int v) { maxLength_ = v; }

    // Timer.
    int interval() const { return interval_; }
    void setInterval(int ms);

    // Menu item shortcut, as a virtual-key code (0 = none).
    int shortcut() const { return shortcut_; }
    void setShortcut(int vk) { shortcut_ = vk; }

    // Free-form tag for the program's own use (a tweak identifier, for example).
    int tag() const { return tag_; }
    void setTag(int v) { tag_ = v; }

    // Grid (Kind::Grid; rule 8). Every call on another kind throws std::logic_error.
    const Grid& grid() const;
    void setColCount(int n);                 // columns of every row, at least 1
    void setRowCount(int n);                 // rows with the header, at least 1; new rows are empty
    int addRow();                            // appends an empty row; returns its index
    void setCell(int col, int row, const std::string& text, int icon = -1);
    void setCellText(int col, int row, const std::string& text);  // keeps the icon
    void setRowMark(int row, bool mark);
    void setHeaderMark(bool shown, bool checked);
    void selectOnly(int row);                // selects this row alone (-1: none)
    void setMultiSelect(bool v);
    void beginUpdate();
    void endUpdate();
    // User input on a grid, as the view reports it.
    void userClickHeaderMark();
    void userClickRowMark(int row);
    void userSelectRows(const std::vector<int>& rows);

    // Events.
    Handler onClick, onChange, onTimer, onMouseEnter, onMouseLeave, onEnter, onExit;
    ChangingHandler onChanging;

    // Runs the handler as if the user had acted (no state change of its own).
    void fireClick() { if (onClick) onClick(*this); }
    void fireChange() { if (onChange) onChange(*this); }

    // User input, as the view reports it: changes the state and raises the event
    // a user's action raises.
    void userClick();                // check box toggles, radio button checks, button/menu/link clicks
    void userSelect(int itemIndex);  // combo box selection
    void userEditText(const std::string& text);
    void userStep(int delta);        // up-down arrow: position +/- increment through OnChanging

    // Internal: used by Form while building.
    void addChild(Component* c) { children_.push_back(c); }

private:
    void notify(Prop p);
    void setCheckedInternal(bool v, bool siblings);

    Form& form_;
    Kind kind_;
    std::string name_;
    Component* parent_;
    int index_;
    std::vector<Component*> children_;

    std::string caption_, hint_, notes_, text_;
    bool enabled_ = true, visible_ = true, checked_ = false, ownFont_ = false;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int min_ = 0, max_ = 100, position_ = 0;
    Component* associate_ = nullptr;
    Color fontColor_ = kBlack;
    Bounds bounds_;
    unsigned anchors_ = AnchorLeft | AnchorTop;
    int tabOrder_ = 0, scrollPos_ = 0, imageIndex_ = -1;
    std::shared_ptr<const std::vector<uint8_t>> picture_;
    char passwordChar_ = 0;
    int maxLength_ = 0;
    int interval_ = 1000;
    int shortcut_ = 0;
    int tag_ = 0;
    std::unique_ptr<Grid> grid_;
    int gridUpdates_ = 0;
    bool gridDirty_ = false;
    Grid& gridForChange();
    void gridChanged();
};

}  // namespace ost::form
