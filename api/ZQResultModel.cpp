#include "api/ZQResultModel.h"

#include "platform/core/Text.h"

namespace {

constexpr std::string_view kObjMapDic = "objMapDic";

} // namespace

const ZQModelClass& ZQResultModel::staticClass()
{
    static const ZQModelClass& cls = ZQModelClass::define(
        "ZQResultModel", &ZQDataModel::staticClass(),
        {ZQFieldInfo{std::string(kObjMapDic), ZQFieldKind::Table, {}, nullptr, ZQFieldStart::Unset, false, false}},
        []() -> std::shared_ptr<ZQDataModel> {
            auto model = std::make_shared<ZQResultModel>();
            model->setUpModel(ZQResultModel::staticClass());
            return model;
        });
    return cls;
}

void ZQResultModel::initialiseFields(const ZQModelClass& cls)
{
    const auto& fields = cls.fields();
    for (const std::size_t i : cls.startingFields()) {
        const auto& field = fields[i];
        if (field.kind == ZQFieldKind::Object && field.classGetter) {
            setSlot(i, core::Value::model(field.classGetter().create()));
        }
        if (field.start == ZQFieldStart::EmptyList) {
            setSlot(i, core::Value::newList());
        } else if (field.start == ZQFieldStart::Yes) {
            setSlot(i, core::Value(1));
        }
    }
    // objMapDic: the class's table, made for this object when first read.
    deferTable(cls.tableIndex());
}

core::DictionaryPtr ZQResultModel::objMapDic() const { return valueForKey(kObjMapDic).dictionary(); }

void ZQResultModel::setObjMapDic(core::DictionaryPtr table)
{
    setValueForKey(kObjMapDic, core::Value(std::move(table)));
}

std::shared_ptr<ZQDataModel> ZQResultModel::createObjectFromObjName(const core::Value& name)
{
    return createObjectFromKey(name);
}

void ZQResultModel::replaceModelFromValue(const core::Value& value)
{
    const core::Value table = usesDefaultTable() ? core::Value() : valueForKey(kObjMapDic);
    resetFields();
    if (!table.isUnset()) {
        setValueForKey(kObjMapDic, table);
    }
    setModelFromValue(value);
}

void ZQResultModel::setModelFromValue(const core::Value& value)
{
    // An object fills the fields and a list that is not empty the list
    // field "dataArray"; any other value changes nothing.
    const auto valueKind = value.kind();
    if (valueKind == core::Value::Kind::List) {
        if (!value.list()->empty()) {
            setModelFromArray(value, "dataArray");
        }
        return;
    }
    if (valueKind != core::Value::Kind::Dictionary) {
        return;
    }
    const ZQModelClass& cls = modelClass();
    const auto& keys = cls.allKeys();
    // Answers usually list their keys in the order of the field list, so
    // the field after the last one matched is tried before the lookup.
    std::size_t expected = 0;
    const auto& fields = cls.fields();
    for (const auto& [key, item] : *value.dictionary()) {
        const int found =
            expected < keys.size() && keys[expected] == key ? static_cast<int>(expected) : cls.indexOf(key);
        if (found < 0) {
            continue;
        }
        const auto index = static_cast<std::size_t>(found);
        const auto itemKind = item.kind();
        const ZQFieldKind kind = fields[index].kind;
        // The element-class table is the class's own, never an answer's field.
        if (kind == ZQFieldKind::Table) {
            continue;
        }
        expected = index + 1;
        // The common case first: a text for a text field.
        if (itemKind == core::Value::Kind::Text && kind == ZQFieldKind::Text) {
            copyToSlot(index, item);
            continue;
        }
        if (itemKind == core::Value::Kind::List) {
            setListField(cls, index, item);
            continue;
        }
        setFieldFromValue(cls, index, item);
    }
}

