/*
 * Drives the agent identity-check screen. viewDidLoad makes the endpoints and the photo chooser,
 * builds the right bar button and the status sentence from agentType_ and detailText_, and fetches
 * the stored data for applicants and refused members. showAnswer fills the rows and photos and
 * seeds the prove request with the stored photo paths; editRow, the photo picks and uploadPhoto
 * then change rows and paths, and submitAction copies the rows into that same request and sends
 * it. Each editing entry point first checks isReadOnly().
 */
#include "account/ZQAgentAtestVC.h"

#include "account/ZQTextEditVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ZQUtils.h"

#include <array>

namespace {

// Text colour for a row that holds a value.
const ui::Color kFilled = ui::Color::rgb(103, 103, 103);
// The refused state's text, shared by the sentences, certificationText and isReadOnly, which
// compare by exact text.
constexpr const char* kRefused = "认证不通过";

// The four parts of the sentence about a state, the last one before the
// customer-service number.
struct Sentence {
    const char* state;
    std::array<const char*, 4> parts;
};

// Matched against detailText_ by exact text; a state not listed here hides all four labels.
const std::array<Sentence, 3> kSentences = {{
    {"审核通过", {"你的身份证和银行卡信息已经", "审核通过", "。如需", "修改，请拨打"}},
    {"等待审核", {"你的身份证和银行卡信息正在", "审核中", "。请耐心", "等候，如需帮助，请拨打"}},
    {kRefused, {"你的身份证和银行卡信息", "认证失败", ",请重新修", "改并提交认证信息。如需帮助，请拨打"}},
}};

void showFilled(ui::Label* label, const std::string& text)
{
    if (!label) {
        return;
    }
    label->setText(text);
    // An empty text leaves whatever colour the label already had.
    if (!text.empty()) {
        label->setTextColor(kFilled);
    }
}

// A row's text for the form: a row never filled sends no field at all.
core::Value formText(const ui::Label* label)
{
    if (!label || label->text().empty()) {
        return {};
    }
    return core::Value(label->text());
}

} // namespace

ZQAgentAtestVC::ZQAgentAtestVC() : ZQBaseTableViewController("ZQAgentAtestVC") { bindLayout(); }

void ZQAgentAtestVC::bindLayout()
{
    outlet("userNameLB", userNameLB_);
    outlet("IdNumberLB", IdNumberLB_);
    outlet("bankLB", bankLB_);
    outlet("frontImageView", frontImageView_);
    outlet("versoImageView", versoImageView_);
    outlet("textOneLB", textOneLB_);
    outlet("textTwoLB", textTwoLB_);
    outlet("textThreeLB", textThreeLB_);
    outlet("textFourLB", textFourLB_);
    outlet("jiantouOne", jiantouOne_);
    outlet("jiantouTwo", jiantouTwo_);
    outlet("jiantouThree", jiantouThree_);
    action("nameBtn", [this](ui::Control&) { nameBtn(); });
    action("IdNumBtn", [this](ui::Control&) { IdNumBtn(); });
    action("bankCardBtn", [this](ui::Control&) { bankCardBtn(); });
    // Both photo views share one action; the sender's tag tells which side was tapped.
    action("setImageAction", [this](ui::Control& sender) { setImageAction(sender.tag()); });
}

std::optional<std::string> ZQAgentAtestVC::certificationText(const core::Value& status)
{
    // The state indexes the list: e.g. status 2 gives "审核通过", while a negative status or one above
    // 3 gives none.
    static const std::array<const char*, 4> texts = {"未认证", "等待审核", "审核通过", kRefused};
    const auto state = status.intValue();
    if (state < 0 || state >= static_cast<std::int64_t>(texts.size())) {
        return std::nullopt;
    }
    return texts[static_cast<std::size_t>(state)];
}

// A member who never applied, or one who was refused, may edit. An applicant with "等待审核", or with
// no detail text at all, is read-only.
bool ZQAgentAtestVC::isReadOnly() const { return agentType_ && detailText_ != kRefused; }

void ZQAgentAtestVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    // The table is hidden; the screen shows the layout's views instead.
    tableView()->setHidden(true);
    view()->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    agentShowHttp_ = ZQAgentShowHttp::create();
    agentProveHttp_ = ZQAgentProveHttp::create();
    photoChooser_ = std::make_shared<ZQPhotoChooser>(*this);
    setTitle("实名认证");
    addBarButton();
    showSentence();
    // Stored data is fetched for applicants and refused members; anyone else starts from the
    // layout's rows.
    if (agentType_ || detailText_ == kRefused) {
        requestShow();
    }
}

void ZQAgentAtestVC::addBarButton()
{
    // Editable screens get a "提交" button; read-only ones get a call button and hide the three row
    // arrows.
    if (!isReadOnly()) {
        auto submit = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 40, 40));
        submit->setTitle("提交", ui::ControlState::Normal);
        submit->setTitleColor(ui::Color::black(), ui::ControlState::Normal);
        addAction(*submit, &ZQAgentAtestVC::submitAction);
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(submit));
        return;
    }
    auto call = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 25, 50));
    call->setImage(ui::Image::named("yuye"), ui::ControlState::Normal);
    addAction(*call, &ZQAgentAtestVC::setRightAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(call));
    for (const auto& arrow : {jiantouOne_, jiantouTwo_, jiantouThree_}) {
        if (auto shown = arrow.lock()) {
            shown->setHidden(true);
        }
    }
}

void ZQAgentAtestVC::showSentence()
{
    const std::array<ui::Label*, 4> labels = {textOneLB_.lock().get(), textTwoLB_.lock().get(),
                                              textThreeLB_.lock().get(), textFourLB_.lock().get()};
    const Sentence* sentence = nullptr;
    // The last match wins, though the listed states are distinct.
    for (const auto& candidate : kSentences) {
        if (detailText_ == candidate.state) {
            sentence = &candidate;
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i]) {
            continue;
        }
        // With no matching state every label hides; otherwise each label shows its part.
        labels[i]->setHidden(sentence == nullptr);
        if (!sentence) {
            continue;
        }
        std::string text = sentence->parts[i];
        // Only the fourth part ends with the customer-service number and a full stop.
        if (i + 1 == labels.size()) {
            text += core::Settings::current().servicePhone + "。";
        }
        labels[i]->setText(text);
    }
}

void ZQAgentAtestVC::requestShow()
{
    agentShowHttp_->parameter()->setToken(token());
    // Only a valid answer is handled, by filling the screen.
    send(agentShowHttp_, {.valid = [this](ZQAgentShowHttp&) { showAnswer(); }});
}

void ZQAgentAtestVC::showAnswer()
{
    const auto& answer = *agentShowHttp_->resultModel();
    showFilled(userNameLB(), answer.TrueName().text());
    showFilled(IdNumberLB(), answer.Identification().text());
    showFilled(bankLB(), answer.BankCard().text());
    if (auto* front = frontImageView()) {
        // BackImg shows on the front view and ManImg on the back view; uploadPhoto keeps the same
        // pairing.
        front->setImageURL(ZQUtils::pictureAddress(answer.BackImg().text()), ui::Image::named("zhengmian.png"));
    }
    if (auto* back = versoImageView()) {
        back->setImageURL(ZQUtils::pictureAddress(answer.ManImg().text()), ui::Image::named("fanmian.png"));
    }
    // The stored photo paths go into the prove request, so a resubmission without new photos sends
    // them again.
    auto& prove = *agentProveHttp_->parameter();
    prove.setBackImg(answer.BackImg());
    prove.setManImg(answer.ManImg());
}

