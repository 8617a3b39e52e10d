#pragma once

#include "account/ZQPhotoChooser.h"
#include "api/endpoints/ZQAgentProveHttp.h"
#include "api/endpoints/ZQAgentShowHttp.h"
#include "api/endpoints/ZQAgentUploadHttp.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <optional>
#include <string>

// "实名认证": the member applies to become an agent with the name on the
// identity card, its number, a bank card and a photo of each side of the
// card. While the review is pending or after it passed the stored data
// shows read-only with a call to customer service; after a refusal
// everything may be changed and submitted again.
class ZQAgentAtestVC : public ZQBaseTableViewController {
public:
    // The tag of the front photo's view.
    static constexpr int kFrontTag = 101;

    ZQAgentAtestVC();
    [[nodiscard]] std::string className() const override { return "ZQAgentAtestVC"; }

    // The text of a certification state 0 to 3 ("未认证", "等待审核",
    // "审核通过", "认证不通过"); none for any other state.
    [[nodiscard]] static std::optional<std::string> certificationText(const core::Value& status);

    [[nodiscard]] bool agentType() const { return agentType_; }
    void setAgentType(bool applied) { agentType_ = applied; }
    [[nodiscard]] const std::optional<std::string>& detailText() const { return detailText_; }
    void setDetailText(std::optional<std::string> text) { detailText_ = std::move(text); }
    // Read-only while the application waits for review or has passed.
    [[nodiscard]] bool isReadOnly() const;

    void viewDidLoad() override;

    void requestShow();
    void requestProve();
    void submitAction();
    void nameBtn();
    void IdNumBtn();
    void bankCardBtn();
    // A tap on a photo view: the sender's tag tells the side.
    void setImageAction(int senderTag);
    // The customer-service call.
    void setRightAction();

    [[nodiscard]] ui::Label* userNameLB() const { return userNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* IdNumberLB() const { return IdNumberLB_.lock().get(); }
    [[nodiscard]] ui::Label* bankLB() const { return bankLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* frontImageView() const { return frontImageView_.lock().get(); }
    [[nodiscard]] ui::ImageView* versoImageView() const { return versoImageView_.lock().get(); }
    [[nodiscard]] const std::shared_ptr<ZQAgentProveHttp>& agentProveHttp() const { return agentProveHttp_; }

private:
    void bindLayout();
    void addBarButton();
    void showSentence();
    void showAnswer();
    // Pushes the editor for one text row; its text comes back into the label.
    void editRow(const std::string& title, int titleType, const core::Value& holder, ui::Label* label);
    void uploadPhoto(bool front, const std::shared_ptr<core::Photo>& photo);

    bool agentType_ = false;
    std::optional<std::string> detailText_;
    int tag_ = 0;
    std::weak_ptr<ui::Label> userNameLB_;
    std::weak_ptr<ui::Label> IdNumberLB_;
    std::weak_ptr<ui::Label> bankLB_;
    std::weak_ptr<ui::ImageView> frontImageView_;
    std::weak_ptr<ui::ImageView> versoImageView_;
    std::weak_ptr<ui::Label> textOneLB_;
    std::weak_ptr<ui::Label> textTwoLB_;
    std::weak_ptr<ui::Label> textThreeLB_;
    std::weak_ptr<ui::Label> textFourLB_;
    std::weak_ptr<ui::ImageView> jiantouOne_;
    std::weak_ptr<ui::ImageView> jiantouTwo_;
    std::weak_ptr<ui::ImageView> jiantouThree_;
    std::shared_ptr<ZQAgentShowHttp> agentShowHttp_;
    std::shared_ptr<ZQAgentProveHttp> agentProveHttp_;
    std::shared_ptr<ZQPhotoChooser> photoChooser_;
};
