#include "form/form.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "base/utf.h"

namespace ost::form {

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Form: return "Form";
        case Kind::ScrollBox: return "ScrollBox";
        case Kind::GroupBox: return "GroupBox";
        case Kind::Panel: return "Panel";
        case Kind::CheckBox: return "CheckBox";
        case Kind::RadioButton: return "RadioButton";
        case Kind::ComboBox: return "ComboBox";
        case Kind::Edit: return "Edit";
        case Kind::UpDown: return "UpDown";
        case Kind::Label: return "Label";
        case Kind::LinkLabel: return "LinkLabel";
        case Kind::Button: return "Button";
        case Kind::Image: return "Image";
        case Kind::Shape: return "Shape";
        case Kind::MainMenu: return "MainMenu";
        case Kind::PopupMenu: return "PopupMenu";
        case Kind::MenuItem: return "MenuItem";
        case Kind::Timer: return "Timer";
        case Kind::Grid: return "Grid";
        case Kind::ProgressBar: return "ProgressBar";
    }
    return "?";
}

// ---- Component ----

Component::Component(Form& form, Kind kind, std::string name, Component* parent, int index)
    : form_(form), kind_(kind), name_(std::move(name)), parent_(parent), index_(index) {
    if (kind_ == Kind::Timer) enabled_ = false;
}

Component::~Component() = default;

struct Component::GridData {
    struct Row {
        std::vector<GridCell> cells;
        bool marked = false;
        bool selected = false;
    };
    std::vector<std::string> columns;
    std::vector<Row> rows;
    bool marks = false, headerShown = false, header = false, multiSelect = false;
    int fitFirst = 0, fitLast = -1, fitSerial = 0;
    int updating = 0;
    std::set<Prop> held;  // changes kept back while updating
};

Component::GridData& Component::grid() {
    if (!grid_) grid_ = std::make_unique<GridData>();
    return *grid_;
}

void Component::notify(Prop p) {
    if (grid_ && grid_->updating > 0) {
        grid_->held.insert(p);
        return;
    }
    if (Observer* o = form_.observer()) o->propertyChanged(*this, p);
}

#define OST_SET(field, value, prop) \
    do {                            \
        if (field == (value)) return; \
        field = (value);            \
        notify(prop);               \
    } while (0)

void Component::setCaption(const std::string& v) { OST_SET(caption_, v, Prop::Caption); }
void Component::setHint(const std::string& v) { OST_SET(hint_, v, Prop::Hint); }
void Component::setNotes(const std::string& v) { OST_SET(notes_, v, Prop::Notes); }
void Component::setEnabled(bool v) { OST_SET(enabled_, v, Prop::Enabled); }
void Component::setVisible(bool v) { OST_SET(visible_, v, Prop::Visible); }
void Component::setFontColor(Color c) { OST_SET(fontColor_, c, Prop::FontColor); }
void Component::setBrushColor(Color c) {
    if (hasBrush_ && brushColor_ == c) return;
    hasBrush_ = true;
    brushColor_ = c;
    notify(Prop::Brush);
}
void Component::setPenColor(Color c) { OST_SET(penColor_, c, Prop::Brush); }
void Component::setPenStyle(int style) { OST_SET(penStyle_, style, Prop::Brush); }
void Component::setBounds(const Bounds& b) { OST_SET(bounds_, b, Prop::Bounds); }
void Component::setTabOrder(int v) { OST_SET(tabOrder_, v, Prop::TabOrder); }
void Component::setScrollPos(int v) { OST_SET(scrollPos_, std::max(0, v), Prop::ScrollPos); }
void Component::setImageIndex(int v) { OST_SET(imageIndex_, v, Prop::ImageIndex); }
void Component::setPasswordChar(char c) { OST_SET(passwordChar_, c, Prop::Text); }
void Component::setInterval(int ms) { OST_SET(interval_, ms, Prop::Interval); }
void Component::setText(const std::string& v) { OST_SET(text_, v, Prop::Text); }

void Component::setPicture(std::shared_ptr<const std::vector<uint8_t>> p) {
    if (picture_ == p) return;
    picture_ = std::move(p);
    notify(Prop::Picture);
}

