/*
 * Keeps the user's coverage choice over a catalogue answer. fill puts the same row objects into
 * both the whole catalogue and the shown list, and later calls write the switch, the no-deductible
 * flag and the option straight into those shared objects. Folding caps how many rows count as
 * shown, and switching the first row off drops the dependent covers from the list while the
 * catalogue keeps them. Policy fields pick between variant behaviours at each step, and
 * chosenCoverages reads the open rows back out as models for a quote.
 */
#include "quote/ZQCoverageChoice.h"

#include "api/InsuranceModel.h"
#include "quote/ZQDependentCovers.h"

#include <algorithm>

namespace {

// An option as the service sent it, as text: numbers in decimal form.
std::optional<std::string> optionText(const core::Value& option)
{
    // Text options come back as they are and number options through stringValue. Any other kind
    // yields nothing, so options skips it.
    if (option.isText()) {
        return option.text();
    }
    if (option.isNumber()) {
        return option.stringValue();
    }
    return std::nullopt;
}

} // namespace

ZQCoverageChoice::ZQCoverageChoice(ZQCoverageChooserPolicy policy) : policy_(std::move(policy)) {}

bool ZQCoverageChoice::fill(const core::Value& catalogue)
{
    // An empty answer leaves the list untouched unless the policy fills on empty; in that case
    // both lists are emptied and fill reports true. Both vectors hold the same row pointers, so a
    // mark made on a row shows in either.
    auto rows = modelsOf<InsturancesData>(catalogue);
    if (rows.empty() && !policy_.fillsWhenEmpty) {
        return false;
    }
    catalogue_ = rows;
    rows_ = std::move(rows);
    return true;
}

ZQCoverageChoice::Row ZQCoverageChoice::rowAt(int index) const
{
    // Negative or out-of-range indexes yield null rather than failing, and every caller here tests
    // for it.
    if (index < 0 || index >= rowCount()) {
        return nullptr;
    }
    return rows_[static_cast<std::size_t>(index)];
}

std::optional<int> ZQCoverageChoice::indexOf(const InsturancesData& row) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Matching is by object address, not content, so an equal row from another answer is not
        // found.
        if (rows_[i].get() == &row) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

int ZQCoverageChoice::shownRowCount() const
{
    // Folding caps the count only when the policy gives foldedRows. For example, with 10 rows and
    // foldedRows 4, the table shows 4 until it is unfolded.
    if (unfolded_ || !policy_.foldedRows) {
        return rowCount();
    }
    return std::min(rowCount(), *policy_.foldedRows);
}

bool ZQCoverageChoice::isShown(const InsturancesData& row) const
{
    const auto index = indexOf(row);
    // A row that is not in the list is never shown.
    return index && *index < shownRowCount();
}

void ZQCoverageChoice::switchRow(int index, bool on)
{
    const Row row = rowAt(index);
    if (!row) {
        return;
    }
    // Any row stores its flag as 1 or 0; only the first row also carries the dependent-cover rule
    // below.
    row->setisOpen(core::Value(on ? 1 : 0));
    if (index != 0) {
        return;
    }
    if (on) {
        // Switching the first row on rebuilds the list from the whole catalogue, so rows removed
        // earlier come back, and every dependent cover among them is switched on, even one that
        // was off.
        rows_ = catalogue_;
        for (const auto& each : rows_) {
            if (ZQDependentCovers::contains(each->Name().text())) {
                each->setisOpen(core::Value(1));
            }
        }
        return;
    }
    // Switching it off removes every dependent cover from the shown list. The catalogue still
    // holds them, and their own isOpen flags stay as they were.
    std::erase_if(rows_, [](const Row& each) { return ZQDependentCovers::contains(each->Name().text()); });
}

void ZQCoverageChoice::toggleNoEven(int index)
{
    const Row row = rowAt(index);
    if (!row) {
        return;
    }
    // ByText compares the flag's text, so only an exact "1" or "0" swaps and anything else stays.
    // The other mode reads intValue, so any flag whose intValue is 0, whatever its text, becomes
    // "1".
    if (policy_.noEvenToggle == ZQCoverageChooserPolicy::NoEvenToggle::ByText) {
        const std::string flag = row->NoEven().stringValue();
        if (flag == "1" || flag == "0") {
            row->setNoEven(core::Value(flag == "1" ? "0" : "1"));
        }
        return;
    }
    switch (row->NoEven().intValue()) {
    case 1: row->setNoEven(core::Value("0")); break;
    case 0: row->setNoEven(core::Value("1")); break;
    default: break;
    }
}

