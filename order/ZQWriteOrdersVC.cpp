/*
 * Runs the order form. It loads the member's default address, collects the owner, insured and
 * applicant details in a four-section table, and on "提交" creates the order and opens the result
 * page. Text fields are told apart by their placeholders. Each finished edit is stored in typed_
 * under its placeholder, and reused cells refill from there. The two "同车主" toggles start on and
 * hide that person's own rows. At submit, each toggle that is on copies the owner's name, phone
 * and id into that person's entries before the required checks run.
 */
#include "order/ZQWriteOrdersVC.h"

#include "account/ZQMyLocationCell.h"
#include "account/ZQMyLocationVC.h"
#include "api/InsurancesText.h"
#include "order/ZQOrderInforCell.h"
#include "order/ZQOrderSelectedCell.h"
#include "order/ZQSwitchCell.h"
#include "order/ZQWaiteUnderWringVC.h"
#include "order/ZQWriteOrderHeader.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

#include <array>
#include <vector>

namespace {

// Reuse id of the address row.
constexpr const char* kLocationCell = "locationCell";
// Height of the plain band above the address section.
constexpr double kBandHeight = 5;

// The placeholders name the fields: a finished edit is stored under its
// field's placeholder.
constexpr const char* kPhone = "请输入手机号";
constexpr const char* kIdCard = "请输入身份证号";
constexpr const char* kInsuredName = "请输入被保人姓名";
constexpr const char* kInsuredPhone = "请输入被保人手机号";
constexpr const char* kInsuredId = "请输入被保人身份证";
constexpr const char* kApplicantName = "请输入申请人姓名";
constexpr const char* kApplicantPhone = "请输入申请人手机号";
constexpr const char* kApplicantId = "请输入申请人身份证号";

// One text row of a person: its label and the placeholder of its field.
struct PersonRow {
    const char* label;
    const char* placeholder;
};
// Rows 1 to 3 of the insured and applicant sections, in order; row 0 is the toggle.
const std::array<PersonRow, 3> kInsuredRows{{{"姓名", kInsuredName}, {"手机号", kInsuredPhone}, {"身份证号", kInsuredId}}};
const std::array<PersonRow, 3> kApplicantRows{
    {{"姓名", kApplicantName}, {"手机号", kApplicantPhone}, {"身份证号", kApplicantId}}};

// One check of "提交": the stored field that must hold a text and the toast when it does not.
struct Required {
    const char* placeholder;
    const char* toast;
};
// Checked in this order at submit, after the address and the owner's name; the first empty field's
// toast is shown.
const std::array<Required, 8> kRequired{{{kPhone, "请输入手机号"},
                                         {kIdCard, "请输入身份证"},
                                         {kInsuredName, "请输入被保人姓名"},
                                         {kInsuredPhone, "请输入被保人手机号"},
                                         {kInsuredId, "请输入被保人身份证"},
                                         {kApplicantName, "请输入申请人姓名"},
                                         {kApplicantPhone, "请输入申请人手机号"},
                                         {kApplicantId, "请输入申请人身份证"}}};

bool takesDefaultKeyboard(const std::string& placeholder)
{
    // Name fields get the default keyboard; every other field, the owner's phone and id included,
    // gets numbers and punctuation.
    return placeholder == "请输入姓名" || placeholder == kInsuredName || placeholder == kApplicantName;
}

// The own add-on item ids as the service takes them: "12,15", or the empty text.
std::string joinedIds(const core::ListPtr& ids)
{
    // For example, ids 12 and 15 give "12,15", a single id gives no comma, and a null list gives
    // the empty text.
    std::string joined;
    if (!ids) {
        return joined;
    }
    for (const auto& id : *ids) {
        if (!joined.empty()) {
            joined += ",";
        }
        joined += id.stringValue();
    }
    return joined;
}

// No value at all, or the empty text: the service writes a missing id either way.
bool hasNoText(const core::Value& value)
{
    // Used for the address id and the order id, where either form means none.
    return core::isEmptyValue(value) || value.stringValue().empty();
}

} // namespace

ZQWriteOrdersVC::ZQWriteOrdersVC() : ZQViewController("ZQWriteOrdersVC")
{
    outlet("baseTable", baseTable_);
    // The notice comes from the layout; setUpTable takes a strong hold on it.
    outlet("headerView", headerOutlet_);
    action("addOrderAction", [this](ui::Control&) { addOrderAction(); });
}

void ZQWriteOrdersVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    // Both request objects are created once; createOrderHttp_ is filled again and sent at each
    // submit.
    writeOrderHttp_ = ZQWriteOrderHttp::create();
    createOrderHttp_ = ZQCreateOrderHttp::create();
    // The transfer flag starts at "0", which matches the switch off.
    IsTransfer_ = core::Value("0");
    setTitle("填写订单");
    setUpTable();
    addSubmitButton();
    requestData();
    isSelected1_ = true;
    // With both toggles on, the insured and applicant sections start with only their toggle rows
    // and take the owner's details at submit.
    isSelected2_ = true;
}

void ZQWriteOrdersVC::setUpTable()
{
    // The notice lives outside the view until the table shows it.
    if (auto notice = headerOutlet_.lock()) {
        // The strong reference keeps the notice alive after it leaves its superview.
        headerView_ = notice;
        notice->removeFromSuperview();
        // Made visible so that it shows whenever the table uses it as its header.
        notice->setHidden(false);
    }
    auto& table = *baseTable();
    table.setShowsVerticalScrollIndicator(false);
    table.setTableFooterView(std::make_shared<ui::View>());
    // Each reuse id gets a factory for its cell class; the cell methods below cast dequeued cells
    // to these classes.
    table.registerCell(kLocationCell, [] { return std::make_shared<ZQMyLocationCell>(kLocationCell); });
    table.registerCell(ZQSwitchCell::kIdentifier, [] { return std::make_shared<ZQSwitchCell>(); });
    table.registerCell(ZQOrderSelectedCell::kIdentifier, [] { return std::make_shared<ZQOrderSelectedCell>(); });
    table.registerCell(ZQOrderInforCell::kIdentifier, [] { return std::make_shared<ZQOrderInforCell>(); });
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
}

void ZQWriteOrdersVC::addSubmitButton()
{
    auto submit = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 40, 30));
    submit->setTitle("提交", ui::ControlState::Normal);
    submit->setTitleColor(ui::Color::rgb(51, 51, 51), ui::ControlState::Normal);
    submit->setTitleFont(ui::Font::system(14));
    // The submit goes at the touch itself.
    addAction(*submit, &ZQWriteOrdersVC::setRightAction, ui::TouchDown);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(submit));
}

void ZQWriteOrdersVC::requestData()
{
    // The token is set again at each load, including the reloads after an address is added.
    writeOrderHttp_->parameter()->setToken(token());
    send(writeOrderHttp_, {.valid = [this](ZQWriteOrderHttp& answered) {
                               // Besides this handler, numberOfRowsInSection and addressCell read
                               // the same answer through writeOrderHttp_->resultModel().
                               defaultAddressAnswered(*answered.resultModel());
                           }});
}

void ZQWriteOrdersVC::defaultAddressAnswered(const ZQWriteOrderData& answer)
{
    auto& table = *baseTable();
    // No mobile in the answer means no default address: the notice becomes the table header, and
    // otherwise an empty view replaces it.
    table.setTableHeaderView(hasNoText(answer.Mobile()) ? headerView_ : std::make_shared<ui::View>());
    // The default address's id is the one sent unless the member picks another address.
    AddrID = answer.AddrID();
    table.reloadData();
}

void ZQWriteOrdersVC::addOrderAction()
{
    if (!isInFront()) {
        return;
    }
    auto list = std::make_shared<ZQMyLocationVC>();
    list->setIsWriteOrders(true);
    // After an address is added, the list calls back to load the default address again, and only
    // while this page is alive.
    list->setAddLocationBlock(whileAlive(&ZQWriteOrdersVC::requestData));
    pushNewViewController(list);
}

void ZQWriteOrdersVC::pickAddress()
{
    if (!isInFront()) {
        return;
    }
    auto list = std::make_shared<ZQMyLocationVC>();
    list->setIsWriteOrderCell(true);
    // The picked address is copied into blockOrderData, which addressCell shows in preference to
    // the default, and its id becomes the one sent.
    list->setChangLocationBlock(core::whileAlive(weak_from_this(), [this](const ListDara& address) {
        // If the copy is not a ListDara, blockOrderData keeps its earlier address, but the id
        // still changes.
        if (auto picked = std::dynamic_pointer_cast<ListDara>(address.copy())) {
            blockOrderData = picked;
        }
        AddrID = address.AddrID();
        baseTable()->reloadData();
    }));
    pushNewViewController(list);
}

