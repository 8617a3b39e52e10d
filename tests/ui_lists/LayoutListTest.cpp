/*
 * Tests a table screen and its cells built from layout files that the fixture writes to disk.
 * SetUp writes the screen's and the cell's layouts under a resources folder in the app's home
 * folder, and points the settings there before the stage is set up. CoverageScreen binds its table
 * outlet by name, registers CoverageCell under "typeCell" and fills one row per entry in names.
 * Each cell binds its label and switch outlets and routes the switch's action to a callback, which
 * the screen uses to record the row that was flipped.
 */
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "tests/ui_lists/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The coverage row of the quick quote, made from its layout.
class CoverageCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    // This reuse identifier must match the one CoverageScreen registers and dequeues.
    CoverageCell() : TableViewCell(Style::Default, "typeCell")
    {
        // Outlets and the action are registered before the layout is loaded, and their names must
        // match the outlet= and action= entries of ZQCheXianTypeCell.layout.
        outlet("typeLB", typeLB);
        outlet("selecedSwith", selecedSwith);
        action("swichAction", [this](ui::Control&) {
            // switched is assigned later, in the screen's cellForRowAtIndexPath; a flip before
            // then does nothing.
            if (switched) {
                switched(*this);
            }
        });
        // loaded records whether the layout loaded, which the test checks so that a missing file
        // cannot go unnoticed.
        loaded = loadContentLayout("ZQCheXianTypeCell", *this);
    }

    std::weak_ptr<ui::Label> typeLB;
    std::weak_ptr<ui::Switch> selecedSwith;
    std::function<void(CoverageCell&)> switched;
    bool loaded = false;
};

// The quick quote's coverage list: a screen from its layout, whose table
// shows one coverage per row and hears which row's switch was flipped.
class CoverageScreen : public ui::ViewController, public ui::TableViewDataSource {
public:
    // The controller is built from the ZQCheXianFastVC layout with baseTable bound by name, and
    // viewDidLoad locks it without a null check.
    CoverageScreen() : ViewController("ZQCheXianFastVC") { outlet("baseTable", baseTable); }

    void viewDidLoad() override
    {
        ViewController::viewDidLoad();
        auto table = baseTable.lock();
        table->registerCell("typeCell", [] { return std::make_shared<CoverageCell>(); });
        table->setRowHeight(60);
        // The data source is the screen itself, obtained through shared_from_this. The screen must
        // therefore already be held by a shared_ptr when its view loads, as the test's instance
        // is.
        table->setDataSource(std::dynamic_pointer_cast<CoverageScreen>(shared_from_this()));
        table->reloadData();
    }

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(names.size()); }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = std::dynamic_pointer_cast<CoverageCell>(table.dequeueReusableCell("typeCell", path));
        // path.row indexes names directly; there are three rows, matching numberOfRowsInSection.
        cell->typeLB.lock()->setText(names[static_cast<std::size_t>(path.row)]);
        // The callback holds the screen weakly, so a cell cannot keep it alive; if the screen or
        // its table is gone, the flip is dropped.
        std::weak_ptr<ViewController> weakScreen = weak_from_this();
        cell->switched = [weakScreen](CoverageCell& switchedCell) {
            auto self = std::static_pointer_cast<CoverageScreen>(weakScreen.lock());
            auto t = self ? self->baseTable.lock() : nullptr;
            // The row is looked up when the switch flips rather than captured now, since a reused
            // cell may be showing another row by then.
            if (auto path = t ? t->indexPathForCell(switchedCell) : std::nullopt) {
                self->switchedRows.push_back(path->row);
            }
        };
        return cell;
    }

    std::weak_ptr<ui::TableView> baseTable;
    std::vector<std::string> names{"车损险", "第三者责任险", "玻璃险"};
    std::vector<int> switchedRows;
};

class LayoutListTest : public liststest::Stage {
protected:
    void SetUp() override
    {
        // The layout files go to resources/layouts under the home folder, and the settings and
        // files are in place before Stage::SetUp runs.
        const auto folder = std::filesystem::path(app.homeFolder()) / "resources";
        std::filesystem::create_directories(folder / "layouts");
        app.setSettings({{"resources", folder.string()}});
        std::ofstream(folder / "layouts" / "ZQCheXianFastVC.layout")
            << "View frame=0,0,375,667\n"
               "  GroupedTableView outlet=baseTable frame=0,64,375,603\n";
        std::ofstream(folder / "layouts" / "ZQCheXianTypeCell.layout")
            << "View frame=0,0,375,60\n"
               "  Label outlet=typeLB frame=10,20,150,20\n"
               "  Switch outlet=selecedSwith frame=310,15,51,31 action=swichAction events=valueChanged\n";
        Stage::SetUp();
    }
};

TEST_F(LayoutListTest, RowsFromACellLayoutShowTheirTextsAndReportTheirSwitches)
{
    auto coverages = std::make_shared<CoverageScreen>();
    app.show(coverages);
    auto table = coverages->baseTable.lock();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->style(), ui::TableView::Style::Grouped);

    ASSERT_EQ(table->visibleCells().size(), 3u);
    EXPECT_TRUE(app.isShowing("第三者责任险"));
    // The index path is {0, 1}, section 0 and row 1: the second coverage.
    auto* second = dynamic_cast<CoverageCell*>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->loaded);
    EXPECT_EQ(second->frame().width(), 375);

    // The tap flips the switch, whose valueChanged event fires swichAction, so the screen records
    // row 1.
    EXPECT_TRUE(app.tap(*second->selecedSwith.lock()));
    EXPECT_TRUE(second->selecedSwith.lock()->isOn());
    EXPECT_EQ(coverages->switchedRows, std::vector<int>{1});
}

} // namespace
