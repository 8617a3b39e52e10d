/*
 * Keeps each model's field values in a span ordered like its class's key list, pointing either at
 * a generated class's inline storage or at ownValues_. Key access turns a name into an index
 * through the class, then reads or writes that slot. One slot may hold a deferred element-class
 * table, built from the class default on first read. Conversion, archiving, copying, equality and
 * description all walk the key list through valueAt.
 */
#include "api/ZQDataModel.h"

#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"

#include <cstdio>

namespace {

// Returned by reference for unknown keys and out-of-range indexes, so the reference a caller gets
// always stays valid.
const core::Value kUnset;

std::string addressText(const void* address)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", address);
    return buffer;
}

} // namespace

const ZQModelClass& ZQDataModel::staticClass()
{
    static const ZQModelClass& cls = ZQModelClass::define("ZQDataModel", nullptr, {}, nullptr);
    return cls;
}

// For example, a three-field class whose span was never handed over gets three unset values here;
// set-up runs afterwards, so it can write into the table.
void ZQDataModel::setUpModel(const ZQModelClass& cls)
{
    if (values_.size() != cls.fieldCount()) {
        ownValues_.assign(cls.fieldCount(), core::Value());
        values_ = ownValues_;
    }
    initialiseFields(cls);
}

void ZQDataModel::resetFields()
{
    for (auto& value : values_) {
        value = core::Value();
    }
    // Deferral ends before set-up reruns, so set-up may defer again and no stale index remains.
    lazyTableIndex_ = -1;
    initialiseFields(modelClass());
}

void ZQDataModel::materializeTable() const
{
    const auto index = static_cast<std::size_t>(lazyTableIndex_);
    // Cleared first so the slot is built only once; the table is a copy, so editing it leaves the
    // class default untouched.
    lazyTableIndex_ = -1;
    auto table = core::makeDictionary();
    *table = modelClass().defaultElementTable();
    values_[index] = core::Value(table);
}

const core::Value& ZQDataModel::valueForKey(std::string_view key) const
{
    const int index = modelClass().indexOf(key);
    return index < 0 ? kUnset : valueAt(static_cast<std::size_t>(index));
}

bool ZQDataModel::setValueForKey(std::string_view key, core::Value value)
{
    const int index = modelClass().indexOf(key);
    if (index < 0) {
        return false;
    }
    setValueAt(static_cast<std::size_t>(index), std::move(value));
    return true;
}

const core::Value& ZQDataModel::valueAt(std::size_t index) const
{
    if (index >= values_.size()) {
        return kUnset;
    }
    if (static_cast<int>(index) == lazyTableIndex_) {
        materializeTable();
    }
    return values_[index];
}

void ZQDataModel::setValueAt(std::size_t index, core::Value value)
{
    if (index >= values_.size()) {
        return;
    }
    // A write replaces the deferred table, so deferral ends and the default never overwrites the
    // written value.
    if (static_cast<int>(index) == lazyTableIndex_) {
        lazyTableIndex_ = -1;
    }
    // A declared scalar flag is written from a number; a text "1"/"0" is read as one.
    if (modelClass().fields()[index].kind == ZQFieldKind::Number && value.isText()) {
        // For example, text "1" is stored as the integer 1.
        value = core::Value(value.intValue());
    }
    values_[index] = std::move(value);
}

core::DictionaryPtr ZQDataModel::convertToDictionary() const
{
    auto out = core::makeDictionary();
    const auto& keys = allKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "objMapDic") {
            continue;
        }
        const core::Value& value = valueAt(i);
        switch (value.kind()) {
        case core::Value::Kind::Text: out->set(keys[i], value); break;
        case core::Value::Kind::Integer:
        case core::Value::Kind::Real:
        case core::Value::Kind::Boolean: out->set(keys[i], core::Value(value.stringValue())); break;
        case core::Value::Kind::List: {
            auto list = core::makeList();
            // Only model elements survive, each as a dictionary, so a list of texts becomes an
            // empty list.
            for (const auto& item : *value.list()) {
                if (auto model = item.as<ZQDataModel>()) {
                    list->append(core::Value(model->convertToDictionary()));
                }
            }
            out->set(keys[i], core::Value(list));
            break;
        }
        case core::Value::Kind::Model:
            if (auto model = value.as<ZQDataModel>()) {
                out->set(keys[i], core::Value(model->convertToDictionary()));
            }
            break;
        default: break; // unset, null, dictionaries, data and images are left out
        }
    }
    return out;
}

core::Value ZQDataModel::capitalizedString(const core::Value& value)
{
    if (core::isEmptyValue(value)) {
        return {};
    }
    return core::Value(core::text::capitalizeFirst(value.stringValue()));
}

std::shared_ptr<ZQDataModel> ZQDataModel::createObjectFromKey(const core::Value& key)
{
    if (key.isUnset() || key.isNull()) {
        return nullptr;
    }
    // For example, key "user" looks up class "User"; an unknown name gives null.
    const core::Value name = capitalizedString(key);
    const ZQModelClass* cls = ZQModelClass::named(name.text());
    return cls ? cls->create() : nullptr;
}

