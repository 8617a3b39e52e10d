/*
 * Runs the start-up version check. requestForAPPConfig fills in the check's parameters and sends
 * it. answered compares the returned versionCode with this build's version. showAlert raises the
 * optional or the forced alert, with this object, held weakly, as its delegate. All three steps
 * read the one endpoint object passed in, so each alert reads that endpoint's latest answer.
 */
#include "shell/ZQVersionPrompt.h"

#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "shell/VersionCompare.h"
#include "platform/core/Owner.h"
#include "shell/ZQUtils.h"

namespace {

// A non-text field reads as empty text.
std::string answerText(const core::Value& value) { return value.isText() ? value.text() : std::string(); }

} // namespace

ZQVersionPrompt::ZQVersionPrompt(std::shared_ptr<ZQVersionCheckHttp> versionCheckHttp)
    : versionCheckHttp_(std::move(versionCheckHttp))
{
}

void ZQVersionPrompt::requestForAPPConfig()
{
    auto& para = *versionCheckHttp_->parameter();
    para.setSystem("2");
    para.setChannel("APPStore");
    para.setVersion(ZQUtils::appVersion());
    // whileAlive ties the answer to the prompt, so an answer that arrives after the prompt is gone
    // is dropped.
    versionCheckHttp_->getDataWithCompletionBlock(
        core::whileAlive(shared_from_this(), &ZQVersionPrompt::answered),
        [](const net::Error&) { /* a failure shows nothing */ });
}

void ZQVersionPrompt::answered()
{
    if (!versionCheckHttp_->isValid()) {
        return;
    }
    const auto& answer = *versionCheckHttp_->resultModel();
    const std::string versionCode = answerText(answer.versionCode());
    // Only a strictly newer version leads on; an equal version compares as 0 and stays silent.
    if (core::isEmptyValue(answer.versionCode()) || compareVersions(versionCode, ZQUtils::appVersion()) <= 0) {
        return;
    }
    // A forceUpdate of 1 forces the update; any other value gives the optional alert.
    showAlert(answer.forceUpdate().intValue() == 1);
}

void ZQVersionPrompt::showAlert(bool forced)
{
    const std::string message = answerText(versionCheckHttp_->resultModel()->updateContent());
    std::vector<std::string> others;
    if (!forced) {
        // The forced alert gets no "取消", so "确定" is its only button.
        others.emplace_back("取消");
    }
    auto alert = std::make_shared<ui::AlertView>(forced ? "请更新到最新版本" : "有新版本啦！", message,
                                                 weak_from_this(), "确定", std::move(others));
    alert->setTag(kAlertTag);
    alert->show();
}

void ZQVersionPrompt::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index)
{
    // Only "确定", button 0, acts. Alerts with another tag are not this prompt's, and "取消", index 1,
    // just closes.
    if (alert.tag() != kAlertTag || index != 0) {
        return;
    }
    ui::Application::shared().openURL(core::Settings::current().appStoreURL);
    // The forced alert is shown again even after an optional one, so an alert stays up once the
    // store page opens.
    showAlert(true);
}
