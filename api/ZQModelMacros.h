#pragma once

// Declaring a model class. The fields are listed once, one line each, in
// a list macro named ZQ_FIELDS_<Class>; the class macro turns that list
// into the class's field descriptions and typed accessors:
//
//   #define ZQ_FIELDS_ZQLoginPara(F)  (each line but the last ends with a backslash)
//       F(TEXT, Mobile)
//       F(TEXT, VerifyCode)
//   ZQ_MODEL_CLASS(ZQLoginPara, ZQParameterModel)
//
// Field kinds:
//   F(TEXT, Name)                 a text
//   F(TEXT_AS, Name, accessor)    a text whose accessor needs another name
//   F(TEXT_KEY, Name)             a text the class's rows are known by (an
//                                 order's id, a friend's name): an element of
//                                 a list without it is dropped, as one that
//                                 sets none of the class's fields is
//   F(NUMBER, Name)               a scalar flag that reads as a number
//   F(NUMBER_YES, Name)           the same, 1 when the object is made
//   F(IMAGE, Name)                a request field holding a photo
//   F(LIST, Name, Element)        a list of Element objects (objMapDic entry),
//                                 one for each JSON object of the answer's
//                                 list; its other elements are dropped
//   F(LIST_PLAIN, Name)           a list of texts (no element class): the
//                                 answer's texts, and its numbers as text
//   F(LIST_NAMED, Name, "Class")  the same, with an element class named in
//                                 objMapDic that the app does not declare
//   F(LIST_PLAIN_EMPTY, Name)     the same, an empty list from the start
//   F(OBJECT, Name, Child)        a child answer object made with its parent
//   F(OBJECT_LISTED, Name, Child) the same, and Child is named in objMapDic
//
// Accessors: `Name()` gives the value (`std::shared_ptr<Child>` for
// OBJECT), `setName(value)` sets it.

#include "api/ZQDataModel.h"

#include <array>

#define ZQ_DESCRIBE(kind, ...) ZQ_DESCRIBE_##kind(__VA_ARGS__)
#define ZQ_FIELD_INFO(name, kind, cls, getter, start, listed) \
    ZQ_FIELD_INFO_KEYED(name, kind, cls, getter, start, listed, false)
#define ZQ_FIELD_INFO_KEYED(name, kind, cls, getter, start, listed, rowKey) \
    ZQFieldInfo{#name, ZQFieldKind::kind, cls, getter, ZQFieldStart::start, listed, rowKey},
#define ZQ_DESCRIBE_TEXT(name) ZQ_FIELD_INFO(name, Text, {}, nullptr, Unset, false)
#define ZQ_DESCRIBE_TEXT_AS(name, accessor) ZQ_FIELD_INFO(name, Text, {}, nullptr, Unset, false)
#define ZQ_DESCRIBE_TEXT_KEY(name) ZQ_FIELD_INFO_KEYED(name, Text, {}, nullptr, Unset, false, true)
#define ZQ_DESCRIBE_NUMBER(name) ZQ_FIELD_INFO(name, Number, {}, nullptr, Unset, false)
#define ZQ_DESCRIBE_NUMBER_YES(name) ZQ_FIELD_INFO(name, Number, {}, nullptr, Yes, false)
#define ZQ_DESCRIBE_IMAGE(name) ZQ_FIELD_INFO(name, Image, {}, nullptr, Unset, false)
#define ZQ_DESCRIBE_LIST(name, element) ZQ_FIELD_INFO(name, List, #element, &::element::staticClass, Unset, false)
#define ZQ_DESCRIBE_LIST_NAMED(name, element) ZQ_FIELD_INFO(name, List, element, nullptr, Unset, false)
#define ZQ_DESCRIBE_LIST_PLAIN(name) ZQ_FIELD_INFO(name, List, {}, nullptr, Unset, false)
#define ZQ_DESCRIBE_LIST_PLAIN_EMPTY(name) ZQ_FIELD_INFO(name, List, {}, nullptr, EmptyList, false)
#define ZQ_DESCRIBE_OBJECT(name, child) ZQ_FIELD_INFO(name, Object, #child, &::child::staticClass, Unset, false)
#define ZQ_DESCRIBE_OBJECT_LISTED(name, child) ZQ_FIELD_INFO(name, Object, #child, &::child::staticClass, Unset, true)

#define ZQ_COUNT(kind, ...) +1

#define ZQ_ACCESSOR(kind, ...) ZQ_ACCESSOR_##kind(__VA_ARGS__)
#define ZQ_VALUE_ACCESSORS(name, accessor)                                                    \
    [[nodiscard]] const core::Value& accessor() const { return valueForKey(#name); }            \
    void set##accessor(core::Value value) { setValueForKey(#name, std::move(value)); }
#define ZQ_ACCESSOR_TEXT(name) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_TEXT_AS(name, accessor) ZQ_VALUE_ACCESSORS(name, accessor)
#define ZQ_ACCESSOR_TEXT_KEY(name) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_NUMBER(name) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_NUMBER_YES(name) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_IMAGE(name) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_LIST(name, element) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_LIST_NAMED(name, element) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_LIST_PLAIN(name) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_LIST_PLAIN_EMPTY(name) ZQ_VALUE_ACCESSORS(name, name)
#define ZQ_ACCESSOR_OBJECT(name, child)                                                        \
    [[nodiscard]] std::shared_ptr<::child> name() const { return valueForKey(#name).as<::child>(); } \
    void set##name(core::Value value) { setValueForKey(#name, std::move(value)); }
#define ZQ_ACCESSOR_OBJECT_LISTED(name, child) ZQ_ACCESSOR_OBJECT(name, child)

// The body shared by every declared class: set-up, class description,
// factory and accessors.
#define ZQ_MODEL_BODY(Class, Base)                                                                      \
public:                                                                                                 \
    static constexpr std::size_t kFieldCount = Base::kFieldCount ZQ_FIELDS_##Class(ZQ_COUNT);           \
    Class()                                                                                             \
    {                                                                                                   \
        adoptFieldStorage(fieldStorage_);                                                               \
        setUpModel(staticClass());                                                                      \
    }                                                                                                   \
    [[nodiscard]] static std::shared_ptr<Class> create() { return std::make_shared<Class>(); }          \
    [[nodiscard]] static const ZQModelClass& staticClass()                                              \
    {                                                                                                   \
        static const ZQModelClass& cls = ZQModelClass::define(                                          \
            #Class, &Base::staticClass(), {ZQ_FIELDS_##Class(ZQ_DESCRIBE)},                             \
            []() -> std::shared_ptr<ZQDataModel> { return std::make_shared<Class>(); });                \
        return cls;                                                                                     \
    }                                                                                                   \
    [[nodiscard]] const ZQModelClass& modelClass() const override { return staticClass(); }            \
    ZQ_FIELDS_##Class(ZQ_ACCESSOR)                                                                      \
                                                                                                        \
private:                                                                                                \
    std::array<core::Value, kFieldCount> fieldStorage_;                                                 \
                                                                                                        \
public:

#define ZQ_MODEL_CLASS(Class, Base)   \
    class Class : public Base {       \
        ZQ_MODEL_BODY(Class, Base)    \
    };