void ZQResultModel::setFieldFromValue(const ZQModelClass& cls, std::size_t index, const core::Value& item)
{
    const core::Value& current = valueAt(index);
    const ZQFieldKind kind = cls.fields()[index].kind;
    const bool holdsContainer = kind == ZQFieldKind::List || kind == ZQFieldKind::Object || kind == ZQFieldKind::Table;
    switch (item.kind()) {
    case core::Value::Kind::Dictionary: {
        // Only a child object made with its parent is refilled; a JSON object
        // for any other field is ignored.
        if (core::isEmptyValue(current)) {
            return;
        }
        if (auto child = current.as<ZQResultModel>()) {
            child->setModelFromValue(item);
        }
        return;
    }
    case core::Value::Kind::Null:
        if (current.isList()) {
            setValueAt(index, core::Value::newList());
        } else if (current.isText()) {
            setValueAt(index, core::Value("nil"));
        }
        return;
    case core::Value::Kind::Text:
    case core::Value::Kind::Integer:
    case core::Value::Kind::Real:
    case core::Value::Kind::Boolean:
        // A scalar never replaces a list or a child object.
        if (kind == ZQFieldKind::Number) {
            setValueAt(index, core::Value(item.stringValue()));
        } else if (holdsContainer) {
            return;
        } else if (item.isText()) {
            copyToSlot(index, item);
        } else {
            setSlot(index, core::Value(item.stringValue()));
        }
        return;
    default: return;
    }
}

void ZQResultModel::setModelFromArray(const core::Value& list, std::string_view key)
{
    const ZQModelClass& cls = modelClass();
    const int index = cls.indexOf(key);
    if (index < 0 || !list.isList()) {
        return;
    }
    setListField(cls, static_cast<std::size_t>(index), list);
}

const ZQModelClass* ZQResultModel::elementClass(const ZQModelClass& cls, std::size_t index) const
{
    const ZQFieldInfo& field = cls.fields()[index];
    if (usesDefaultTable()) {
        // The table is still the class's own: its entry is the declared class.
        if (field.classGetter && (field.kind == ZQFieldKind::List || field.listed)) {
            return &field.classGetter();
        }
        const core::Value& name = cls.defaultElementTable().get(field.key);
        return name.isText() ? ZQModelClass::named(capitalizedString(name).text()) : nullptr;
    }
    const auto table = objMapDic();
    const core::Value name = table ? capitalizedString(table->get(field.key)) : core::Value();
    return name.isText() ? ZQModelClass::named(name.text()) : nullptr;
}

void ZQResultModel::setListField(const ZQModelClass& cls, std::size_t index, const core::Value& list)
{
    const ZQFieldInfo& field = cls.fields()[index];
    const bool holdsTexts = field.kind == ZQFieldKind::List && !field.classGetter;
    setValueAt(index, holdsTexts ? textsOf(list) : elementsOf(elementClass(cls, index), list));
}

core::Value ZQResultModel::textsOf(const core::Value& list)
{
    // Texts stay as they are and numbers become their text, as every scalar
    // of an answer does; null, true and false, lists and objects drop out.
    auto texts = core::makeList();
    for (const auto& item : *list.list()) {
        const auto kind = item.kind();
        if (kind == core::Value::Kind::Text) {
            texts->append(item);
        } else if (kind == core::Value::Kind::Integer || kind == core::Value::Kind::Real) {
            texts->append(core::Value(item.stringValue()));
        }
    }
    return core::Value(texts);
}

core::Value ZQResultModel::elementsOf(const ZQModelClass* element, const core::Value& list)
{
    // One object of the element class for each JSON object that makes a
    // row, in order; any other element drops out, as an object that sets
    // nothing or lacks the row's key would draw a blank row. Without such a
    // class the list stays empty.
    auto models = core::makeList();
    if (!element || !element->isKindOf(ZQResultModel::staticClass())) {
        return core::Value(models);
    }
    models->reserve(list.list()->size());
    for (const auto& item : *list.list()) {
        if (!item.isDictionary() || !makesARow(*element, *item.dictionary())) {
            continue;
        }
        auto object = std::static_pointer_cast<ZQResultModel>(element->create());
        object->setModelFromValue(item);
        models->append(core::Value::model(std::move(object)));
    }
    return core::Value(models);
}

bool ZQResultModel::makesARow(const ZQModelClass& element, const core::Dictionary& item)
{
    if (const ZQFieldInfo* key = element.keyField()) {
        const core::Value& known = item.get(key->key);
        const auto kind = known.kind();
        const bool number = kind == core::Value::Kind::Integer || kind == core::Value::Kind::Real;
        return number || (kind == core::Value::Kind::Text && !core::text::isBlank(known.text()));
    }
    // The element-class table is never an answer's field, and null sets nothing.
    const auto& fields = element.fields();
    for (const auto& [key, value] : item) {
        const int index = element.indexOf(key);
        if (index >= 0 && fields[static_cast<std::size_t>(index)].kind != ZQFieldKind::Table && !value.isNull()) {
            return true;
        }
    }
    return false;
}
