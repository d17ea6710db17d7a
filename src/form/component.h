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
//     too, and at every arrow press (also at the end of the range); the handler
//     may refuse the change. Setting from code the position it already holds is
//     no change and raises nothing. The new position is clamped to the
//     range and shown as text in the buddy edit (with thousands separators when
//     the up-down shows them); a new text raises the buddy's OnChange, as the
//     native buddy does when its up-down writes it.
//  4. Asking an up-down for its position takes a valid number typed in its buddy
//     edit (within the range); otherwise the last position stands.
//  5. Setting a combo box's ItemIndex or an edit's Text from code raises nothing
//     (an up-down writing its buddy aside, rule 3); user input raises OnChange. Where a program change must count as the user's
//     change, the caller runs the handler itself (fireChange / fireClick).
//  6. ItemIndex stays within -1 .. items-1; replacing the items keeps the index
//     only while it still points at an item.
//  7. A property change notifies the view only when the value really changed.
//  8. A character typed into an edit raises its OnKeyPress before the edit takes
//     it; the handler may replace the character, or set it to the null character
//     to swallow it. Leaving a control raises its OnExit; when that handler moves
//     the focus (back) elsewhere, the focus stays where the handler put it.
//  9. A grid (Kind::Grid, a string grid with cell pictures) holds header texts
//     (its columns) and rows of cells, each cell a text and an icon of the
//     program's shared list of ten (-1: none). With marks on, every row carries
//     a check mark and the header may show a check mark of its own; setting the
//     header mark, from code or by the user, sets or clears every row's mark.
//     A user's click on a row's mark or on the header mark changes the mark and
//     raises OnChange; marks and selection set from code raise nothing. Rows
//     are selected whole; with multi-select off, selecting a row deselects the
//     others. Between beginUpdate and endUpdate the grid notifies nothing;
//     endUpdate sends what changed at once. fitColumns asks the view to fit the
//     widths of a range of columns to their contents (a request, kept in the
//     model, so a view made later fits its columns too).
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
    Grid,
    ProgressBar,  // Position within Range, shown as a bar
};
const char* kindName(Kind k);

enum class Prop {
    Caption, Hint, Enabled, Visible, Checked, ItemIndex, Items, Position, Range, Text,
    FontColor, Bounds, TabOrder, ScrollPos, ImageIndex, Picture, Notes, Interval, Focus, Brush,
    GridColumns,  // header texts
    GridRows,     // rows, cells, row marks or selection
    GridHeader,   // the header mark, shown or set
    GridFit,      // a new request to fit column widths
};

// One cell of a grid: its text and an icon of the shared list (-1: none).
struct GridCell {
    std::string text;
    int icon = -1;
    bool operator==(const GridCell&) const = default;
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
using Handler = std::function<void(Component& sender)>;
using ChangingHandler = std::function<void(Component& sender, bool& allowChange)>;
// The typed character (a UTF-16 code unit), in-out: 0 swallows it.
using KeyPressHandler = std::function<void(Component& sender, char16_t& key)>;

class Observer {
public:
    virtual ~Observer() = default;
    virtual void propertyChanged(Component& c, Prop p) = 0;
};

class Component {
public:
    Component(Form& form, Kind kind, std::string name, Component* parent, int index);
    ~Component();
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

    // Up-down (and a progress bar's range and position).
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

    // Font colour (a Shape draws its fill with brushColor).
    Color fontColor() const { return fontColor_; }
    void setFontColor(Color c);
    // A shape's fill: a shape without one is drawn as a frame only (the red
    // highlight frames); one with a brush is a filled swatch (colour previews).
    bool hasBrush() const { return hasBrush_; }
    Color brushColor() const { return brushColor_; }
    void setBrushColor(Color c);
    // The outline of a filled shape: its colour and style (0 solid, 1 dotted,
    // 2 dashed). Notifies Brush.
    Color penColor() const { return penColor_; }
    void setPenColor(Color c);
    int penStyle() const { return penStyle_; }
    void setPenStyle(int style);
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
    // Design values of the native control: an edit that takes no typing, an edit
    // whose text stands at its right edge, an up-down that writes thousands
    // separators into its buddy.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    bool alignRight() const { return alignRight_; }
    void setAlignRight(bool v) { alignRight_ = v; }
    bool thousands() const { return thousands_; }
    void setThousands(bool v) { thousands_ = v; }

