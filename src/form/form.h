// A form: its components in creation order, found by name, built from design data.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "form/component.h"

namespace ost::form {

// One row of a window's design: what the form editor would hold for a control.
// Handler names bind events by name (Form::bind).
struct DesignItem {
    Kind kind = Kind::Label;
    const char* name = "";
    const char* parent = "";  // "" = the form itself
    int left = 0, top = 0, width = 0, height = 0;
    const char* hint = "";     // OS tag list for groups and tweak check boxes
    const char* caption = "";  // built-in placeholder; the language files replace it
    const char* items = "";    // built-in items, separated by '\n'
    int itemIndex = -1;
    int min = 0, max = 100, position = 0;
    const char* associate = "";  // buddy edit of an up-down
    const char* text = "";
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    unsigned anchors = AnchorLeft | AnchorTop;
    const char* onClick = "";
    const char* onChange = "";
    const char* onChanging = "";
    int interval = 0;   // timer
    int shortcut = 0;   // menu item virtual key
    int maxLength = 0;  // edit
    char passwordChar = 0;
    bool readOnly = false;    // edit: no typing
    bool alignRight = false;  // edit: text at the right edge
    bool thousands = false;   // up-down: separators in the buddy's number
    const char* onKeyPress = "";
    const char* onExit = "";
};

class Form {
public:
    explicit Form(std::string name);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Component& root() { return *root_; }
    const std::string& name() const { return root_->name(); }

    Component& add(Kind kind, const std::string& name, const std::string& parent = "");
    Component& add(const DesignItem& d);
    void build(std::span<const DesignItem> design);

    Component* find(const std::string& name) const;
    // Throws std::out_of_range naming the component when absent.
    Component& get(const std::string& name) const;
    // Every component except the form itself, in creation order.
    const std::vector<Component*>& components() const { return order_; }

    // Binds the handler names of the design rows to handlers.
    struct Handlers {
        std::map<std::string, Handler> click, change;
        std::map<std::string, ChangingHandler> changing;
        std::map<std::string, KeyPressHandler> keyPress;
        std::map<std::string, Handler> exit;
    };
    // Returns the handler names of the design that were not given (sorted, once each).
    std::vector<std::string> bind(const Handlers& h);

    void setObserver(Observer* o) { observer_ = o; }
    Observer* observer() const { return observer_; }

    Component* focused() const { return focused_; }
    void setFocus(Component* c);

private:
    friend class Component;
    std::unique_ptr<Component> root_;
    std::vector<std::unique_ptr<Component>> owned_;
    std::vector<Component*> order_;
    std::unordered_map<std::string, Component*> byName_;
    std::map<Component*, std::array<std::string, 5>> bindings_;
    Observer* observer_ = nullptr;
    Component* focused_ = nullptr;
};

}  // namespace ost::form
