/*
 * Builds one own-item row from its layout and draws an item's texts and box state into it. The
 * factory given to the table wires each new row's wide button to the screen's handler, and show
 * fills the labels on every reuse.
 */
#include "quote/ZQPriceDetailCell.h"

#include "quote/ZQQuotePrice.h"

ZQPriceDetailCell::ZQPriceDetailCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    // The outlets are named before the layout loads, so the load can fill them.
    outlet("upLeftLB", upLeftLB_);
    outlet("upRightLB", upRightLB_);
    outlet("downLeftLB", downLeftLB_);
    outlet("downRightLB", downRightLB_);
    outlet("selectBtn", selectBtn_);
    outlet("bigBtn", bigBtn_);
    loadContentLayout("ZQPriceDetailCell", *this);
    // Rows never highlight on touch; the ticked box alone shows the state.
    setSelectionStyle(SelectionStyle::None);
}

void ZQPriceDetailCell::registerIn(ui::TableView& table, const std::string& identifier, core::Owner owner,
                                   ClickHandler clicked)
{
    table.registerCell(identifier, [identifier, owner, clicked]() -> ui::TableViewCellPtr {
        auto cell = std::make_shared<ZQPriceDetailCell>(identifier);
        // The cell owns its button, so the action may name it plainly.
        ZQPriceDetailCell* row = cell.get();
        // The target is added once, when the factory makes the row, and not again on reuse, so a
        // reused row runs the handler once per tap.
        cell->bigBtn()->addTarget(
            owner, [clicked, row](ui::Control&) { clicked(*row); }, ui::TouchUpInside);
        return cell;
    });
}

void ZQPriceDetailCell::show(const std::string& name, const std::string& price, const std::string& description,
                             const std::string& coverName, const std::string& coverPrice, bool chosen)
{
    upLeftLB()->setText(name);
    upRightLB()->setText("¥" + price);
    downLeftLB()->setText(description);
    // The cover line reads "name: ¥price"; for a cover "A" at "120" it is "A: ¥120".
    downRightLB()->setAttributedText(drawLineToLabelText(coverName + ": " + "¥" + coverPrice));
    selectBtn()->setSelected(chosen);
}