void ZQWriteOrdersVC::swichAction(bool on)
{
    // Stored as the text "1" or "0", which is both sent with the order and read back by
    // switchCell.
    IsTransfer_ = core::Value(on ? "1" : "0");
}

core::Value ZQWriteOrdersVC::storedText(const std::string& placeholder) const
{
    // A placeholder never stored yields an empty value, whose text is empty.
    const auto found = typed_.find(placeholder);
    return found == typed_.end() ? core::Value() : found->second;
}

// Table.

bool ZQWriteOrdersVC::sectionShowsOwnRows(int section) const
{
    // A toggle that is off means the person's own rows show.
    return section == kInsuredSection ? !isSelected1_ : !isSelected2_;
}

int ZQWriteOrdersVC::numberOfSectionsInTableView(ui::TableView&)
{
    return kSectionCount;
}

int ZQWriteOrdersVC::numberOfRowsInSection(ui::TableView&, int section)
{
    switch (section) {
    case kAddressSection:
        // The address row exists only when the default-address answer holds an id.
        return hasNoText(writeOrderHttp_->resultModel()->AddrID()) ? 0 : 1;
    case kBasicSection:
        // Four rows: the transfer switch, the owner, the phone and the id.
        return 4;
    default:
        // The person sections have the toggle plus three rows, or the toggle alone.
        return sectionShowsOwnRows(section) ? 4 : 1;
    }
}

ui::TableViewCellPtr ZQWriteOrdersVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == kAddressSection) {
        return addressCell(table);
    }
    if (path.section == kBasicSection) {
        switch (path.row) {
        case 0:
            return switchCell(table);
        case 1:
            // The owner row is disabled, shows `name` and has no placeholder, so it never writes
            // into typed_.
            return textCell(table, "车主", "", false);
        case 2:
            return textCell(table, "手机号", kPhone, true);
        default:
            return textCell(table, "身份证号", kIdCard, true);
        }
    }
    const bool insured = path.section == kInsuredSection;
    if (path.row == 0) {
        return toggleCell(table, insured ? "被保人同车主" : "申请人同车主", insured ? isSelected1_ : isSelected2_);
    }
    // row - 1 indexes the three-row array; rows 1 to 3 exist only while the section is open.
    const PersonRow& row = (insured ? kInsuredRows : kApplicantRows).at(static_cast<std::size_t>(path.row - 1));
    return textCell(table, row.label, row.placeholder, true);
}

ui::TableViewCellPtr ZQWriteOrdersVC::addressCell(ui::TableView& table)
{
    auto cell = std::static_pointer_cast<ZQMyLocationCell>(table.dequeueReusableCellWithIdentifier(kLocationCell));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // A picked address that has a mobile is shown instead of the default one.
    if (!core::isEmptyValue(blockOrderData->Mobile())) {
        // The default mark shows unless the address's Default text is "0".
        cell->showAddress(*blockOrderData, blockOrderData->Default().text() != "0");
        return cell;
    }
    const auto& answer = *writeOrderHttp_->resultModel();
    // Builds a ListDara from the answer's fields so that the cell's showAddress can be reused.
    auto shown = ListDara::create();
    shown->setReceiver(answer.Receiver());
    shown->setMobile(answer.Mobile());
    shown->setArea(answer.Area());
    shown->setAddr(answer.Addr());
    // The default address carries its mark as the layout has it.
    const bool markShown = cell->morenLB() && !cell->morenLB()->isHidden();
    cell->showAddress(*shown, markShown);
    return cell;
}

