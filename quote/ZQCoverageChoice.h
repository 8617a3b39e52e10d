#pragma once

#include "api/endpoints/ZQFastedHttp.h"
#include "platform/core/Value.h"
#include "quote/ZQCoverageChooserPolicy.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The user's choice of coverages over the catalogue that "safe/index"
// answers: which rows the list shows, each coverage on or off, its option
// and its no-deductible flag, and the list of chosen coverages a quote
// sends. The choice is written into the answer's row objects themselves;
// the catalogue list stays whole, in the service's order. No views here:
// ZQCoverageChooser draws it.
class ZQCoverageChoice {
public:
    using Row = std::shared_ptr<InsturancesData>;

    static constexpr int kRowsWithBox = 5;
    static constexpr const char* kHundredWan = "100万";

    explicit ZQCoverageChoice(ZQCoverageChooserPolicy policy);

    [[nodiscard]] const ZQCoverageChooserPolicy& policy() const { return policy_; }

    // Takes the `Insturances` of a valid catalogue answer: the list shows
    // its rows in its order. False when the list stays as it was.
    bool fill(const core::Value& catalogue);

    // The rows the list holds, in order (`noEventAry`), folded out or not.
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
    [[nodiscard]] int rowCount() const { return static_cast<int>(rows_.size()); }
    // The row at the index, or null.
    [[nodiscard]] Row rowAt(int index) const;
    [[nodiscard]] std::optional<int> indexOf(const InsturancesData& row) const;
    // The rows the table shows: all, or the policy's few while folded.
    [[nodiscard]] int shownRowCount() const;
    [[nodiscard]] bool isShown(const InsturancesData& row) const;
    // Unfolded (`isReloadMore`).
    [[nodiscard]] bool isUnfolded() const { return unfolded_; }
    void toggleFolded() { unfolded_ = !unfolded_; }

    // The row's switch. The first row's switch takes the dependent covers
    // out, or brings the whole catalogue back with them switched on.
    void switchRow(int index, bool on);
    // The row's no-deductible box: "1" and "0" swap; by the policy, an
    // empty flag ticks or stays.
    void toggleNoEven(int index);
    // The option picked for the row, stored in that row object.
    void chooseOption(InsturancesData& row, const std::string& option);
    // The option picked last on the screen (`priceTitle`).
    [[nodiscard]] const std::string& priceTitle() const { return priceTitle_; }
    void clearPriceTitle() { priceTitle_.clear(); }

    // The row's options as texts (numbers in decimal form).
    [[nodiscard]] static std::vector<std::string> options(const InsturancesData& row);
    // Whether the row has no chosen option, by the policy's test.
    [[nodiscard]] bool lacksOption(const InsturancesData& row) const;
    // Drawing a row: one without a chosen option takes its first option.
    // False when the row has no options.
    bool settleOption(InsturancesData& row) const;
    // The option button's title: the chosen option after a blank.
    [[nodiscard]] std::string optionTitle(const InsturancesData& row) const;
    // What the row at the index shows besides its option.
    [[nodiscard]] bool showsBox(int index) const;
    [[nodiscard]] bool widensName(int index) const;
    [[nodiscard]] static bool isOpen(const InsturancesData& row) { return row.isOpen().intValue() != 0; }
    [[nodiscard]] static bool isNoEven(const InsturancesData& row) { return row.NoEven().intValue() == 1; }

    // The chosen coverages (`InsuranceModel` objects), in row order.
    [[nodiscard]] core::ListPtr chosenCoverages() const;

private:
    [[nodiscard]] bool isLast(int index) const { return index == rowCount() - 1; }
    [[nodiscard]] std::optional<std::string> rangeFor(const InsturancesData& row) const;

    ZQCoverageChooserPolicy policy_;
    // The whole catalogue of the answer that filled the list.
    std::vector<Row> catalogue_;
    std::vector<Row> rows_;
    bool unfolded_ = false;
    std::string priceTitle_;
};
