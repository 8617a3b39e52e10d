#pragma once

#include "api/ZQModelClass.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Root of every request and answer class and of the local models. Each
// class declares its fields once (see ZQModelMacros.h); the field list,
// access by key, dictionary conversion, archiving, copying, equality and
// description all work from that declaration. Field values live in a table
// ordered like the class's field list.
class ZQDataModel : public core::Object {
public:
    // The number of fields a class declares with its bases; generated
    // classes keep that many values inline.
    static constexpr std::size_t kFieldCount = 0;

    ZQDataModel() = default;
    ~ZQDataModel() override = default;
    // A model's field table may live inside the object: copies are made
    // with copy(), never by copying the object.
    ZQDataModel(const ZQDataModel&) = delete;
    ZQDataModel& operator=(const ZQDataModel&) = delete;

    [[nodiscard]] static const ZQModelClass& staticClass();
    [[nodiscard]] virtual const ZQModelClass& modelClass() const { return staticClass(); }

    // The class's field list.
    [[nodiscard]] const std::vector<std::string>& allKeys() const { return modelClass().allKeys(); }

    // Access by key; a key outside the field list reads as unset and is
    // never written.
    [[nodiscard]] const core::Value& valueForKey(std::string_view key) const;
    bool setValueForKey(std::string_view key, core::Value value);
    [[nodiscard]] const core::Value& valueAt(std::size_t index) const;
    void setValueAt(std::size_t index, core::Value value);

    [[nodiscard]] core::DictionaryPtr convertToDictionary() const;
    [[nodiscard]] static core::Value capitalizedString(const core::Value& value);
    [[nodiscard]] static std::shared_ptr<ZQDataModel> createObjectFromKey(const core::Value& key);
    void skipNilValue();

    // Archiving: the fields as a property-list dictionary, and back.
    [[nodiscard]] core::DictionaryPtr encodeWithCoder() const;
    // A new object of the named class with only the archived fields set: no
    // fresh child objects, no element-class table.
    [[nodiscard]] static std::shared_ptr<ZQDataModel> initWithCoder(const ZQModelClass& cls,
                                                                    const core::Dictionary& archive);

    // A shallow copy: texts, lists and child objects are shared.
    [[nodiscard]] std::shared_ptr<ZQDataModel> copy() const;

    [[nodiscard]] bool isEqual(const core::Object& other) const override;
    [[nodiscard]] std::size_t hash() const;
    [[nodiscard]] std::string className() const override { return modelClass().name(); }
    [[nodiscard]] std::string description() const override;
    void writeToDescription(std::string& out, int indent) const;
    static void writeLineBreakToString(std::string& out, int tabs);

    template <typename T>
    [[nodiscard]] std::shared_ptr<T> sharedAs()
    {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    // Sizes the field table for the class and runs the class's own set-up
    // (answer classes make their element-class table and child objects).
    // A generated class first hands over its inline table, so that a model
    // is one allocation.
    void setUpModel(const ZQModelClass& cls);
    void adoptFieldStorage(std::span<core::Value> storage) { values_ = storage; }
    virtual void initialiseFields(const ZQModelClass&) {}
    // Every field as a new object of the class has it: unset, or as the
    // class's set-up makes it.
    void resetFields();

    // Direct access for the mapping; the index must be in range.
    [[nodiscard]] const core::Value& slot(std::size_t index) const { return values_[index]; }
    void setSlot(std::size_t index, core::Value value) { values_[index] = std::move(value); }
    void copyToSlot(std::size_t index, const core::Value& value) { values_[index] = value; }
    // The element-class table is made on first read from the class's
    // default; until then `usesDefaultTable()` is true.
    [[nodiscard]] bool usesDefaultTable() const { return lazyTableIndex_ >= 0; }
    void deferTable(int index) { lazyTableIndex_ = index; }

private:
    void materializeTable() const;

    std::span<core::Value> values_;
    std::vector<core::Value> ownValues_; // when the class keeps no inline table
    mutable int lazyTableIndex_ = -1;
};

// The elements of a list field that are models of class T, in order.
template <typename T>
[[nodiscard]] std::vector<std::shared_ptr<T>> modelsOf(const core::Value& list)
{
    std::vector<std::shared_ptr<T>> out;
    if (!list.isList()) {
        return out;
    }
    for (const auto& item : *list.list()) {
        if (auto model = item.as<T>()) {
            out.push_back(std::move(model));
        }
    }
    return out;
}
