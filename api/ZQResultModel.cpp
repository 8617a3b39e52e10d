#include "api/ZQResultModel.h"

namespace {

constexpr std::string_view kObjMapDic = "objMapDic";

} // namespace

const ZQModelClass& ZQResultModel::staticClass()
{
    static const ZQModelClass& cls = ZQModelClass::define(
        "ZQResultModel", &ZQDataModel::staticClass(), {ZQFieldInfo{std::string(kObjMapDic), ZQFieldKind::Table, {}, nullptr, ZQFieldStart::Unset, false}},
        []() -> std::shared_ptr<ZQDataModel> {
            auto model = std::make_shared<ZQResultModel>();
            model->setUpModel(ZQResultModel::staticClass());
            return model;
        });
    return cls;
}

void ZQResultModel::initialiseFields(const ZQModelClass& cls)
{
    auto table = core::makeDictionary();
    const auto& fields = cls.fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& field = fields[i];
        const bool named = field.kind == ZQFieldKind::List || (field.kind == ZQFieldKind::Object && field.listed);
        if (named && !field.className.empty()) {
            table->set(field.key, core::Value(field.className));
        }
        if (field.kind == ZQFieldKind::Object && field.classGetter) {
            setValueAt(i, core::Value::model(field.classGetter().create()));
        }
        if (field.start == ZQFieldStart::EmptyList) {
            setValueAt(i, core::Value::newList());
        } else if (field.start == ZQFieldStart::Yes) {
            setValueAt(i, core::Value(1));
        }
    }
    setValueForKey(kObjMapDic, core::Value(table));
}

core::DictionaryPtr ZQResultModel::objMapDic() const { return valueForKey(kObjMapDic).dictionary(); }

void ZQResultModel::setObjMapDic(core::DictionaryPtr table) { setValueForKey(kObjMapDic, core::Value(std::move(table))); }

std::shared_ptr<ZQDataModel> ZQResultModel::createObjectFromObjName(const core::Value& name)
{
    return createObjectFromKey(name);
}

void ZQResultModel::setModelFromValue(const core::Value& value)
{
    if (core::isEmptyValue(value)) {
        return;
    }
    if (value.isList()) {
        setModelFromArray(value, "dataArray");
        return;
    }
    if (!value.isDictionary()) {
        return;
    }
    const ZQModelClass& cls = modelClass();
    for (const auto& [key, item] : *value.dictionary()) {
        const int index = cls.indexOf(key);
        if (index < 0) {
            continue;
        }
        if (item.isList()) {
            setModelFromArray(item, key);
            continue;
        }
        setFieldFromValue(static_cast<std::size_t>(index), item);
    }
}

void ZQResultModel::setFieldFromValue(std::size_t index, const core::Value& item)
{
    const core::Value& current = valueAt(index);
    const ZQFieldKind kind = modelClass().fields()[index].kind;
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
        if (!holdsContainer) {
            setValueAt(index, item.isText() ? item : core::Value(item.stringValue()));
        }
        return;
    default: return;
    }
}

void ZQResultModel::setModelFromArray(const core::Value& list, std::string_view key)
{
    const int index = modelClass().indexOf(key);
    if (index < 0 || !list.isList()) {
        return;
    }
    const auto& items = *list.list();
    if (items.empty()) {
        setValueAt(static_cast<std::size_t>(index), core::Value::newList());
        return;
    }
    const core::Value& first = items.at(0);
    if (first.isList()) {
        return;
    }
    if (!first.isDictionary()) {
        setValueAt(static_cast<std::size_t>(index), list);
        return;
    }
    auto elements = core::makeList();
    const auto table = objMapDic();
    const core::Value className = table ? table->get(key) : core::Value();
    const core::Value classKey = capitalizedString(className);
    const ZQModelClass* elementClass = classKey.isText() ? ZQModelClass::named(classKey.text()) : nullptr;
    if (elementClass && elementClass->isKindOf(ZQResultModel::staticClass())) {
        elements->reserve(items.size());
        for (const auto& element : items) {
            auto object = std::static_pointer_cast<ZQResultModel>(elementClass->create());
            object->setModelFromValue(element);
            elements->append(core::Value::model(std::move(object)));
        }
    }
    setValueAt(static_cast<std::size_t>(index), core::Value(elements));
}
