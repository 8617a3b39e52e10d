/*
 * Fills a pay-method row of a table from a fixed list of names and icons, indexed by the row
 * number; methodRow takes a reused cell from the table and ticks it when its row is the chosen
 * one.
 */
#include "order/ZQOrderPayCell.h"

#include "platform/ui/Image.h"

#include <iterator>

namespace {

struct PayMethod {
    const char* name;
    const char* icon;
};
constexpr PayMethod kPayMethods[] = {
    {"支付宝", "zhifubao.png"}, {"银联支付", "yinlian.png"}, {"招商银行", "zhaoshang.png"}};
// Keeps the list as long as kMethodCount, so the range check in showMethod covers every entry.
static_assert(std::size(kPayMethods) == ZQOrderPayCell::kMethodCount);

} // namespace

ZQOrderPayCell::ZQOrderPayCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("imgView", imgView_);
    outlet("nameLB", nameLB_);
    outlet("xuanzheBtn", xuanzheBtn_);
    loadContentLayout("ZQOrderPayCell", *this);
}

void ZQOrderPayCell::showMethod(int row, bool chosen)
{
    // A row outside 0 to 2 leaves the cell as it was.
    if (row < 0 || row >= kMethodCount) {
        return;
    }
    const PayMethod& method = kPayMethods[row];
    nameLB()->setText(method.name);
    imageView().setImage(ui::Image::named(method.icon));
    xuanzheBtn()->setSelected(chosen);
}

std::shared_ptr<ZQOrderPayCell> ZQOrderPayCell::methodRow(ui::TableView& table, int row, int chosenRow)
{
    auto cell = std::static_pointer_cast<ZQOrderPayCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
    cell->showMethod(row, row == chosenRow);
    return cell;
}
