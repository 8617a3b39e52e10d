#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ZQDataModel;
class ZQModelClass;

// How a declared field is filled and converted.
enum class ZQFieldKind {
    Text,   // a text (every scalar field of requests and answers)
    Number, // a declared scalar flag: reads as a number (1 or 0)
    Image,  // a request field holding a photo
    List,   // a list; for answers, its elements' class is entered in objMapDic
    Object, // a child answer object made with its parent
    Table,  // a dictionary (objMapDic)
};

using ZQModelClassGetter = const ZQModelClass& (*)();

// What a field of an answer object holds when the object is made.
enum class ZQFieldStart {
    Unset,
    EmptyList, // a new empty list
    Yes,       // the number 1 (a flag that starts on)
};

struct ZQFieldInfo {
    std::string key;
    ZQFieldKind kind = ZQFieldKind::Text;
    // List: the element class named in objMapDic (may name no class at all).
    // A list without a class behind it is a list of texts.
    // Object: the child's class.
    std::string className;
    // The class behind className, when it exists; making a parent's class
    // sets up these classes too, so they can be found by name.
    ZQModelClassGetter classGetter = nullptr;
    ZQFieldStart start = ZQFieldStart::Unset;
    // An object field whose class is also entered in objMapDic, so that a
    // JSON list under its key becomes a list of such objects.
    bool listed = false;
    // The text a row of the class is known by (an order's id, a friend's
    // name): a list's element without it makes no row.
    bool rowKey = false;
};

// The description of one model class: its name, its base, and its field
// list (own fields in declaration order, then the base's). Each class is
// set up once, on first use, and entered in a process-wide registry by name.
class ZQModelClass {
public:
    using Factory = std::shared_ptr<ZQDataModel> (*)();

    // Sets up a class; called once per class from its staticClass().
    [[nodiscard]] static const ZQModelClass& define(std::string name, const ZQModelClass* base,
                                                    std::vector<ZQFieldInfo> ownFields, Factory factory);
    // The class of that name, or null when no such class was ever set up.
    [[nodiscard]] static const ZQModelClass* named(std::string_view name);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const ZQModelClass* base() const { return base_; }
    // The field list; one shared list for every instance of the class.
    [[nodiscard]] const std::vector<std::string>& allKeys() const { return keys_; }
    [[nodiscard]] const std::vector<ZQFieldInfo>& fields() const { return fields_; }
    [[nodiscard]] std::size_t fieldCount() const { return fields_.size(); }
    // Index of the field in the field list, or -1.
    [[nodiscard]] int indexOf(std::string_view key) const;
    [[nodiscard]] bool isKindOf(const ZQModelClass& other) const;
    // The element-class table every new answer object of the class starts
    // with: list keys (and listed object keys) to class names. Read only.
    [[nodiscard]] const core::Dictionary& defaultElementTable() const { return *elementTable_; }
    // Index of the element-class table field (objMapDic), or -1.
    [[nodiscard]] int tableIndex() const { return tableIndex_; }
    // The field the class's rows are known by, or null when it declares none.
    [[nodiscard]] const ZQFieldInfo* keyField() const
    {
        return keyIndex_ < 0 ? nullptr : &fields_[static_cast<std::size_t>(keyIndex_)];
    }
    // The fields that hold something when an answer object is made (child
    // objects, lists that start empty, flags that start on), by index.
    [[nodiscard]] const std::vector<std::size_t>& startingFields() const { return startingFields_; }
    // A new, initialised instance.
    [[nodiscard]] std::shared_ptr<ZQDataModel> create() const { return factory_ ? factory_() : nullptr; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    ZQModelClass(std::string name, const ZQModelClass* base, std::vector<ZQFieldInfo> fields, Factory factory);

    std::string name_;
    const ZQModelClass* base_;
    std::vector<ZQFieldInfo> fields_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> index_;
    Factory factory_;
    core::DictionaryPtr elementTable_;
    int tableIndex_ = -1;
    int keyIndex_ = -1;
    std::vector<std::size_t> startingFields_;
};
