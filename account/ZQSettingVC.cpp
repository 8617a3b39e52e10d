/*
 * Runs the settings screen as two table sections built from title lists, with a logout button in
 * the table footer. A tapped row is matched by its shown title to the screen it pushes. Logout
 * first confirms through an action sheet. Only its destructive choice sends the logout request,
 * clears the stored session and posts "LocalUserInfoRefreshed". The screen is popped only when the
 * service answers validly.
 */
#include "account/ZQSettingVC.h"

#include "account/ZQAboutUsVC.h"
#include "account/ZQFeedbackVC.h"
#include "account/ZQStatementVCViewController.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "shell/UserGuideViewController.h"
#include "shell/ZQUtils.h"

namespace {

constexpr const char* kAbout = "关于我们";
constexpr const char* kGuide = "欢迎页";
constexpr const char* kFeedback = "意见反馈";
constexpr const char* kStatement = "特别声明";

// Wraps each title in a value, in the given order, as one section's rows.
core::ListPtr titles(std::initializer_list<const char*> names)
{
    auto list = std::make_shared<core::List>();
    for (const char* name : names) {
        list->append(core::Value(name));
    }
    return list;
}

} // namespace

ZQSettingVC::ZQSettingVC() : ZQMultipleSectionTableViewController("ZQSettingVC")
{
    setTitle("设置");
    outlet("footerView", footerView_);
    outlet("logoutBtn", logoutBtn_);
    // The layout's logout button is bound by name to logoutAction.
    action("logoutAction", [this](ui::Control&) { logoutAction(); });
}

void ZQSettingVC::viewDidLoad()
{
    ZQMultipleSectionTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.registerCell(kCellIdentifier, [] {
        return std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, kCellIdentifier);
    });
    if (auto* logout = logoutBtn()) {
        logout->layer().setCornerRadius(5);
        logout->layer().setBorderWidth(0.5);
        logout->layer().setBorderColor(ui::Color::lightGray());
    }
    // The footer with the logout button is moved from the layout into the table footer, so it sits
    // below the last section.
    if (auto footer = footerView_.lock()) {
        footer->removeFromSuperview();
        table.setTableFooterView(footer);
    }
}

// The four entries, as two groups: about alone, then the guide, feedback
// and the statement.
void ZQSettingVC::loadDataSource()
{
    auto sections = std::make_shared<core::List>();
    sections->append(core::Value(titles({kAbout})));
    // Section 0 holds one row and section 1 holds three; row titles come straight from these
    // lists.
    sections->append(core::Value(titles({kGuide, kFeedback, kStatement})));
    setDataSource(sections);
    tableView()->reloadData();
}

// Every section gets the same 12-point gap above it.
std::optional<double> ZQSettingVC::heightForHeaderInSection(ui::TableView&, int) { return 12; }

ui::TableViewCellPtr ZQSettingVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier, path);
    auto& text = cell->textLabel();
    text.setText(rowValueAt(path).text());
    text.setTextColor(ui::Color::rgb(51, 51, 51));
    text.setFont(ui::Font::system(16));
    // Tag 1 marks the arrow, so a reused cell that already has one does not get a second.
    if (cell->contentView().viewWithTag(1) == nullptr) {
        // Placed from the screen's right edge; a 375-wide screen puts it at x 352.
        auto arrow = std::make_shared<ui::ImageView>(ui::Rect(ZQUtils::GetScreeWidth() - 23, 15, 8, 14));
        arrow->setImage(ui::Image::named("jiatou_right"));
        arrow->setTag(1);
        cell->contentView().addSubview(arrow);
    }
    return cell;
}

void ZQSettingVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // Rows are matched by shown text, so a changed title must change its constant, which both
    // shows and matches it.
    const std::string title = rowValueAt(path).text();
    if (title == kAbout) {
        pushNewViewController(std::make_shared<ZQAboutUsVC>());
    } else if (title == kGuide) {
        pushNewViewController(std::make_shared<UserGuideViewController>());
    } else if (title == kFeedback) {
        pushNewViewController(std::make_shared<ZQFeedbackVC>());
    } else if (title == kStatement) {
        pushNewViewController(std::make_shared<ZQStatementVCViewController>());
    }
}

// The logout.

void ZQSettingVC::logoutAction()
{
    auto sheet = std::make_shared<ui::ActionSheet>("确定要退出登录吗", std::weak_ptr<ui::ActionSheetDelegate>(), "取消",
                                                   "退出登录");
    sheet->setClickHandler(weak_from_this(), whileAlive(&ZQSettingVC::logoutChosen));
    sheet->showInView(nullptr);
}

void ZQSettingVC::logoutChosen(ui::ActionSheet& sheet, int index)
{
    // Cancel and any index other than the destructive one leave the session as it is.
    if (index != sheet.destructiveButtonIndex()) {
        return;
    }
    // Must come before clearTokenAndUID, since it copies the still-present token into the request.
    requestForLogOut();
    // The phone forgets the session at once, whatever the service answers.
    ZQUserInfoAD::clearTokenAndUID();
    // Listeners such as the account tab refresh; with no login left, that tab sends no summary
    // request.
    core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
}

void ZQSettingVC::requestForLogOut()
{
    outLogHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // A spinner shows while waiting; only a valid answer pops this screen.
    send(outLogHttp_, {.spinner = "加载中...", .valid = [this](ZQOutLoginHttp&) {
                           if (auto* navigation = navigationController()) {
                               navigation->popViewControllerAnimated(true);
                           }
                       }});
}
