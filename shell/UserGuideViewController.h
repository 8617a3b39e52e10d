#pragma once

#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <memory>

// The first-launch guide: four full-screen pictures to swipe through, a page
// indicator, and on the last picture the enter button. As the window's
// root it hands the window to the tab bar; pushed, it pops itself.
class UserGuideViewController : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    static constexpr int kPages = 4;

    UserGuideViewController() = default;
    // The guide as the window's root on the very first start (the launch
    // flag "firstLaunch" is then set); null on every later start.
    [[nodiscard]] static std::shared_ptr<UserGuideViewController> forFirstLaunch();
    [[nodiscard]] std::string className() const override { return "UserGuideViewController"; }

    void viewDidLoad() override;
    [[nodiscard]] bool prefersStatusBarHidden() const override { return true; }

    void initGuide();
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void changePage();
    void enterHomePage();
    void Login();

    [[nodiscard]] const std::shared_ptr<ui::ScrollView>& guideScr() const { return guideScr_; }
    [[nodiscard]] const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    [[nodiscard]] bool noWelcomeBool() const { return noWelcomeBool_; }
    void setNoWelcomeBool(bool root) { noWelcomeBool_ = root; }

private:
    void addEnterButton(ui::View& lastPage, int width, int height);
    // Shows the status bar again; as the window's root, hands the window
    // to the tab bar and answers true.
    bool leaveAsRoot();

    std::shared_ptr<ui::ScrollView> guideScr_;
    std::shared_ptr<ui::PageControl> pageControl_;
    bool noWelcomeBool_ = false;
};