void ZQCoverageChoice::chooseOption(InsturancesData& row, const std::string& option)
{
    // priceTitle_ is kept only under doneWritesPriceTitle, but the option is always written to the
    // row's price.
    if (policy_.doneWritesPriceTitle) {
        priceTitle_ = option;
    }
    row.setprice(core::Value(option));
}

std::vector<std::string> ZQCoverageChoice::options(const InsturancesData& row)
{
    std::vector<std::string> out;
    if (!row.Range().isList()) {
        return out;
    }
    for (const auto& option : *row.Range().list()) {
        if (auto text = optionText(option)) {
            out.push_back(std::move(*text));
        }
    }
    return out;
}

bool ZQCoverageChoice::lacksOption(const InsturancesData& row) const
{
    // Absent counts only an unset price as missing; the other mode goes by core::isEmptyValue.
    if (policy_.missingPrice == ZQCoverageChooserPolicy::MissingPrice::Absent) {
        return row.price().isUnset();
    }
    return core::isEmptyValue(row.price());
}

bool ZQCoverageChoice::settleOption(InsturancesData& row) const
{
    const auto choices = options(row);
    if (choices.empty()) {
        return false;
    }
    // The first option is written into the row itself, so the option drawn is also the one
    // chosenCoverages sends.
    if (lacksOption(row)) {
        row.setprice(core::Value(choices.front()));
    }
    return true;
}

std::string ZQCoverageChoice::optionTitle(const InsturancesData& row) const
{
    const std::string price = row.price().stringValue();
    // LastPick tests the option picked last on the screen, not this row's price, so one pick of
    // 100万 shapes every row's title until it is cleared. The 100万 title has no leading blank; any
    // other gets one, e.g. " 50万".
    const bool hundredWan = policy_.hundredWanTitle == ZQCoverageChooserPolicy::HundredWanTitle::LastPick
                                ? priceTitle_ == kHundredWan
                                : price == kHundredWan;
    return hundredWan ? price : " " + price;
}

bool ZQCoverageChoice::showsBox(int index) const
{
    // Only the first kRowsWithBox (5) rows show the box. Under lastRowWithoutBox, the last row
    // loses it too and widens its name instead.
    if (index >= kRowsWithBox) {
        return false;
    }
    return !(policy_.lastRowWithoutBox && isLast(index));
}

bool ZQCoverageChoice::widensName(int index) const { return policy_.lastRowWithoutBox && isLast(index); }

std::optional<std::string> ZQCoverageChoice::rangeFor(const InsturancesData& row) const
{
    using Rule = ZQCoverageChooserPolicy::RangeRule;
    // A row without a Range list sends no range. Under ChosenOrFirstOption, a row with no options
    // sends none either. A chosen price is sent as it is. When the row lacks one, ChosenOnly sends
    // none and the other rule falls back to the first option.
    if (!row.Range().isList()) {
        return std::nullopt;
    }
    const auto choices = options(row);
    if (choices.empty() && policy_.rangeRule == Rule::ChosenOrFirstOption) {
        return std::nullopt;
    }
    if (!lacksOption(row)) {
        return row.price().stringValue();
    }
    if (policy_.rangeRule == Rule::ChosenOnly || choices.empty()) {
        return std::nullopt;
    }
    return choices.front();
}

core::ListPtr ZQCoverageChoice::chosenCoverages() const
{
    auto out = core::makeList();
    for (const auto& row : rows_) {
        // Only open rows in the current list are sent, so dependent covers dropped by switching
        // off the first row are left out even when their own flag is on.
        if (!isOpen(*row)) {
            continue;
        }
        auto model = InsuranceModel::create();
        model->setInsuranceID(row->InsuranceID());
        model->setNoEven(row->NoEven());
        model->setCategory(row->Category());
        if (auto range = rangeFor(*row)) {
            model->setRange(core::Value(*range));
        }
        out->append(core::Value::model(model));
    }
    return out;
}
