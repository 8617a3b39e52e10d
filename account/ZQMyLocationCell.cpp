/*
 * Binds the address layout's views and fills them from one address record.
 */
#include "account/ZQMyLocationCell.h"

ZQMyLocationCell::ZQMyLocationCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("nameLabel", nameLabel_);
    outlet("phoneLabel", phoneLabel_);
    outlet("locationLabel", locationLabel_);
    outlet("defaultLB", defaultLB_);
    outlet("morenLB", morenLB_);
    outlet("jiantouImage", jiantouImage_);
    // Outlets are bound before loading so the layout can fill them.
    loadContentLayout("ZQMyLocationCell", *this);
}

void ZQMyLocationCell::showAddress(const ListDara& address, bool markDefault)
{
    if (auto* name = nameLabel()) {
        name->setText(address.Receiver().text());
    }
    if (auto* phone = phoneLabel()) {
        phone->setText(address.Mobile().text());
    }
    if (auto* location = locationLabel()) {
        // Area and street are joined with no separator.
        location->setText(address.Area().text() + address.Addr().text());
    }
    // defaultLB always hides; morenLB alone carries the default mark, shown when markDefault is
    // true.
    if (auto* hidden = defaultLB()) {
        hidden->setHidden(true);
    }
    if (auto* mark = morenLB()) {
        mark->setHidden(!markDefault);
    }
}