void ZQAgentAtestVC::editRow(const std::string& title, int titleType, const core::Value& holder, ui::Label* label)
{
    // Read-only screens and missing labels open no editor.
    if (isReadOnly() || !label) {
        return;
    }
    auto editor = std::make_shared<ZQTextEditVC>();
    editor->setTitleStr(title);
    editor->setTitleType(titleType);
    editor->setHolderStr(holder.text());
    // The label is held weakly, so text returning after the label is gone changes nothing;
    // whileAlive ties the callback to this screen.
    std::weak_ptr<ui::Label> target = std::dynamic_pointer_cast<ui::Label>(label->sharedSelf());
    editor->setBackBlock(core::whileAlive(weak_from_this(), [target](const std::string& text) {
        if (auto shown = target.lock()) {
            showFilled(shown.get(), text);
        }
    }));
    pushNewViewController(editor);
}

// The stored value becomes the editor's placeholder text.
void ZQAgentAtestVC::nameBtn() { editRow("姓名", 0, agentShowHttp_->resultModel()->TrueName(), userNameLB()); }

void ZQAgentAtestVC::IdNumBtn()
{
    editRow("身份证号码", 0, agentShowHttp_->resultModel()->Identification(), IdNumberLB());
}

void ZQAgentAtestVC::bankCardBtn()
{
    // Only the bank card row asks for the number pad; the other two rows pass 0.
    editRow("银行卡号", ZQTextEditVC::kNumberPad, agentShowHttp_->resultModel()->BankCard(), bankLB());
}

void ZQAgentAtestVC::setImageAction(int senderTag)
{
    // The tag is recorded even when the screen is read-only.
    tag_ = senderTag;
    if (isReadOnly()) {
        return;
    }
    // The side is the one tapped for this pick, whatever is tapped later.
    const bool front = senderTag == kFrontTag;
    photoChooser_->show(
        core::whileAlive(weak_from_this(), [this, front](const std::shared_ptr<const core::Picture>& picked,
                                                         const std::shared_ptr<core::Photo>& upload) {
            // The view shows an image of the picked size at once, before the upload answers.
            if (auto* shown = front ? frontImageView() : versoImageView()) {
                shown->setImage(
                    std::make_shared<ui::Image>("picked photo", ui::Size(picked->pixelWidth(), picked->pixelHeight())));
            }
            uploadPhoto(front, upload);
        }));
}

void ZQAgentAtestVC::uploadPhoto(bool front, const std::shared_ptr<core::Photo>& photo)
{
    // One endpoint per photo, so that each answer finds its own side.
    auto upload = ZQAgentUploadHttp::create();
    upload->parameter()->setToken(token());
    upload->parameter()->setImg(core::Value::image(photo));
    send(upload, {.valid = [this, front](ZQAgentUploadHttp& answered) {
             const core::Value& path = answered.resultModel()->picPath();
             auto& prove = *agentProveHttp_->parameter();
             // The front photo's path goes to BackImg, matching showAnswer; an upload without a
             // valid answer leaves the earlier path in place.
             if (front) {
                 prove.setBackImg(path);
             } else {
                 prove.setManImg(path);
             }
         }});
}

void ZQAgentAtestVC::submitAction()
{
    if (isReadOnly()) {
        return;
    }
    // Only the text rows are copied here; the photo paths were set by showAnswer or by the
    // uploads.
    auto& prove = *agentProveHttp_->parameter();
    prove.setTrueName(formText(userNameLB()));
    prove.setIdentification(formText(IdNumberLB()));
    prove.setBankCard(formText(bankLB()));
    requestProve();
}

void ZQAgentAtestVC::requestProve()
{
    agentProveHttp_->parameter()->setToken(token());
    // On success an alert confirms the submission and "LocalUserInfoRefreshed" is posted to the
    // default centre.
    send(agentProveHttp_, {.valid = [](ZQAgentProveHttp&) {
             auto alert = std::make_shared<ui::AlertView>("提示", "您的认证已经提交，请耐心等待审核",
                                                          std::weak_ptr<ui::AlertViewDelegate>(), "确定");
             alert->show();
             core::NotificationCenter::defaultCenter().post("LocalUserInfoRefreshed");
         }});
}

void ZQAgentAtestVC::setRightAction()
{
    // Dials the configured service phone, the same number the status sentence shows.
    ui::Application::shared().openURL("tel:" + core::Settings::current().servicePhone);
}
