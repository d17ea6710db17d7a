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
    }
    return "?";
}

// ---- Component ----

Component::Component(Form& form, Kind kind, std::string name, Component* parent, int index)
    : form_(form), kind_(kind), name_(std::move(name)), parent_(parent), index_(index) {
    if (kind_ == Kind::Timer) enabled_ = false;
    if (kind_ == Kind::Grid) grid_ = std::make_unique<Grid>();
}

void Component::notify(Prop p) {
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

void Component::setPosition(int v) {
    v = std::clamp(v, min_, std::max(min_, max_));
    if (onChanging) {
        bool allow = true;
        onChanging(*this, allow);
        if (!allow) return;
    }
    const bool changed = position_ != v;
    position_ = v;
    if (changed) notify(Prop::Position);
    if (associate_ != nullptr) associate_->setText(std::to_string(v));
}

void Component::setAssociate(Component* edit) {
    associate_ = edit;
    if (edit != nullptr) edit->setText(std::to_string(position_));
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

void Component::userStep(int delta) { setPosition(position() + delta); }

// ---- Grid ----

std::vector<int> Grid::selectedRows() const {
    std::vector<int> out;
    for (int r = 1; r < rowCount(); ++r)
        if (rows_[r].selected) out.push_back(r);
    return out;
}

const Grid& Component::grid() const {
    if (!grid_) throw std::logic_error(name_ + " is not a grid");
    return *grid_;
}

Grid& Component::gridForChange() {
    if (!grid_) throw std::logic_error(name_ + " is not a grid");
    return *grid_;
}

void Component::gridChanged() {
    if (gridUpdates_ > 0)
        gridDirty_ = true;
    else
        notify(Prop::Cells);
}

void Component::beginUpdate() {
    gridForChange();
    ++gridUpdates_;
}

void Component::endUpdate() {
    if (gridUpdates_ == 0) return;
    if (--gridUpdates_ == 0 && gridDirty_) {
        gridDirty_ = false;
        notify(Prop::Cells);
    }
}

void Component::setColCount(int n) {
    Grid& g = gridForChange();
    n = std::max(1, n);
    if (g.cols_ == n) return;
    g.cols_ = n;
    for (auto& r : g.rows_) r.cells.resize(n);
    gridChanged();
}

void Component::setRowCount(int n) {
    Grid& g = gridForChange();
    n = std::max(1, n);
    if (g.rowCount() == n) return;
    g.rows_.resize(n);
    for (auto& r : g.rows_) r.cells.resize(g.cols_);
    gridChanged();
}

int Component::addRow() {
    Grid& g = gridForChange();
    g.rows_.push_back({std::vector<GridCell>(g.cols_), false, false});
    gridChanged();
    return g.rowCount() - 1;
}

void Component::setCell(int col, int row, const std::string& text, int icon) {
    GridCell& c = gridForChange().rows_.at(row).cells.at(col);
    if (c.text == text && c.icon == icon) return;
    c = {text, icon};
    gridChanged();
}

void Component::setCellText(int col, int row, const std::string& text) {
    GridCell& c = gridForChange().rows_.at(row).cells.at(col);
    if (c.text == text) return;
    c.text = text;
    gridChanged();
}

void Component::setRowMark(int row, bool mark) {
    auto& r = gridForChange().rows_.at(row);
    if (r.mark == mark) return;
    r.mark = mark;
    gridChanged();
}

void Component::setHeaderMark(bool shown, bool checked) {
    Grid& g = gridForChange();
    if (g.headerMark_ == shown && g.headerChecked_ == checked) return;
    g.headerMark_ = shown;
    g.headerChecked_ = checked;
    gridChanged();
}

void Component::selectOnly(int row) {
    Grid& g = gridForChange();
    bool changed = false;
    for (int r = 0; r < g.rowCount(); ++r) {
        const bool want = r == row && r > 0;
        if (g.rows_[r].selected != want) {
            g.rows_[r].selected = want;
            changed = true;
        }
    }
    if (changed) notify(Prop::Selection);
}

void Component::setMultiSelect(bool v) { gridForChange().multiSelect_ = v; }

void Component::userClickHeaderMark() {
    Grid& g = gridForChange();
    if (!g.headerMark_) return;
    const bool on = !g.headerChecked_;
    beginUpdate();
    setHeaderMark(true, on);
    for (int r = 1; r < g.rowCount(); ++r) setRowMark(r, on);
    endUpdate();
    fireClick();
}

void Component::userClickRowMark(int row) {
    if (row < 1 || row >= gridForChange().rowCount()) return;
    setRowMark(row, !grid_->rows_[row].mark);
    fireClick();
}

void Component::userSelectRows(const std::vector<int>& rows) {
    Grid& g = gridForChange();
    bool changed = false;
    for (int r = 0; r < g.rowCount(); ++r) {
        bool want = r > 0 && std::find(rows.begin(), rows.end(), r) != rows.end();
        if (want && !g.multiSelect_ && r != rows.front()) want = false;
        if (g.rows_[r].selected != want) {
            g.rows_[r].selected = want;
            changed = true;
        }
    }
    if (changed) notify(Prop::Selection);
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
        c.setRange(d.min, d.max);
        c.setPosition(d.position);
        if (d.associate[0] != '\0') c.setAssociate(&get(d.associate));
    }
    if (d.text[0] != '\0') c.setText(d.text);
    c.setVisible(d.visible);
    c.setEnabled(d.kind == Kind::Timer ? false : d.enabled);
    c.setChecked(d.checked);
    if (d.interval != 0) c.setInterval(d.interval);
    c.setShortcut(d.shortcut);
    c.setMaxLength(d.maxLength);
    c.setPasswordChar(d.passwordChar);
    if (d.onClick[0] || d.onChange[0] || d.onChanging[0]) bindings_[&c] = {d.onClick, d.onChange, d.onChanging};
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
    }
    return {missing.begin(), missing.end()};
}

void Form::setFocus(Component* c) {
    if (focused_ == c) return;
    Component* old = focused_;
    focused_ = c;
    if (old != nullptr && old->onExit) old->onExit(*old);
    if (c != nullptr && c->onEnter) c->onEnter(*c);
    if (observer_ != nullptr && c != nullptr) observer_->propertyChanged(*c, Prop::Focus);
}

}  // namespace ost::form
