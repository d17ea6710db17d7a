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

// Rule 3, further: a same position from code is no change, an arrow press always asks;
// the buddy hears of every new text, and a separating up-down writes "12,345".
TEST_F(FormTest, UpDownAsksOnlyForRealChangesAndWritesItsBuddy) {
    auto& ed = f.add(Kind::Edit, "edA");
    auto& ud = f.add(Kind::UpDown, "udA");
    ud.setRange(1, 99999);
    ud.setAssociate(&ed);
    int changing = 0;
    std::vector<std::string> texts;
    ud.onChanging = [&](Component&, bool&) { ++changing; };
    ed.onChange = [&](Component& c) { texts.push_back(c.text()); };
    ud.setPosition(1);
    EXPECT_EQ(changing, 0);
    ud.userStep(-1);  // at the end of the range
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(ud.position(), 1);
    ud.setPosition(12345);
    EXPECT_EQ(texts, std::vector<std::string>{"12345"});
    ud.setThousands(true);
    ud.setPosition(1234567);  // clamped
    EXPECT_EQ(ed.text(), "99,999");
    EXPECT_EQ(ud.position(), 99999);  // the separated text is no typed number: the position stands
    ud.setPosition(999);
    EXPECT_EQ(ed.text(), "999");
    EXPECT_EQ(texts, (std::vector<std::string>{"12345", "99,999", "999"}));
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

// Rule 8: a key filter sees each typed character first; an exit handler may keep the focus.
TEST_F(FormTest, KeyPressFiltersAndExitMayKeepTheFocus) {
    auto& ed = f.add(Kind::Edit, "edA");
    auto& other = f.add(Kind::Button, "btB");
    ed.onKeyPress = [](Component&, char16_t& key) {
        if (key == u'x') key = 0;
        if (key == u'a') key = u'A';
    };
    EXPECT_EQ(ed.userKeyPress(u'x'), 0);
    EXPECT_EQ(ed.userKeyPress(u'a'), u'A');
    EXPECT_EQ(other.userKeyPress(u'x'), u'x');  // no filter
    std::vector<std::string> entered;
    other.onEnter = [&](Component& c) { entered.push_back(c.name()); };
    ed.onEnter = [&](Component& c) { entered.push_back(c.name()); };
    bool refuse = true;
    ed.onExit = [&](Component& c) {
        if (refuse) c.form().setFocus(&c);
    };
    f.setFocus(&ed);
    f.setFocus(&other);
    EXPECT_EQ(f.focused(), &ed);
    EXPECT_EQ(entered, (std::vector<std::string>{"edA", "edA"}));  // the button was never entered
    refuse = false;
    f.setFocus(&other);
    EXPECT_EQ(f.focused(), &other);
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

}  // namespace

// Rule 8: the grid's rows, marks, selection and batched notifications.
struct GridTest : FormTest {
    Component& g = f.add(Kind::Grid, "advGridStatus");
    Recorder rec;
    int changes = 0;
    GridTest() {
        g.setColumns({"", "Section", "Tweak Name"});
        g.setHasMarks(true);
        g.onChange = [this](Component&) { ++changes; };
        for (int i = 0; i < 3; ++i) g.addRow({{}, {"Start menu", -1}, {"Tweak " + std::to_string(i), 1}}, true);
        f.setObserver(&rec);
    }
    int heard(Prop p) const {
        return static_cast<int>(std::count_if(rec.changes.begin(), rec.changes.end(), [p](auto& c) { return c.second == p; }));
    }
};

TEST_F(GridTest, CellsAreKeptAndOutsideCellsReadEmpty) {
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cell(2, 2), (GridCell{"Tweak 2", 1}));
    EXPECT_EQ(g.cell(0, 4), GridCell{});
    EXPECT_EQ(g.cell(3, 0), GridCell{});
    EXPECT_EQ(g.cell(-1, 0), GridCell{});
    g.setCell(1, 4, {"far", 3});  // a row grows to take a cell beyond its last
    EXPECT_EQ(g.cell(1, 4), (GridCell{"far", 3}));
    g.setCell(7, 0, {"nowhere", 0});
    EXPECT_EQ(g.rowCount(), 3);
    g.setCell(1, 4, {"far", 3});
    g.setColumnTitle(1, "Section");
    g.setColumnTitle(9, "none");
    EXPECT_EQ(heard(Prop::GridRows), 1);
    EXPECT_EQ(heard(Prop::GridColumns), 0);
    g.clearRows();
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_TRUE(g.selectedRows().empty());
}

TEST_F(GridTest, HeaderMarkSetsEveryRowAndOnlyTheUsersClicksRaiseOnChange) {
    g.setHeaderMark(false);
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(g.rowMarked(r)) << r;
    EXPECT_EQ(heard(Prop::GridRows), 1);  // one notice for the whole change
    EXPECT_EQ(heard(Prop::GridHeader), 0);  // the header mark was clear already
    g.setRowMarked(1, true);
    EXPECT_EQ(changes, 0);

    g.userToggleMark(1);
    EXPECT_FALSE(g.rowMarked(1));
    EXPECT_EQ(changes, 1);
    g.userToggleHeaderMark();  // no header mark shown: nothing to click
    EXPECT_EQ(changes, 1);
    g.setHeaderMarkShown(true);
    g.userToggleHeaderMark();
    EXPECT_TRUE(g.headerMark());
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(g.rowMarked(r)) << r;
    EXPECT_EQ(changes, 2);

    g.setHasMarks(false);  // a grid without marks (the log) takes no mark clicks
    g.userToggleMark(0);
    EXPECT_TRUE(g.rowMarked(0));
    EXPECT_EQ(changes, 2);
}

TEST_F(GridTest, SelectionIsOfWholeRowsAndSingleUnlessMultiSelect) {
    g.setRowSelected(0, true);
    g.setRowSelected(2, true);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{2});
    g.setMultiSelect(true);
    g.setRowSelected(0, true);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{0, 2}));
    g.selectRow(1);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{1});
    g.selectRow(-1);
    EXPECT_TRUE(g.selectedRows().empty());
    g.setRowSelected(0, true);
    g.setRowSelected(2, true);
    g.setMultiSelect(false);  // leaving multi-select keeps the first selected row alone
    EXPECT_EQ(g.selectedRows(), std::vector<int>{0});
}

TEST_F(GridTest, AnUpdateHoldsItsNoticesAndSendsEachKindOnce) {
    g.beginUpdate();
    g.beginUpdate();
    for (int i = 0; i < 50; ++i) g.addRow({{"x", 2}}, true);
    g.setColumnTitle(2, "Name");
    g.fitColumns(0, 4);
    g.endUpdate();
    EXPECT_TRUE(g.updating());
    EXPECT_TRUE(rec.changes.empty());
    g.endUpdate();
    EXPECT_FALSE(g.updating());
    EXPECT_EQ(heard(Prop::GridRows), 1);
    EXPECT_EQ(heard(Prop::GridColumns), 1);
    EXPECT_EQ(heard(Prop::GridFit), 1);
    EXPECT_EQ(rec.changes.size(), 3u);
    EXPECT_EQ(g.rowCount(), 53);
    EXPECT_EQ(g.fitFirst(), 0);
    EXPECT_EQ(g.fitLast(), 4);
    g.fitColumns(0, 2);
    EXPECT_EQ(g.fitSerial(), 2);
    g.endUpdate();  // one end too many does no harm
    EXPECT_FALSE(g.updating());
}
