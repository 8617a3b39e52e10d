#include "order/ZQAlipayOrderText.h"

AlixPayOrder ZQAlipayOrderText::order(const core::Settings& settings, const Trade& trade, const std::string& notifyURL)
{
    AlixPayOrder order;
    order.partner = settings.alipayPartner;
    order.seller = settings.alipaySeller.empty() ? settings.alipayPartner : settings.alipaySeller;
    order.tradeNO = trade.tradeNO;
    order.productName = trade.subject;
    order.productDescription = trade.body;
    order.amount = trade.amount ? trade.amount->text() : std::string();
    order.notifyURL = notifyURL;
    order.returnUrl = settings.alipayReturnURL;
    order.showUrl = settings.alipayReturnURL;
    return order;
}

std::string ZQAlipayOrderText::signedOrder(const std::string& orderString, const std::string& signature)
{
    return orderString + "&sign=\"" + signature + "\"&sign_type=\"RSA\"";
}
