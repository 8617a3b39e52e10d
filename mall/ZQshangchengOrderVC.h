#pragma once

#include "mall/ZQMallOrderVC.h"
#include "mall/ZQSharePanel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

// "订单详情" of a paid mall order: the total and the city station, and the
// bought service with its price, framed property, redemption code, expiry
// and the code's state (picture and framed label). Its buttons open the
// code's rules page and share a code not yet redeemed through the share
// panel (a WeChat text, a QQ text, a text message).
class ZQshangchengOrderVC : public ZQMallOrderVC {
public:
    ZQshangchengOrderVC();
    [[nodiscard]] std::string className() const override { return "ZQshangchengOrderVC"; }

    void viewDidLoad() override;
    // A tap outside the share panel closes it.
    void clearKeyboard() override;

    // The rules of the redemption codes, a web page.
    void setBtnAction();
    // Shares the code when the order's first service has one not yet
    // redeemed; otherwise nothing happens.
    void setshowShartAction();

    [[nodiscard]] ui::Label* totalNameLB() const { return totalNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* totalPriceLB() const { return totalPriceLB_.lock().get(); }
    [[nodiscard]] ui::Label* nameLB() const { return nameLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::Label* propertyNameLB() const { return propertyNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* duihuamaNumLB() const { return duihuamaNumLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* duihuanImg() const { return duihuanImg_.lock().get(); }
    [[nodiscard]] ui::Label* instimeLB() const { return instimeLB_.lock().get(); }
    [[nodiscard]] ui::Label* duihuanStatusLB() const { return duihuanStatusLB_.lock().get(); }
    [[nodiscard]] ui::Label* cityNameLB() const { return cityNameLB_.lock().get(); }
    [[nodiscard]] ZQSharePanel& sharePanel() { return sharePanel_; }

    // The two share texts of the code, made when the panel opens.
    [[nodiscard]] const std::string& count() const { return count_; }
    [[nodiscard]] const std::string& weixinCount() const { return weixinCount_; }

    // "兑换有效期至:" and the expiry's date with the blank after it (its
    // first 11 characters).
    [[nodiscard]] static std::string expiryText(const std::string& expireTime);

private:
    void orderAnswered(const ZQOrderShowData& answer) override;
    void showService(const ProductlistData& service);
    // The order's first service, when the answer has one.
    [[nodiscard]] std::shared_ptr<ProductlistData> firstService() const;

    std::weak_ptr<ui::Label> totalNameLB_;
    std::weak_ptr<ui::Label> totalPriceLB_;
    std::weak_ptr<ui::Label> nameLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::Label> propertyNameLB_;
    std::weak_ptr<ui::Label> duihuamaNumLB_;
    std::weak_ptr<ui::ImageView> duihuanImg_;
    std::weak_ptr<ui::Label> instimeLB_;
    std::weak_ptr<ui::Label> duihuanStatusLB_;
    std::weak_ptr<ui::Label> cityNameLB_;
    ZQSharePanel sharePanel_{*this};
    bool answered_ = false;
    std::string count_;
    std::string weixinCount_;
};