bool Component::showing() const {
    for (const Component* c = this; c != nullptr; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Component::setChecked(bool v) { setCheckedInternal(v, true); }

void Component::setCheckedInternal(bool v, bool siblings) {
    if (checked_ == v) return;
    checked_ = v;
    notify(Prop::Checked);
    if (kind_ == Kind::RadioButton && v && siblings && parent_ != nullptr) {
        for (Component* s : parent_->children_)
            if (s != this && s->kind_ == Kind::RadioButton && s->checked_) s->setCheckedInternal(false, false);
    }
    if ((kind_ == Kind::CheckBox || kind_ == Kind::RadioButton) && onClick) onClick(*this);
}

void Component::setItems(std::vector<std::string> items) {
    if (items_ == items) return;
    items_ = std::move(items);
    notify(Prop::Items);
    if (itemIndex_ >= static_cast<int>(items_.size())) {
        itemIndex_ = -1;
        notify(Prop::ItemIndex);
    }
}

void Component::setItem(size_t i, const std::string& text) {
    if (i >= items_.size() || items_[i] == text) return;
    items_[i] = text;
    notify(Prop::Items);
}

void Component::addItem(const std::string& text) {
    items_.push_back(text);
    notify(Prop::Items);
}

void Component::clearItems() { setItems({}); }

void Component::setItemIndex(int v) {
    if (v < -1 || v >= static_cast<int>(items_.size())) v = -1;
    OST_SET(itemIndex_, v, Prop::ItemIndex);
}

void Component::setRange(int min, int max) {
    if (min_ == min && max_ == max) return;
    min_ = min;
    max_ = max;
    notify(Prop::Range);
    if (position_ < min_ || position_ > max_) {
        position_ = std::clamp(position_, min_, std::max(min_, max_));
        notify(Prop::Position);
    }
}

int Component::position() const {
    if (associate_ != nullptr) {
        if (auto typed = parseInt32(associate_->text()); typed && *typed >= min_ && *typed <= max_) return *typed;
    }
    return position_;
}

namespace {
// The number as an up-down writes it into its buddy: "12,345" with separators.
std::string upDownText(int v, bool thousands) {
    std::string digits = std::to_string(v < 0 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
    if (thousands)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return v < 0 ? "-" + digits : digits;
}
}  // namespace

void Component::setPosition(int v) { changePosition(v, false); }

void Component::changePosition(int v, bool arrow) {
    v = std::clamp(v, min_, std::max(min_, max_));
    const bool changed = position_ != v;
    if ((changed || arrow) && onChanging) {
        bool allow = true;
        onChanging(*this, allow);
        if (!allow) return;
    }
    position_ = v;
    if (changed) notify(Prop::Position);
    if (associate_ != nullptr) {
        const std::string text = upDownText(v, thousands_);
        if (associate_->text() != text) {
            associate_->setText(text);
            associate_->fireChange();
        }
    }
}

void Component::setAssociate(Component* edit) {
    associate_ = edit;
    if (edit != nullptr) edit->setText(upDownText(position_, thousands_));
}

void Component::userClick() {
    switch (kind_) {
        case Kind::CheckBox: setChecked(!checked_); break;
        case Kind::RadioButton:
            if (!checked_) setChecked(true);
            break;
        default: fireClick(); break;
    }
}

void Component::userSelect(int index) {
    const int before = itemIndex_;
    setItemIndex(index);
    if (itemIndex_ != before || kind_ == Kind::ComboBox) fireChange();
}

void Component::userEditText(const std::string& text) {
    if (text_ == text) return;
    setText(text);
    fireChange();
}

void Component::userStep(int delta) { changePosition(position() + delta, true); }

char16_t Component::userKeyPress(char16_t key) {
    if (onKeyPress) onKeyPress(*this, key);
    return key;
}

// ---- Grid ----

namespace {
const GridCell kNoCell{};
const std::vector<std::string> kNoColumns;
}  // namespace

const std::vector<std::string>& Component::columns() const { return grid_ ? grid_->columns : kNoColumns; }

void Component::setColumns(std::vector<std::string> titles) {
    if (grid().columns == titles) return;
    grid_->columns = std::move(titles);
    notify(Prop::GridColumns);
}

void Component::setColumnTitle(size_t col, const std::string& title) {
    auto& cols = grid().columns;
    if (col >= cols.size() || cols[col] == title) return;
    cols[col] = title;
    notify(Prop::GridColumns);
}

int Component::rowCount() const { return grid_ ? static_cast<int>(grid_->rows.size()) : 0; }

int Component::addRow(std::vector<GridCell> cells, bool marked) {
    grid().rows.push_back({std::move(cells), marked, false});
    notify(Prop::GridRows);
    return static_cast<int>(grid_->rows.size()) - 1;
}

void Component::clearRows() {
    if (rowCount() == 0) return;
    grid_->rows.clear();
    notify(Prop::GridRows);
}

const GridCell& Component::cell(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0) return kNoCell;
    const auto& cells = grid_->rows[static_cast<size_t>(row)].cells;
    return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : kNoCell;
}

void Component::setCell(int row, int col, GridCell cell) {
    if (row < 0 || row >= rowCount() || col < 0) return;
    auto& cells = grid_->rows[static_cast<size_t>(row)].cells;
    if (static_cast<size_t>(col) >= cells.size()) {
        if (cell == kNoCell) return;
        cells.resize(static_cast<size_t>(col) + 1);
    }
    if (cells[static_cast<size_t>(col)] == cell) return;
    cells[static_cast<size_t>(col)] = std::move(cell);
    notify(Prop::GridRows);
}

bool Component::hasMarks() const { return grid_ && grid_->marks; }
void Component::setHasMarks(bool v) { OST_SET(grid().marks, v, Prop::GridRows); }

bool Component::rowMarked(int row) const {
    return row >= 0 && row < rowCount() && grid_->rows[static_cast<size_t>(row)].marked;
}

void Component::setRowMarked(int row, bool v) {
    if (row < 0 || row >= rowCount()) return;
    OST_SET(grid_->rows[static_cast<size_t>(row)].marked, v, Prop::GridRows);
}

bool Component::headerMarkShown() const { return grid_ && grid_->headerShown; }
void Component::setHeaderMarkShown(bool v) { OST_SET(grid().headerShown, v, Prop::GridHeader); }
bool Component::headerMark() const { return grid_ && grid_->header; }

void Component::setHeaderMark(bool v) {
    beginUpdate();
    if (grid_->header != v) {
        grid_->header = v;
        notify(Prop::GridHeader);
    }
    for (int r = 0; r < rowCount(); ++r) setRowMarked(r, v);
    endUpdate();
}

bool Component::multiSelect() const { return grid_ && grid_->multiSelect; }
void Component::setMultiSelect(bool v) {
    if (grid().multiSelect == v) return;
    grid_->multiSelect = v;
    if (!v) {
        const auto sel = selectedRows();
        if (sel.size() > 1) selectRow(sel.front());
    }
    notify(Prop::GridRows);
}

bool Component::rowSelected(int row) const {
    return row >= 0 && row < rowCount() && grid_->rows[static_cast<size_t>(row)].selected;
}

std::vector<int> Component::selectedRows() const {
    std::vector<int> out;
    for (int r = 0; r < rowCount(); ++r)
        if (grid_->rows[static_cast<size_t>(r)].selected) out.push_back(r);
    return out;
}

void Component::selectRow(int row) {
    beginUpdate();
    for (int r = 0; r < rowCount(); ++r) setRowSelected(r, r == row);
    endUpdate();
}

void Component::setRowSelected(int row, bool v) {
    if (row < 0 || row >= rowCount() || grid_->rows[static_cast<size_t>(row)].selected == v) return;
    if (v && !grid_->multiSelect) {
        beginUpdate();
        for (auto& r : grid_->rows)
            if (r.selected) {
                r.selected = false;
                notify(Prop::GridRows);
            }
        grid_->rows[static_cast<size_t>(row)].selected = true;
        notify(Prop::GridRows);
        endUpdate();
        return;
    }
    grid_->rows[static_cast<size_t>(row)].selected = v;
    notify(Prop::GridRows);
}

void Component::beginUpdate() { ++grid().updating; }

void Component::endUpdate() {
    if (!grid_ || grid_->updating == 0 || --grid_->updating > 0) return;
    const std::set<Prop> held = std::move(grid_->held);
    grid_->held.clear();
    for (Prop p : held) notify(p);
}

bool Component::updating() const { return grid_ && grid_->updating > 0; }

void Component::fitColumns(int first, int last) {
    grid().fitFirst = first;
    grid_->fitLast = last;
    ++grid_->fitSerial;
    notify(Prop::GridFit);
}

int Component::fitFirst() const { return grid_ ? grid_->fitFirst : 0; }
int Component::fitLast() const { return grid_ ? grid_->fitLast : -1; }
int Component::fitSerial() const { return grid_ ? grid_->fitSerial : 0; }

void Component::userToggleMark(int row) {
    if (!hasMarks() || row < 0 || row >= rowCount()) return;
    setRowMarked(row, !rowMarked(row));
    fireChange();
}

void Component::userToggleHeaderMark() {
    if (!hasMarks() || !headerMarkShown()) return;
    setHeaderMark(!headerMark());
    fireChange();
}

// ---- Form ----

Form::Form(std::string name) : root_(std::make_unique<Component>(*this, Kind::Form, std::move(name), nullptr, -1)) {}

Form::~Form() = default;

Component& Form::add(Kind kind, const std::string& name, const std::string& parent) {
    if (name.empty()) throw std::invalid_argument("a component needs a name");
    if (byName_.count(name) != 0 || name == root_->name())
        throw std::invalid_argument("component name used twice: " + name);
    Component* p = parent.empty() ? root_.get() : find(parent);
    if (p == nullptr) throw std::out_of_range("parent of " + name + " not found: " + parent);
    owned_.push_back(std::make_unique<Component>(*this, kind, name, p, static_cast<int>(order_.size())));
    Component* c = owned_.back().get();
    p->addChild(c);
    order_.push_back(c);
    byName_.emplace(name, c);
    return *c;
}

Component& Form::add(const DesignItem& d) {
    Component& c = add(d.kind, d.name, d.parent);
    c.setBounds({d.left, d.top, d.width, d.height});
    c.setAnchors(d.anchors);
    c.setHint(d.hint);
    c.setCaption(d.caption);
    if (d.items[0] != '\0') {
        std::vector<std::string> items;
        std::string cur;
        for (const char* p = d.items; *p; ++p) {
            if (*p == '\n') {
                items.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(*p);
            }
        }
        items.push_back(cur);
        c.setItems(std::move(items));
    }
    c.setItemIndex(d.itemIndex);
    if (d.kind == Kind::UpDown) {
        c.setThousands(d.thousands);
        c.setRange(d.min, d.max);
        c.setPosition(d.position);
        if (d.associate[0] != '\0') c.setAssociate(&get(d.associate));
    }
    if (d.kind == Kind::ProgressBar) {
        c.setRange(d.min, d.max);
        c.setPosition(d.position);
    }
    if (d.text[0] != '\0') c.setText(d.text);
    c.setVisible(d.visible);
    c.setEnabled(d.kind == Kind::Timer ? false : d.enabled);
    c.setChecked(d.checked);
    if (d.interval != 0) c.setInterval(d.interval);
    c.setShortcut(d.shortcut);
    c.setMaxLength(d.maxLength);
    c.setPasswordChar(d.passwordChar);
    c.setReadOnly(d.readOnly);
    c.setAlignRight(d.alignRight);
    if (d.onClick[0] || d.onChange[0] || d.onChanging[0] || d.onKeyPress[0] || d.onExit[0])
        bindings_[&c] = {d.onClick, d.onChange, d.onChanging, d.onKeyPress, d.onExit};
    return c;
}

void Form::build(std::span<const DesignItem> design) {
    for (const auto& d : design) add(d);
}

Component* Form::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Component& Form::get(const std::string& name) const {
    Component* c = find(name);
    if (c == nullptr) throw std::out_of_range("no component named " + name + " on " + root_->name());
    return *c;
}

std::vector<std::string> Form::bind(const Handlers& h) {
    std::set<std::string> missing;
    for (auto& [c, names] : bindings_) {
        auto pick = [&](const auto& map, const std::string& n, auto& slot) {
            if (n.empty()) return;
            auto it = map.find(n);
            if (it == map.end())
                missing.insert(n);
            else
                slot = it->second;
        };
        pick(h.click, names[0], c->onClick);
        pick(h.change, names[1], c->onChange);
        pick(h.changing, names[2], c->onChanging);
        pick(h.keyPress, names[3], c->onKeyPress);
        pick(h.exit, names[4], c->onExit);
    }
    return {missing.begin(), missing.end()};
}

void Form::setFocus(Component* c) {
    if (focused_ == c) return;
    Component* old = focused_;
    focused_ = c;
    if (old != nullptr && old->onExit) {
        old->onExit(*old);
        if (focused_ != c) return;  // the exit handler put the focus elsewhere
    }
    if (c != nullptr && c->onEnter) c->onEnter(*c);
    if (observer_ != nullptr && c != nullptr) observer_->propertyChanged(*c, Prop::Focus);
}

}  // namespace ost::form