void ZQDataModel::skipNilValue()
{
    for (std::size_t i = 0; i < allKeys().size(); ++i) {
        if (core::isEmptyValue(valueAt(i))) {
            setValueAt(i, core::Value("nil"));
        }
    }
}

core::DictionaryPtr ZQDataModel::encodeWithCoder() const
{
    auto archive = core::makeDictionary();
    const auto& keys = allKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const core::Value& value = valueAt(i);
        // Nested models carry their class name under $class so initWithCoder can rebuild them;
        // other values are kept only when they are property-list values.
        if (value.isModel()) {
            if (auto model = value.as<ZQDataModel>()) {
                auto nested = model->encodeWithCoder();
                nested->set("$class", core::Value(model->className()));
                archive->set(keys[i], core::Value(nested));
            }
            continue;
        }
        if (core::isPropertyListValue(value)) {
            archive->set(keys[i], value);
        }
    }
    return archive;
}

std::shared_ptr<ZQDataModel> ZQDataModel::initWithCoder(const ZQModelClass& cls, const core::Dictionary& archive)
{
    auto object = cls.create();
    if (!object) {
        return nullptr;
    }
    // Undoes the set-up that create() ran, so only archived fields end up set.
    for (auto& value : object->values_) {
        value = core::Value();
    }
    object->lazyTableIndex_ = -1;
    const auto& keys = cls.allKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        core::Value value = archive.get(keys[i]);
        // An unknown $class name leaves the dictionary as it is.
        if (value.isDictionary() && value.dictionary()->get("$class").isText()) {
            const auto& nested = *value.dictionary();
            if (const ZQModelClass* childClass = ZQModelClass::named(nested.get("$class").text())) {
                value = core::Value::model(initWithCoder(*childClass, nested));
            }
        }
        // Stored directly rather than through setValueAt, so a Number field keeps archived text as
        // text.
        object->values_[i] = std::move(value);
    }
    return object;
}

std::shared_ptr<ZQDataModel> ZQDataModel::copy() const
{
    auto other = modelClass().create();
    if (!other) {
        return nullptr;
    }
    for (std::size_t i = 0; i < allKeys().size(); ++i) {
        // Reading builds the source's deferred table and writing ends the copy's deferral, so both
        // objects share one table.
        other->setValueAt(i, valueAt(i));
    }
    return other;
}

bool ZQDataModel::isEqual(const core::Object& other) const
{
    if (&other == this) {
        return true;
    }
    const auto* model = dynamic_cast<const ZQDataModel*>(&other);
    // The other must be of this class or derived from it, so a base object may equal a derived one
    // while the reverse call is false; only this class's keys are compared, looked up by name on
    // the other.
    if (!model || !model->modelClass().isKindOf(modelClass())) {
        return false;
    }
    const auto& keys = allKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!(valueAt(i) == model->valueForKey(keys[i]))) {
            return false;
        }
    }
    return true;
}

// Uses the key list's address, so objects sharing a key list hash alike whatever their values.
std::size_t ZQDataModel::hash() const { return reinterpret_cast<std::size_t>(&allKeys()); }

std::string ZQDataModel::description() const
{
    std::string out;
    writeToDescription(out, 1);
    return out;
}

void ZQDataModel::writeLineBreakToString(std::string& out, int tabs)
{
    out += '\n';
    // Zero or negative tabs add none.
    out.append(static_cast<std::size_t>(tabs > 0 ? tabs : 0), '\t');
}

void ZQDataModel::writeToDescription(std::string& out, int indent) const
{
    // For example, one field name = "a" at indent 1 gives the header, a line break and one tab,
    // "name = a", then ">"; a model field prints its nested description without its key.
    out += "<" + className() + " " + addressText(this);
    const auto& keys = allKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        writeLineBreakToString(out, indent);
        const core::Value& value = valueAt(i);
        if (auto model = value.as<ZQDataModel>()) {
            model->writeToDescription(out, indent + 1);
        } else if (value.isList()) {
            out += keys[i] + " =";
            for (const auto& item : *value.list()) {
                writeLineBreakToString(out, indent + 1);
                if (auto element = item.as<ZQDataModel>()) {
                    element->writeToDescription(out, indent + 2);
                } else {
                    out += item.stringValue();
                }
            }
        } else if (value.isDictionary()) {
            out += keys[i] + " =";
            for (const auto& [key, item] : *value.dictionary()) {
                writeLineBreakToString(out, indent);
                out += "\t" + key + " = ";
                if (auto element = item.as<ZQDataModel>()) {
                    element->writeToDescription(out, indent + 2);
                } else {
                    out += item.stringValue();
                }
            }
        } else {
            out += keys[i] + " = " + value.stringValue();
        }
    }
    out += ">";
}
