/*
 * Shows the member's points: the opener's figures appear first, then requestTotal's answer
 * overwrites the button title and the redeemable label. The income and expense lists are made once
 * in makeLists as child controllers and share one frame below the segment band.
 * segmentChangeAction swaps which list's view is in the hierarchy through show. The question
 * button pushes the web rules page.
 */
#include "account/ZQMyPointsVC.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/core/Settings.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kOrange;
// Any other selected index shows the income list.
constexpr int kExpenseSegment = 1;

void makeRound(ui::View& view, double borderWidth, ui::Color borderColor)
{
    // Half the width as radius: a 40-wide square view becomes a 40-wide circle with radius 20.
    view.layer().setCornerRadius(view.frame().width() / 2);
    view.layer().setBorderWidth(borderWidth);
    view.layer().setBorderColor(borderColor);
}

} // namespace

ZQMyPointsVC::ZQMyPointsVC() : ZQViewController("ZQMyPointsVC")
{
    setTitle("我的积分");
    outlet("pointsBtn", pointsBtn_);
    outlet("questionBtn", questionBtn_);
    outlet("pointsSegCtrl", pointsSegCtrl_);
    outlet("pointsSegView", pointsSegView_);
    outlet("userfulScoreLB", userfulScoreLB_);
    action("questionBtnAction", [this](ui::Control&) { questionBtnAction(); });
    action("segmentChangeAction", [this](ui::Control&) { segmentChangeAction(); });
}

void ZQMyPointsVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle("我的积分");
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    // The opener's figure goes up first; requestTotal's answer replaces it later.
    if (!userScore_.empty()) {
        showRedeemable(userScore_);
    }
    styleOutlets();
    makeLists();
    totalScoreHttp_ = ZQTotalScoreHttp::create();
    // An empty pointsNum leaves whatever title the button already had.
    if (auto* points = pointsBtn(); points && !pointsNum_.empty()) {
        points->setTitle(pointsNum_, ui::ControlState::Normal);
    }
    requestTotal();
}

void ZQMyPointsVC::styleOutlets()
{
    if (auto* points = pointsBtn()) {
        makeRound(*points, 2, kOrange);
    }
    if (auto question = questionBtn_.lock()) {
        makeRound(*question, 1, ui::Color::black());
    }
    if (auto* segments = pointsSegCtrl()) {
        segments->setTintColor(kOrange);
        segments->setTitleTextAttributes({ui::Color::black(), std::nullopt}, ui::ControlState::Normal);
    }
}

void ZQMyPointsVC::makeLists()
{
    pointsIncomVC_ = std::make_shared<ZQPointsIncomVC>();
    pointsExpenstVC_ = std::make_shared<ZQPointsExpenstVC>();
    const auto band = pointsSegView_.lock();
    // Without the band the lists start at the top; e.g. a band ending at 120 in a 600-high view
    // gives each list y 120, height 480.
    const double top = band ? band->frame().maxY() : 0;
    const auto bounds = view()->bounds();
    for (const auto& list : {ui::ViewControllerPtr(pointsIncomVC_), ui::ViewControllerPtr(pointsExpenstVC_)}) {
        addChildViewController(list);
        list->view()->setFrame({0, top, bounds.width(), bounds.height() - top});
        list->view()->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    }
    // Only the income view goes in at first, matching segment 0.
    view()->addSubview(pointsIncomVC_->sharedView());
}

void ZQMyPointsVC::showRedeemable(const std::string& score)
{
    if (auto* label = userfulScoreLB()) {
        label->setText("本月可兑换积分:" + score);
    }
}

void ZQMyPointsVC::requestTotal()
{
    totalScoreHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(totalScoreHttp_, {.valid = [this](ZQTotalScoreHttp& answered) {
             const auto& total = *answered.resultModel();
             if (auto* points = pointsBtn()) {
                 points->setTitle(total.total_score().text(), ui::ControlState::Normal);
             }
             showRedeemable(total.current_month_score().text());
         }});
}

void ZQMyPointsVC::segmentChangeAction()
{
    auto* segments = pointsSegCtrl();
    if (!segments) {
        return;
    }
    // Only the expense list reloads from page 1 on each switch; the income list keeps its rows.
    if (segments->selectedSegmentIndex() == kExpenseSegment) {
        show(*pointsExpenstVC_, *pointsIncomVC_);
        pointsExpenstVC_->reloadFromFirstPage();
        return;
    }
    show(*pointsIncomVC_, *pointsExpenstVC_);
}

void ZQMyPointsVC::show(ui::ViewController& list, ui::ViewController& other)
{
    // The other list leaves first, so only one list's view is ever inside the screen.
    other.view()->removeFromSuperview();
    view()->addSubview(list.sharedView());
}

void ZQMyPointsVC::questionBtnAction()
{
    auto rules = std::make_shared<ZQWebViewCtrl>();
    // The rules page is the configured web host plus this fragment.
    rules->setUrl(core::Settings::current().webHost + "#/interule");
    rules->setHeadline("邀请好友规则");
    rules->hidesBottomBarWhenPushed = true;
    pushNewViewController(rules);
}