    // Timer.
    int interval() const { return interval_; }
    void setInterval(int ms);

    // Menu item shortcut, as a virtual-key code (0 = none).
    int shortcut() const { return shortcut_; }
    void setShortcut(int vk) { shortcut_ = vk; }

    // Grid (rule 9). Rows and columns count from 0; the header row is not a row.
    const std::vector<std::string>& columns() const;
    void setColumns(std::vector<std::string> titles);
    void setColumnTitle(size_t col, const std::string& title);
    int rowCount() const;
    // Adds a row at the end; returns its index.
    int addRow(std::vector<GridCell> cells = {}, bool marked = false);
    void clearRows();
    // The cell, or an empty one outside the rows or the row's cells.
    const GridCell& cell(int row, int col) const;
    void setCell(int row, int col, GridCell cell);  // outside the rows: ignored
    bool hasMarks() const;
    void setHasMarks(bool v);
    bool rowMarked(int row) const;
    void setRowMarked(int row, bool v);
    bool headerMarkShown() const;
    void setHeaderMarkShown(bool v);
    bool headerMark() const;
    void setHeaderMark(bool v);  // sets or clears every row's mark too
    bool multiSelect() const;
    void setMultiSelect(bool v);
    bool rowSelected(int row) const;
    std::vector<int> selectedRows() const;
    void selectRow(int row);  // this row alone; -1 clears the selection
    void setRowSelected(int row, bool v);
    void beginUpdate();
    void endUpdate();
    bool updating() const;
    void fitColumns(int first, int last);
    // The last fit request: its columns and a number that grows with each request.
    int fitFirst() const;
    int fitLast() const;
    int fitSerial() const;
    // User input from the view.
    void userToggleMark(int row);
    void userToggleHeaderMark();

    // Free-form tag for the program's own use (a tweak identifier, for example).
    int tag() const { return tag_; }
    void setTag(int v) { tag_ = v; }

    // Events.
    // The view raises OnMouseEnter when the pointer comes over a control,
    // OnMouseMove at every move over it (after OnMouseEnter), OnMouseLeave when it
    // goes; a disabled control raises them too. OnEnter and OnExit follow the focus.
    Handler onClick, onChange, onTimer, onMouseEnter, onMouseMove, onMouseLeave, onEnter, onExit;
    ChangingHandler onChanging;
    KeyPressHandler onKeyPress;

    // Runs the handler as if the user had acted (no state change of its own).
    void fireClick() { if (onClick) onClick(*this); }
    void fireChange() { if (onChange) onChange(*this); }

    // User input, as the view reports it: changes the state and raises the event
    // a user's action raises.
    void userClick();                // check box toggles, radio button checks, button/menu/link clicks
    void userSelect(int itemIndex);  // combo box selection
    void userEditText(const std::string& text);
    void userStep(int delta);        // up-down arrow: position +/- increment through OnChanging
    // A character typed into an edit (rule 8); returns what the edit is to take (0: nothing).
    char16_t userKeyPress(char16_t key);

    // Internal: used by Form while building.
    void addChild(Component* c) { children_.push_back(c); }

private:
    struct GridData;
    GridData& grid();
    const GridData* gridData() const { return grid_.get(); }
    void notify(Prop p);
    void setCheckedInternal(bool v, bool siblings);
    void changePosition(int v, bool arrow);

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
    Color brushColor_ = 0xFFFFFF;
    bool hasBrush_ = false;
    Color penColor_ = kBlack;
    int penStyle_ = 0;
    Bounds bounds_;
    unsigned anchors_ = AnchorLeft | AnchorTop;
    int tabOrder_ = 0, scrollPos_ = 0, imageIndex_ = -1;
    std::shared_ptr<const std::vector<uint8_t>> picture_;
    char passwordChar_ = 0;
    int maxLength_ = 0;
    bool readOnly_ = false, alignRight_ = false, thousands_ = false;
    int interval_ = 1000;
    int shortcut_ = 0;
    int tag_ = 0;
    std::unique_ptr<GridData> grid_;  // grids only
};

}  // namespace ost::form
