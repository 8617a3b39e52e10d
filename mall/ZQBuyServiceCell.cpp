/*
 * Fills a reused mall list row from a product. The constructor binds the layout's outlets and
 * loads the layout, and showProduct sets every label, the picture and both tag views for each
 * product, so nothing from an earlier product remains. The price and rebate texts come from two
 * static helpers that format into a 64-byte buffer.
 */
#include "mall/ZQBuyServiceCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/RemoteImageLoader.h"
#include "shell/ZQUtils.h"

#include <cstdio>

namespace {

constexpr const char* kHotPicture = "list-taghot";
constexpr const char* kNewPicture = "list-tagnew";

// showTags hides both views first, so a picture shown here is the only thing that makes a tag
// visible again.
void showPicture(ui::ImageView& view, const char* name)
{
    view.setImage(ui::Image::named(name));
    view.setHidden(false);
}

} // namespace

ZQBuyServiceCell::ZQBuyServiceCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("commodImageView", commodImageView_);
    outlet("commodNameLB", commodNameLB_);
    outlet("commodRepresentLB", commodRepresentLB_);
    outlet("priceLB", priceLB_);
    outlet("discountLB", discountLB_);
    outlet("hotImage", hotImage_);
    outlet("secondImage", secondImage_);
    loadContentLayout("ZQBuyServiceCell", *this);
    setSelectionStyle(SelectionStyle::None);
    // The image view exists only once the layout has loaded, so its corners are rounded after
    // loadContentLayout.
    commodImageView()->layer().setCornerRadius(5);
}

void ZQBuyServiceCell::showProduct(const OakProductInfo& product)
{
    commodNameLB()->setText(product.Name().text());
    commodRepresentLB()->setText(product.ProductDetail().text());
    priceLB()->setText(priceText(product));
    discountLB()->setText(rebateText(product.RebatePercent()));
    const auto placeholder = ui::Image::named("ios_morentupian");
    const std::string& picture = product.ListImg().text();
    if (picture.empty()) {
        // An empty picture text still resets the view to the placeholder, so a reused row does not
        // keep the previous product's picture.
        commodImageView()->setImageURL({}, placeholder);
    } else {
        ui::RemoteImageLoader::shared().load(*commodImageView(), ZQUtils::pictureAddress(picture), placeholder);
    }
    showTags(product.Tags());
}

std::string ZQBuyServiceCell::priceText(const OakProductInfo& product)
{
    const char* format = "¥%.2f";
    const auto category = product.Category().intValue();
    // For example, a price of 99.5 with Category 1 gives "¥99.50元/年"; Category 3 gives "¥99.50".
    if (category == 1) {
        format = "¥%.2f元/年";
    } else if (category == 2) {
        format = "¥%.2f元";
    }
    char text[64];
    // The float is widened to double to match %f.
    std::snprintf(text, sizeof text, format, static_cast<double>(product.Price().floatValue()));
    return text;
}

std::string ZQBuyServiceCell::rebateText(const core::Value& rebatePercent)
{
    const double rebate = rebatePercent.doubleValue();
    // Written as !(rebate > 0) so that zero, a negative value and NaN all give empty text; a
    // rebate of 3 gives "返积分3.0%".
    if (!(rebate > 0)) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "返积分%.1f%%", rebate);
    return text;
}

void ZQBuyServiceCell::showTags(const core::Value& tags)
{
    auto& hot = *hotImage();
    auto& second = *secondImage();
    // Both tag views are hidden first, so a reused row with fewer tags does not keep earlier ones.
    hot.setHidden(true);
    second.setHidden(true);
    // A value that is not a list is treated as having no tags.
    const auto list = tags.isList() ? tags.list() : nullptr;
    if (!list || list->empty()) {
        return;
    }
    if (list->size() >= 2) {
        showPicture(hot, kHotPicture);
        showPicture(second, kNewPicture);
        return;
    }
    const std::string& only = list->at(0).text();
    if (only == "热") {
        showPicture(hot, kHotPicture);
    } else if (only == "新") {
        // A single "新" tag is drawn in the first view, and the second stays hidden.
        showPicture(hot, kNewPicture);
    }
}
