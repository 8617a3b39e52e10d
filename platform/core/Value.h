#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace core {

class Value;
class List;
class Dictionary;

using ListPtr = std::shared_ptr<List>;
using DictionaryPtr = std::shared_ptr<Dictionary>;
using Data = std::vector<std::uint8_t>;

// A point in time: seconds since 1970-01-01 00:00:00 UTC.
struct Date {
    double seconds = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// The app's dynamic value. Texts, numbers, data and dates are values;
// lists, dictionaries, images and model objects are shared by reference,
// so two holders of one list see each other's changes.
class Value {
public:
    enum class Kind { Unset, Null, Text, Integer, Real, Boolean, Data, Date, List, Dictionary, Image, Model };

    // Unset; only the kind is written, not the whole storage.
    Value() : storage_(std::in_place_index<0>) {}
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(int number);
    Value(std::int64_t number);
    Value(double number);
    Value(bool flag);
    Value(core::Data data);
    Value(core::Date date);
    Value(ListPtr list);
    Value(DictionaryPtr dictionary);

    [[nodiscard]] static Value null();
    [[nodiscard]] static Value image(ObjectPtr image);
    [[nodiscard]] static Value model(ObjectPtr model);
    [[nodiscard]] static Value newList();
    [[nodiscard]] static Value newDictionary();
    // An integer beyond the 64-bit range, as JSON can write one: a real
    // number whose text form is every one of its decimal digits.
    [[nodiscard]] static Value wideInteger(std::string digits);

    [[nodiscard]] Kind kind() const
    {
        // The storage lists its kinds in the order of Kind; a wide integer,
        // stored last, is a real.
        const std::size_t index = storage_.index();
        return index <= static_cast<std::size_t>(Kind::Model) ? static_cast<Kind>(index) : Kind::Real;
    }
    [[nodiscard]] bool isUnset() const { return kind() == Kind::Unset; }
    [[nodiscard]] bool isNull() const { return kind() == Kind::Null; }
    [[nodiscard]] bool isText() const { return kind() == Kind::Text; }
    [[nodiscard]] bool isNumber() const;
    [[nodiscard]] bool isBoolean() const { return kind() == Kind::Boolean; }
    [[nodiscard]] bool isData() const { return kind() == Kind::Data; }
    [[nodiscard]] bool isDate() const { return kind() == Kind::Date; }
    [[nodiscard]] bool isList() const { return kind() == Kind::List; }
    [[nodiscard]] bool isDictionary() const { return kind() == Kind::Dictionary; }
    [[nodiscard]] bool isImage() const { return kind() == Kind::Image; }
    [[nodiscard]] bool isModel() const { return kind() == Kind::Model; }
    [[nodiscard]] bool isWideInteger() const;

    // The text, or the empty text for any other kind.
    [[nodiscard]] const std::string& text() const;
    // Numbers (booleans as 0/1); zero for any other kind. A real becomes
    // an integer as integerFromReal does.
    [[nodiscard]] std::int64_t integer() const;
    [[nodiscard]] double real() const;
    [[nodiscard]] bool boolean() const;
    [[nodiscard]] const core::Data& data() const;
    [[nodiscard]] core::Date date() const;
    // The shared containers, or null for any other kind.
    [[nodiscard]] ListPtr list() const;
    [[nodiscard]] DictionaryPtr dictionary() const;
    [[nodiscard]] ObjectPtr object() const;

    template <typename T>
    [[nodiscard]] std::shared_ptr<T> as() const
    {
        return std::dynamic_pointer_cast<T>(object());
    }

    // The platform's text form: a text as is, whole numbers without a
    // fraction, booleans as "1"/"0", reals in shortest form, containers
    // and objects by their description, unset as "(null)", null as "<null>".
    [[nodiscard]] std::string stringValue() const;
    // Integer value of the text or number, as the platform's intValue.
    [[nodiscard]] std::int64_t intValue() const;
    // Real value of the text or number, as the platform's doubleValue.
    [[nodiscard]] double doubleValue() const;
    // Single-precision value of the text or number, as the platform's
    // floatValue: the text is read straight to the nearest float
    // ("2345678.91" gives 2345679), not through a double.
    [[nodiscard]] float floatValue() const;

    // Same object for reference kinds, equal value for the others.
    [[nodiscard]] bool isSameObject(const Value& other) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    struct ImageRef {
        ObjectPtr object;
        friend bool operator==(const ImageRef& a, const ImageRef& b) { return a.object == b.object; }
    };
    struct ModelRef {
        ObjectPtr object;
        friend bool operator==(const ModelRef& a, const ModelRef& b) { return a.object == b.object; }
    };
    // Kept out of line: a wide integer is rare, and held inline its digits
    // and approximation would make every value larger.
    struct WideDigits {
        double approximate;
        std::string digits;
    };
    struct WideInteger {
        std::shared_ptr<const WideDigits> wide;
        friend bool operator==(const WideInteger& a, const WideInteger& b) { return a.wide->digits == b.wide->digits; }
    };
    using Storage = std::variant<std::monostate, NullTag, std::string, std::int64_t, double, bool, core::Data,
                                 core::Date, ListPtr, DictionaryPtr, ImageRef, ModelRef, WideInteger>;
    Storage storage_;
    static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Kind::Model), Storage>, ModelRef>,
                  "the storage lists its kinds in the order of Kind");
};

// A real as an integer: the whole part, saturated at the 64-bit limits;
// not-a-number is 0. Every real that becomes an integer goes through here.
[[nodiscard]] std::int64_t integerFromReal(double number);

// The emptiness test used across the app: unset, the null object, the text
// "nil", zero-length data and a list without elements are empty. The empty
// text, an empty dictionary and the number 0 are not.
[[nodiscard]] bool isEmptyValue(const Value& value);

// A shared, ordered list of values.
class List {
public:
    List() = default;
    explicit List(std::vector<Value> items) : items_(std::move(items)) {}

    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] const Value& at(std::size_t index) const;
    void set(std::size_t index, Value value);
    void append(Value value) { items_.push_back(std::move(value)); }
    void insert(std::size_t index, Value value);
    void removeAt(std::size_t index);
    void clear() { items_.clear(); }
    void reserve(std::size_t count) { items_.reserve(count); }

    [[nodiscard]] const std::vector<Value>& items() const { return items_; }
    [[nodiscard]] std::vector<Value>& items() { return items_; }
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }

private:
    std::vector<Value> items_;
};

// A shared dictionary from text keys to values, keeping insertion order.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] bool contains(std::string_view key) const;
    // The value under the key, or an unset value.
    [[nodiscard]] const Value& get(std::string_view key) const;
    // Sets the value; a new key goes to the end, an existing one keeps its place.
    void set(std::string_view key, Value value);
    void remove(std::string_view key);
    void clear() { entries_.clear(); }
    void reserve(std::size_t count) { entries_.reserve(count); }

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

[[nodiscard]] ListPtr makeList(std::vector<Value> items = {});
[[nodiscard]] DictionaryPtr makeDictionary(std::vector<Dictionary::Entry> entries = {});

} // namespace core
