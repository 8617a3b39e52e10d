#pragma once

#include "api/endpoints/ZQLocationDeleteHttp.h"
#include "api/endpoints/ZQWriteOrderHttp.h"
#include "platform/core/Value.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The order form "填写订单" that creates the insurance order. For now its
// class, the fields its openers set, its title and the policy's mailing
// address: picked in the address list, or made the default there and read
// again; the rest of the form and the order creation come with order writing.
class ZQWriteOrdersVC : public ZQViewController {
public:
    [[nodiscard]] std::string className() const override { return "ZQWriteOrdersVC"; }

    void viewDidLoad() override;

    // Asks for the member's default address; its id becomes AddrID.
    void requestData();
    // The address row: the address list in pick mode.
    void pickAddress();
    // The no-address notice's control: the address list in make-default mode.
    void addOrderAction();

    // The registered car's id and its owner's name (from the car-model list).
    core::Value SafeCarID;
    core::Value name;
    // The quote city's station id and name, and the car's price as typed.
    core::Value City;
    core::Value cityName;
    core::Value Price;
    // The chosen insurer.
    core::Value InsuranceCompanyID;
    // The chosen coverages (dictionaries) and own add-on item ids: the quote
    // detail's own list objects.
    core::ListPtr insuranceAry;
    core::ListPtr InsuranceIDArray;

    // The id of the mailing address the order will use.
    core::Value AddrID;
    // The address picked in the address list; an empty record until one is.
    std::shared_ptr<ListDara> blockOrderData = ListDara::create();

    [[nodiscard]] const std::shared_ptr<ZQWriteOrderHttp>& writeOrderHttp() const { return writeOrderHttp_; }

private:
    std::shared_ptr<ZQWriteOrderHttp> writeOrderHttp_;
};
