// The framework rules of the form model, one test each (see form/component.h).
#include <gtest/gtest.h>

#include <algorithm>

#include "form/form.h"

using namespace ost::form;

namespace {

struct Recorder : Observer {
    std::vector<std::pair<std::string, Prop>> changes;
    void propertyChanged(Component& c, Prop p) override { changes.emplace_back(c.name(), p); }
};

struct FormTest : ::testing::Test {
    Form f{"fmTest"};
    std::vector<std::string> events;
    Handler record(const std::string& what) {
        return [this, what](Component& c) { events.push_back(what + " " + c.name() + " " + std::to_string(c.checked())); };
    }
};

// Rule 1: a new state raises the click, from code as from the user; the same state raises nothing.
TEST_F(FormTest, CheckBoxClicksOnlyOnRealChanges) {
    auto& box = f.add(Kind::CheckBox, "qvTweakA");
    box.onClick = record("click");
    box.setChecked(false);
    box.setChecked(true);
    box.setChecked(true);
    box.userClick();
    EXPECT_EQ(events, (std::vector<std::string>{"click qvTweakA 1", "click qvTweakA 0"}));
}

// Rule 2: checking a radio button unchecks its siblings, each raising its own click.
TEST_F(FormTest, RadioButtonsOfOneParentExcludeEachOther) {
    f.add(Kind::GroupBox, "agbA");
    f.add(Kind::GroupBox, "agbB");
    auto& a = f.add(Kind::RadioButton, "rbA", "agbA");
    auto& b = f.add(Kind::RadioButton, "rbB", "agbA");
    auto& other = f.add(Kind::RadioButton, "rbOther", "agbB");
    for (auto* r : {&a, &b, &other}) r->onClick = record("click");
    other.setChecked(true);
    a.setChecked(true);
    events.clear();
    b.userClick();
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_TRUE(other.checked());  // another parent
    EXPECT_EQ(events, (std::vector<std::string>{"click rbA 0", "click rbB 1"}));
    b.userClick();  // clicking the checked one changes nothing
    EXPECT_EQ(events.size(), 2u);
}

// Rule 3: OnChanging runs before every position change, from code too, and may refuse it.
TEST_F(FormTest, UpDownChangingRunsBeforeEachChange) {
    auto& ed = f.add(Kind::Edit, "edA");
    auto& ud = f.add(Kind::UpDown, "udA");
    ud.setRange(1, 10);
    ud.setAssociate(&ed);
    std::vector<int> seen;
    bool allow = true;
    ud.onChanging = [&](Component& c, bool& ok) {
        seen.push_back(c.position());
        ok = allow;
    };
    ud.setPosition(5);
    EXPECT_EQ(ed.text(), "5");
    ud.userStep(1);
    EXPECT_EQ(ud.position(), 6);
    ud.setPosition(99);  // clamped to the range
    EXPECT_EQ(ud.position(), 10);
    allow = false;
    ud.userStep(-1);
    EXPECT_EQ(ud.position(), 10);
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 6, 10}));
}

// Rule 4: the position is a valid number typed in the buddy edit, else the last position.
TEST_F(FormTest, UpDownTakesAValidTypedNumber) {
    auto& ed = f.add(Kind::Edit, "edA");
    auto& ud = f.add(Kind::UpDown, "udA");
    ud.setRange(100, 8000);
    ud.setPosition(500);
    ud.setAssociate(&ed);
    struct Case {
        const char* typed;
        int position;
    } cases[] = {{"750", 750}, {"abc", 500}, {"99", 500}, {"8001", 500}, {"1,000", 500}, {" 8000 ", 8000}};
    for (const auto& c : cases) {
        ed.setText(c.typed);
        EXPECT_EQ(ud.position(), c.position) << c.typed;
    }
}

// Rule 5: combo index and edit text set from code raise nothing; user input raises OnChange.
TEST_F(FormTest, ProgramChangesOfCombosAndEditsRaiseNothing) {
    auto& combo = f.add(Kind::ComboBox, "comboA");
    auto& ed = f.add(Kind::Edit, "edA");
    combo.setItems({"a", "b"});
    combo.onChange = record("change");
    ed.onChange = record("change");
    combo.setItemIndex(1);
    ed.setText("x");
    EXPECT_TRUE(events.empty());
    combo.userSelect(0);
    ed.userEditText("y");
    EXPECT_EQ(events.size(), 2u);
    combo.fireChange();  // a program change that counts as the user's runs the handler itself
    EXPECT_EQ(events.size(), 3u);
}

// Rule 6: the index stays within the items.
TEST_F(FormTest, ItemIndexStaysWithinTheItems) {
    auto& combo = f.add(Kind::ComboBox, "comboA");
    combo.setItems({"8x", "16x", "24x", "32x"});
    combo.setItemIndex(7);
    EXPECT_EQ(combo.itemIndex(), -1);
    combo.setItemIndex(3);
    combo.setItems({"8x", "16x", "24x"});
    EXPECT_EQ(combo.itemIndex(), -1);
    combo.setItemIndex(1);
    combo.setItems({"a", "b", "c"});
    EXPECT_EQ(combo.itemIndex(), 1);
}

