#pragma once

#include "api/endpoints/ZQFeedBackHttp.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// "意见反馈": a remark of at most 200 UTF-16 units sent to the service with
// "提交", and a call to customer service. The text view's prompt goes at
// the first edit; a remark counts only once the member has begun editing.
// A sent remark returns to the tab's first screen a second later.
class ZQFeedbackVC : public ZQViewController, public ui::TextViewDelegate {
public:
    static constexpr std::size_t kMaxUnits = 200;
    static constexpr int kReturnDelayMs = 1000;

    ZQFeedbackVC();
    [[nodiscard]] std::string className() const override { return "ZQFeedbackVC"; }

    void viewDidLoad() override;

    // "提交".
    void rightNavAction();
    // Checks the remark and sends it.
    void requestGoodsList();
    // The customer-service call.
    void callPhone();
    // Back to the first screen of the stack after a sent remark.
    void delayMethod();

    void textViewDidBeginEditing(ui::TextView& view) override;
    [[nodiscard]] bool textViewShouldChangeText(ui::TextView& view, ui::TextRange range,
                                                const std::string& replacement) override;

    [[nodiscard]] ui::TextView* titleTextView() const { return titleTextView_.lock().get(); }
    [[nodiscard]] bool isEdit() const { return isEdit_; }

private:
    void sent();

    std::shared_ptr<ZQFeedBackHttp> feedBackHttp_ = ZQFeedBackHttp::create();
    std::weak_ptr<ui::TextView> titleTextView_;
    bool isEdit_ = false;
    bool sending_ = false;
};
