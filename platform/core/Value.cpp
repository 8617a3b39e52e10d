/*
 * Implements the dynamic Value and its shared List and Dictionary containers. A Value holds one
 * alternative of a variant whose index doubles as its Kind. The typed accessors read that
 * alternative with get_if and fall back to an empty or zero result, so any kind can be asked for
 * any form without a check first. Integer, real and boolean convert into each other through
 * integer() and real(), and equality compares them by number rather than by kind. Lists and
 * dictionaries sit behind shared pointers, so a copied Value edits the same container.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {

namespace {

// Accessors that return a reference need an object that outlives the call; these give text() and
// data() something to return for every other kind.
const std::string kEmptyText;
const Data kEmptyData;

// Gives "nan", "inf" or "-inf" for the special values and whole numbers below 1e15 without a
// fraction (3.0 gives "3"). Anything else goes through to_chars, whose shortest round-trip form
// picks fixed or scientific notation, whichever is shorter (0.1 gives "0.1").
std::string shortestReal(double number)
{
    if (std::isnan(number)) {
        return "nan";
    }
    if (std::isinf(number)) {
        return number < 0 ? "-inf" : "inf";
    }
    // The 1e15 bound keeps the cast to long long in range and keeps very large whole reals from
    // being spelled out digit by digit.
    if (number == std::floor(number) && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<long long>(number));
    }
    // to_chars writes no terminator, so the string is cut at result.ptr.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

} // namespace

Value::Value(std::string text) : storage_(std::move(text)) {}
Value::Value(std::string_view text) : storage_(std::string(text)) {}
// A null pointer gives the empty text.
Value::Value(const char* text) : storage_(std::string(text ? text : "")) {}
// Widened so that int and int64 values share the Integer kind and compare equal.
Value::Value(int number) : storage_(static_cast<std::int64_t>(number)) {}
Value::Value(std::int64_t number) : storage_(number) {}
Value::Value(double number) : storage_(number) {}
Value::Value(bool flag) : storage_(flag) {}
Value::Value(core::Data data) : storage_(std::move(data)) {}
Value::Value(core::Date date) : storage_(date) {}
// storage_ starts as the variant's first alternative, so a null list leaves the value Unset. Every
// List-kind value therefore holds a non-null pointer, which stringValue and operator== dereference
// without checking.
Value::Value(ListPtr list)
{
    if (list) {
        storage_ = std::move(list);
    }
}
// As for lists: a null dictionary gives an Unset value, so every Dictionary-kind value holds a
// non-null pointer.
Value::Value(DictionaryPtr dictionary)
{
    if (dictionary) {
        storage_ = std::move(dictionary);
    }
}

Value Value::null()
{
    Value value;
    value.storage_ = NullTag{};
    return value;
}

// A null object gives an Unset value, never an Image without an object; stringValue and operator==
// rely on that.
Value Value::image(ObjectPtr image)
{
    Value value;
    if (image) {
        value.storage_ = ImageRef{std::move(image)};
    }
    return value;
}

Value Value::model(ObjectPtr model)
{
    Value value;
    if (model) {
        value.storage_ = ModelRef{std::move(model)};
    }
    return value;
}

// The approximation is parsed once here so real() need not reparse. The record sits behind a
// pointer to const, so copies of the value share it.
Value Value::wideInteger(std::string digits)
{
    Value value;
    const double approximate = std::strtod(digits.c_str(), nullptr);
    value.storage_ = WideInteger{std::make_shared<const WideDigits>(WideDigits{approximate, std::move(digits)})};
    return value;
}

Value Value::newList() { return Value(makeList()); }
Value Value::newDictionary() { return Value(makeDictionary()); }

bool Value::isWideInteger() const { return std::holds_alternative<WideInteger>(storage_); }

// Booleans count as numbers, so true equals the integer 1 under operator==.
bool Value::isNumber() const
{
    const auto k = kind();
    return k == Kind::Integer || k == Kind::Real || k == Kind::Boolean;
}

const std::string& Value::text() const
{
    const auto* text = std::get_if<std::string>(&storage_);
    return text ? *text : kEmptyText;
}

// Example: a real of -3.7 gives -3, a real of 1e19 gives INT64_MAX, and true gives 1. A wide
// integer goes through its approximation, and the text "42" gives 0, since only intValue reads
// texts.
std::int64_t Value::integer() const
{
    if (const auto* i = std::get_if<std::int64_t>(&storage_)) {
        return *i;
    }
    if (kind() == Kind::Real) {
        return integerFromReal(real());
    }
    if (const auto* b = std::get_if<bool>(&storage_)) {
        return *b ? 1 : 0;
    }
    return 0;
}

double Value::real() const
{
    // The wide-integer check must come before the fall-back. integer() turns any Real kind, wide
    // integers included, back into a call to real(), so without it the two would call each other
    // endlessly.
    if (const auto* d = std::get_if<double>(&storage_)) {
        return *d;
    }
    if (const auto* wide = std::get_if<WideInteger>(&storage_)) {
        return wide->wide->approximate;
    }
    return static_cast<double>(integer());
}

// Both tests are needed: a real of 0.5 gives integer() 0 but real() 0.5, so it counts as true.
// Every non-number gives 0 for both and is false.
bool Value::boolean() const { return integer() != 0 || real() != 0.0; }

const core::Data& Value::data() const
{
    const auto* data = std::get_if<core::Data>(&storage_);
    return data ? *data : kEmptyData;
}

core::Date Value::date() const
{
    const auto* date = std::get_if<core::Date>(&storage_);
    return date ? *date : core::Date{};
}

ListPtr Value::list() const
{
    const auto* list = std::get_if<ListPtr>(&storage_);
    return list ? *list : nullptr;
}

DictionaryPtr Value::dictionary() const
{
    const auto* dictionary = std::get_if<DictionaryPtr>(&storage_);
    return dictionary ? *dictionary : nullptr;
}

ObjectPtr Value::object() const
{
    if (const auto* image = std::get_if<ImageRef>(&storage_)) {
        return image->object;
    }
    if (const auto* model = std::get_if<ModelRef>(&storage_)) {
        return model->object;
    }
    return nullptr;
}

std::string Value::stringValue() const
{
    switch (kind()) {
    case Kind::Unset: return "(null)";
    case Kind::Null: return "<null>";
    case Kind::Text: return text();
    case Kind::Integer: return std::to_string(integer());
    case Kind::Boolean: return integer() ? "1" : "0";
    // A wide integer prints its exact digits, not the rounded approximation.
    case Kind::Real: return isWideInteger() ? std::get<WideInteger>(storage_).wide->digits : shortestReal(real());
    case Kind::Data: return "<" + std::to_string(data().size()) + " bytes>";
    // A date prints as its seconds, under the same rules as a real.
    case Kind::Date: return shortestReal(date().seconds);
    // Items go one per line, indented four spaces. An empty list gives "()", and a list of 1 and 2
    // gives "(\n    1,\n    2\n)".
    case Kind::List: {
        std::string out = "(";
        bool first = true;
        for (const auto& item : *list()) {
            out += first ? "\n    " : ",\n    ";
            out += item.stringValue();
            first = false;
        }
        return out + (first ? ")" : "\n)");
    }
    // Entries print in insertion order, each ending in ";", and an empty dictionary gives "{}".
    case Kind::Dictionary: {
        std::string out = "{";
        for (const auto& [key, item] : *dictionary()) {
            out += "\n    " + key + " = " + item.stringValue() + ";";
        }
        return out + (dictionary()->empty() ? "}" : "\n}");
    }
    case Kind::Image:
    case Kind::Model: return object()->description();
    }
    return {};
}

// strtoll stops at the first character that is not a digit: "12ab" gives 12 and "ab" gives 0.
std::int64_t Value::intValue() const
{
    if (isText()) {
        return std::strtoll(text().c_str(), nullptr, 10);
    }
    return integer();
}

double Value::doubleValue() const
{
    if (isText()) {
        return std::strtod(text().c_str(), nullptr);
    }
    return real();
}

float Value::floatValue() const
{
    if (isText()) {
        return std::strtof(text().c_str(), nullptr);
    }
    return static_cast<float>(real());
}

// Two Values holding one List pointer are the same object. Two distinct lists with equal items are
// equal under == but not the same here.
bool Value::isSameObject(const Value& other) const
{
    switch (kind()) {
    case Kind::List: return other.isList() && list() == other.list();
    case Kind::Dictionary: return other.isDictionary() && dictionary() == other.dictionary();
    case Kind::Image:
    case Kind::Model: return other.kind() == kind() && object() == other.object();
    default: return *this == other;
    }
}

bool operator==(const Value& a, const Value& b)
{
    // Numbers compare across kinds: an Integer 1 equals a Boolean true and a Real 1.0. If either
    // side is real, both compare as doubles; two wide integers compare their digits exactly.
    if (a.isNumber() && b.isNumber()) {
        if (a.isWideInteger() && b.isWideInteger()) {
            return a.storage_ == b.storage_;
        }
        if (a.kind() == Value::Kind::Real || b.kind() == Value::Kind::Real) {
            return a.real() == b.real();
        }
        return a.integer() == b.integer();
    }
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
    case Value::Kind::List: {
        const auto& x = *a.list();
        const auto& y = *b.list();
        // Pointer identity saves the item-by-item compare, which recurses through operator== for
        // each item.
        return &x == &y || x.items() == y.items();
    }
    case Value::Kind::Dictionary: {
        const auto& x = *a.dictionary();
        const auto& y = *b.dictionary();
        if (&x == &y) {
            return true;
        }
        // Order is ignored. Because keys are unique, equal sizes plus every key of x found in y
        // with an equal value make the dictionaries equal.
        if (x.size() != y.size()) {
            return false;
        }
        for (const auto& [key, item] : x) {
            if (!y.contains(key) || !(y.get(key) == item)) {
                return false;
            }
        }
        return true;
    }
    case Value::Kind::Image:
    // Distinct objects fall back to the object's own isEqual.
    case Value::Kind::Model: return a.object() == b.object() || a.object()->isEqual(*b.object());
    // The remaining kinds compare by the variant's own equality.
    default: return a.storage_ == b.storage_;
    }
}

std::int64_t integerFromReal(double number)
{
    // 2^63 is exact as a double; every double below it in magnitude fits.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(number)) {
        return 0;
    }
    // Tested as >= because 2^63 is one past INT64_MAX; -2^63 is exactly INT64_MIN and reaches the
    // cast. The cast truncates toward zero, so -2.9 gives -2.
    if (number >= kLimit) {
        return INT64_MAX;
    }
    if (number < -kLimit) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(number);
}

bool isEmptyValue(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Unset:
    case Value::Kind::Null: return true;
    case Value::Kind::Text: return value.text() == "nil";
    case Value::Kind::Data: return value.data().empty();
    case Value::Kind::List: return value.list()->empty();
    default: return false;
    }
}

// An out-of-range read gives a shared unset value, which callers can test with isUnset().
const Value& List::at(std::size_t index) const
{
    static const Value unset;
    return index < items_.size() ? items_[index] : unset;
}

// An index at or past the end is ignored; set never grows the list.
void List::set(std::size_t index, Value value)
{
    if (index < items_.size()) {
        items_[index] = std::move(value);
    }
}

// An index past the end is clamped: insert(10, v) on a list of 3 appends at position 3.
void List::insert(std::size_t index, Value value)
{
    if (index > items_.size()) {
        index = items_.size();
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void List::removeAt(std::size_t index)
{
    if (index < items_.size()) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Lookups scan the entries in order, so each costs time linear in their count.
bool Dictionary::contains(std::string_view key) const
{
    for (const auto& entry : entries_) {
        if (entry.first == key) {
            return true;
        }
    }
    return false;
}

const Value& Dictionary::get(std::string_view key) const
{
    static const Value unset;
    for (const auto& entry : entries_) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return unset;
}

// An existing key is overwritten in place and only a missing one is appended, which keeps the keys
// unique.
void Dictionary::set(std::string_view key, Value value)
{
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

void Dictionary::remove(std::string_view key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return;
        }
    }
}

ListPtr makeList(std::vector<Value> items) { return std::make_shared<List>(std::move(items)); }

// Entries go through set, so a repeated key keeps its first position and its last value: a=1, b=2,
// a=3 gives a=3, b=2.
DictionaryPtr makeDictionary(std::vector<Dictionary::Entry> entries)
{
    auto dictionary = std::make_shared<Dictionary>();
    for (auto& [key, value] : entries) {
        dictionary->set(key, std::move(value));
    }
    return dictionary;
}

} // namespace core