// Rule 7: the view hears of a property only when it really changed.
TEST_F(FormTest, ObserverHearsOnlyRealChanges) {
    Recorder rec;
    auto& box = f.add(Kind::CheckBox, "qvTweakA");
    f.setObserver(&rec);
    box.setCaption("A");
    box.setCaption("A");
    box.setEnabled(true);  // already enabled
    box.setEnabled(false);
    box.setChecked(false);  // already unchecked
    box.setBounds(box.bounds());
    EXPECT_EQ(rec.changes, (std::vector<std::pair<std::string, Prop>>{{"qvTweakA", Prop::Caption}, {"qvTweakA", Prop::Enabled}}));
}

TEST_F(FormTest, DesignRowsBuildInCreationOrderAndBindByName) {
    const DesignItem design[] = {
        {.kind = Kind::GroupBox, .name = "agbA", .hint = "XP,7"},
        {.kind = Kind::CheckBox, .name = "qvTweakA", .parent = "agbA", .onClick = "shared"},
        {.kind = Kind::Edit, .name = "edA", .parent = "agbA"},
        {.kind = Kind::UpDown, .name = "udA", .parent = "agbA", .min = 1, .max = 50, .position = 10, .associate = "edA",
         .onChanging = "later"},
        {.kind = Kind::ComboBox, .name = "comboA", .parent = "agbA", .items = "One\nTwo", .itemIndex = 1},
    };
    f.build(design);
    std::vector<std::string> order;
    for (auto* c : f.components()) order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"agbA", "qvTweakA", "edA", "udA", "comboA"}));
    EXPECT_EQ(f.get("udA").position(), 10);
    EXPECT_EQ(f.get("edA").text(), "10");
    EXPECT_EQ(f.get("comboA").items(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(f.get("comboA").itemIndex(), 1);
    EXPECT_EQ(f.get("qvTweakA").parent()->name(), "agbA");
    Form::Handlers h;
    h.click["shared"] = record("click");
    EXPECT_EQ(f.bind(h), std::vector<std::string>{"later"});  // not given yet
    f.get("qvTweakA").userClick();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_THROW(f.add(Kind::Label, "qvTweakA"), std::invalid_argument);
    EXPECT_THROW(f.add(Kind::Label, "lbX", "agbMissing"), std::out_of_range);
    EXPECT_THROW(f.get("missing"), std::out_of_range);
}

TEST_F(FormTest, ShowingFollowsEveryParent) {
    f.add(Kind::GroupBox, "agbBack");
    f.add(Kind::ScrollBox, "sScrollBoxA", "agbBack");
    auto& box = f.add(Kind::CheckBox, "qvTweakA", "sScrollBoxA");
    EXPECT_TRUE(box.showing());
    f.get("agbBack").setVisible(false);
    EXPECT_TRUE(box.visible());
    EXPECT_FALSE(box.showing());
}

// Rule 8: a grid's changes notify once per update; the header mark stands for every row.
TEST_F(FormTest, GridNotifiesOncePerUpdateAndTheHeaderMarkSetsEveryRow) {
    Recorder rec;
    f.setObserver(&rec);
    auto& g = f.add(Kind::Grid, "advGridStatus");
    g.setColCount(3);
    rec.changes.clear();
    g.beginUpdate();
    for (int i = 0; i < 3; ++i) {
        const int row = g.addRow();
        g.setCell(2, row, "tweak " + std::to_string(i), 1);
        g.setRowMark(row, true);
    }
    g.setHeaderMark(true, true);
    g.endUpdate();
    EXPECT_EQ(std::count(rec.changes.begin(), rec.changes.end(), std::make_pair(std::string("advGridStatus"), Prop::Cells)), 1);
    EXPECT_EQ(g.grid().rowCount(), 4);
    EXPECT_EQ(g.grid().cell(2, 3), (GridCell{"tweak 2", 1}));
    g.onClick = record("click");
    g.userClickHeaderMark();
    for (int row = 1; row < 4; ++row) EXPECT_FALSE(g.grid().rowMark(row));
    EXPECT_FALSE(g.grid().headerChecked());
    g.userClickRowMark(2);
    EXPECT_TRUE(g.grid().rowMark(2));
    EXPECT_EQ(events.size(), 2u);
    g.setMultiSelect(true);
    g.userSelectRows({1, 3});
    EXPECT_EQ(g.grid().selectedRows(), (std::vector<int>{1, 3}));
    g.selectOnly(2);
    EXPECT_EQ(g.grid().selectedRows(), (std::vector<int>{2}));
    rec.changes.clear();
    g.setCell(2, 3, "tweak 2", 1);  // the same contents: nothing to tell
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_THROW(f.add(Kind::Label, "lb").grid(), std::logic_error);
}

}  // namespace