ui::TableViewCellPtr ZQWriteOrdersVC::switchCell(ui::TableView& table)
{
    auto cell = std::static_pointer_cast<ZQSwitchCell>(table.dequeueReusableCellWithIdentifier(ZQSwitchCell::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->describeLB()->setText("是否过户车");
    auto& toggle = *cell->switchOn();
    toggle.setOn(IsTransfer_.text() == "1");
    // A reused cell keeps its earlier targets, so removing them first leaves exactly one handler
    // per switch.
    toggle.removeAllTargets(ui::ValueChanged);
    toggle.addTarget(
        weak_from_this(), [this](ui::Control& sender) { swichAction(static_cast<ui::Switch&>(sender).isOn()); },
        ui::ValueChanged);
    return cell;
}

ui::TableViewCellPtr ZQWriteOrdersVC::toggleCell(ui::TableView& table, const std::string& label, bool on)
{
    auto cell = std::static_pointer_cast<ZQOrderSelectedCell>(
        table.dequeueReusableCellWithIdentifier(ZQOrderSelectedCell::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->textLB()->setText(label);
    cell->selectBtn()->setSelected(on);
    return cell;
}

ui::TableViewCellPtr ZQWriteOrdersVC::textCell(ui::TableView& table, const std::string& label,
                                               const std::string& placeholder, bool editable)
{
    auto cell =
        std::static_pointer_cast<ZQOrderInforCell>(table.dequeueReusableCellWithIdentifier(ZQOrderInforCell::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->textLB()->setText(label);
    auto& field = *cell->detailTF();
    field.setDelegate(as<ui::TextFieldDelegate>());
    field.setReturnKeyType(ui::ReturnKeyType::Done);
    // The placeholder is both the prompt and the key under which the edit is stored when editing
    // ends.
    field.setPlaceholder(placeholder);
    field.setEnabled(editable);
    // Editable rows refill from typed_, so a reused cell shows its own row's entry rather than the
    // previous row's.
    field.setText(editable ? storedText(placeholder).text() : name.text());
    return cell;
}

std::optional<double> ZQWriteOrdersVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    // The address row uses the location cell's own height; every other row uses kRowHeight.
    return path.section == kAddressSection ? ZQMyLocationCell::kRowHeight : kRowHeight;
}

std::optional<double> ZQWriteOrdersVC::heightForHeaderInSection(ui::TableView&, int section)
{
    return section == kAddressSection ? kBandHeight : ZQWriteOrderHeader::kHeight;
}

ui::ViewPtr ZQWriteOrdersVC::viewForHeaderInSection(ui::TableView& table, int section)
{
    // Titles are indexed by section; the address section's empty title is never shown because that
    // section gets a band.
    static const std::array<const char*, kSectionCount> titles{"", "基本信息", "被保人信息", "申请人信息"};
    if (section == kAddressSection) {
        auto band = std::make_shared<ui::View>(ui::Rect(0, 0, table.frame().size.width, kBandHeight));
        band->setBackgroundColor(ui::Color::rgb(242, 242, 242));
        return band;
    }
    return std::make_shared<ZQWriteOrderHeader>(titles.at(static_cast<std::size_t>(section)));
}

void ZQWriteOrdersVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == kAddressSection) {
        pickAddress();
        return;
    }
    // Only row 0 of the insured and applicant sections toggles.
    if ((path.section != kInsuredSection && path.section != kApplicantSection) || path.row != 0) {
        return;
    }
    bool& flag = path.section == kInsuredSection ? isSelected1_ : isSelected2_;
    // Flipping the flag changes the section between one row and four, which is why the full reload
    // follows.
    flag = !flag;
    if (auto* cell = dynamic_cast<ZQOrderSelectedCell*>(table.cellForRowAtIndexPath(path))) {
        cell->selectBtn()->setSelected(flag);
    }
    table.reloadData();
}

// Fields.

bool ZQWriteOrdersVC::textFieldShouldBeginEditing(ui::TextField& field)
{
    // The keyboard is chosen from the placeholder each time editing begins.
    field.setKeyboardType(takesDefaultKeyboard(field.placeholder()) ? ui::KeyboardType::Default
                                                                     : ui::KeyboardType::NumbersAndPunctuation);
    field.setReturnKeyType(ui::ReturnKeyType::Done);
    return true;
}

void ZQWriteOrdersVC::textFieldDidEndEditing(ui::TextField& field)
{
    // Fields without a placeholder are never stored.
    if (!field.placeholder().empty()) {
        // Text is stored only when editing ends, so the endEditing call at submit saves whatever
        // is still being typed.
        typed_[field.placeholder()] = core::Value(field.text());
    }
}

bool ZQWriteOrdersVC::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Submit.

void ZQWriteOrdersVC::copyOwnerInto(const std::string& namePlaceholder, const std::string& phonePlaceholder,
                                    const std::string& idPlaceholder)
{
    // For example, with the insured toggle on, the insured name, phone and id become the owner's
    // name and the stored owner phone and id.
    typed_[namePlaceholder] = name;
    // An owner phone that was never typed copies as empty, and the owner phone check then reports
    // it first.
    typed_[phonePlaceholder] = storedText(kPhone);
    typed_[idPlaceholder] = storedText(kIdCard);
}

std::optional<std::string> ZQWriteOrdersVC::firstMissing() const
{
    // The address comes first, then the owner's name, then each field of kRequired.
    if (hasNoText(AddrID)) {
        return "请添加地址";
    }
    // Only an absent name fails here; an empty text is not checked.
    if (core::isEmptyValue(name)) {
        return "请输入车主姓名";
    }
    for (const Required& check : kRequired) {
        if (storedText(check.placeholder).text().empty()) {
            return check.toast;
        }
    }
    return std::nullopt;
}

void ZQWriteOrdersVC::setRightAction()
{
    // Ends editing first, so the field being edited stores its text before anything is copied or
    // checked.
    view()->endEditing(true);
    // The copy overwrites whatever that person's rows held, so the checks below see the owner's
    // values.
    if (isSelected1_) {
        copyOwnerInto(kInsuredName, kInsuredPhone, kInsuredId);
    }
    if (isSelected2_) {
        copyOwnerInto(kApplicantName, kApplicantPhone, kApplicantId);
    }
    // Missing fields are reported even while an order is being created, because this check comes
    // before the creating_ one.
    if (const auto missing = firstMissing()) {
        showText(*missing);
        return;
    }
    // One tap, one order: further taps wait for the answer.
    if (creating_) {
        return;
    }
    sendOrder();
}

void ZQWriteOrdersVC::sendOrder()
{
    auto& sent = *createOrderHttp_->parameter();
    sent.setToken(token());
    sent.setCity(City);
    sent.setPrice(Price);
    sent.setInsuranceCompanyID(InsuranceCompanyID);
    // A null coverage list goes through insurancesText as an empty list.
    sent.setInsurances(core::Value(insurancesText(core::Value(insuranceAry ? insuranceAry : core::makeList()))));
    sent.setAddrID(AddrID);
    sent.setSafeCarID(SafeCarID);
    sent.setIsTransfer(IsTransfer_);
    sent.setCarOwnerName(name);
    sent.setCarOwnerMobile(storedText(kPhone));
    sent.setCarOwnerIdCard(storedText(kIdCard));
    sent.setInsurancerName(storedText(kInsuredName));
    sent.setInsurancerMobile(storedText(kInsuredPhone));
    sent.setInsurancerIdCard(storedText(kInsuredId));
    sent.setApplicantName(storedText(kApplicantName));
    sent.setApplicantMobile(storedText(kApplicantPhone));
    sent.setApplicantIdCard(storedText(kApplicantId));
    // The own add-on ids go as one comma-joined text, or the empty text.
    sent.setOakInsurance(core::Value(joinedIds(InsuranceIDArray)));
    // Set before sending, and cleared by the request's ended callback.
    creating_ = true;
    send(createOrderHttp_, {.spinner = "加载中...",
                            .valid = [this](ZQCreateOrderHttp& answered) { orderAnswered(*answered.resultModel()); },
                            .ended = [this] { creating_ = false; }});
}

void ZQWriteOrdersVC::orderAnswered(const ZQCreateOrderData& answer)
{
    // Without an order id, the service phone from the settings is shown in a toast with the
    // duration argument 3, and the member stays on the form.
    if (hasNoText(answer.SafeOrderID())) {
        showText("系统出现错误,请联系管理员:" + core::Settings::current().servicePhone, 3);
        return;
    }
    auto page = std::make_shared<ZQWaiteUnderWringVC>();
    // Marks the page's order-submitted use, so its back arrow returns to the quote detail; tag
    // stays 0.
    page->isWriteOrderVC = true;
    page->SafeOrderID = answer.SafeOrderID();
    page->showActivity = answer.ShowActivity();
    page->ActivityText = answer.ActivityText();
    pushNewViewController(page);
}
