/*
 * Keeps a process-wide, mutex-guarded registry of model class descriptions keyed by name, and
 * builds each description's lookup tables from its field list. define first sets up every class
 * its fields point at, then appends the base's fields after the class's own fields. It enters the
 * class only if no class of that name is registered yet. named reads the registry. indexOf and
 * isKindOf answer from a description's key index and its chain of bases.
 */
#include "api/ZQModelClass.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    // The transparent std::less<> lets named() search with a string_view without building a
    // std::string.
    std::map<std::string, std::unique_ptr<ZQModelClass>, std::less<>> classes;
};

Registry& registry()
{
    // The registry is built on first call, so a staticClass() that runs during another file's
    // static set-up still finds it.
    static Registry r;
    return r;
}

} // namespace

ZQModelClass::ZQModelClass(std::string name, const ZQModelClass* base, std::vector<ZQFieldInfo> fields,
                           Factory factory)
    : name_(std::move(name)), base_(base), fields_(std::move(fields)), factory_(factory),
      elementTable_(core::makeDictionary())
{
    keys_.reserve(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto& field = fields_[i];
        keys_.push_back(field.key);
        // emplace keeps the first index for a key, so an own field hides a base field of the same
        // name, which comes later in the list.
        index_.emplace(field.key, static_cast<int>(i));
        // LIST(Orders, ZQOrder) enters "Orders" -> "ZQOrder" in the default table. LIST_PLAIN has
        // an empty className and enters nothing.
        const bool named = field.kind == ZQFieldKind::List || (field.kind == ZQFieldKind::Object && field.listed);
        if (named && !field.className.empty()) {
            elementTable_->set(field.key, core::Value(field.className));
        }
        // If several fields are Table fields, the last one in the list is the one kept.
        if (field.kind == ZQFieldKind::Table) {
            tableIndex_ = static_cast<int>(i);
        }
        // A class's own key comes before its bases' fields.
        if (field.rowKey && keyIndex_ < 0) {
            keyIndex_ = static_cast<int>(i);
        }
        // These indexes let a new answer object fill only these slots, without scanning the whole
        // field list.
        if ((field.kind == ZQFieldKind::Object && field.classGetter) || field.start != ZQFieldStart::Unset) {
            startingFields_.push_back(i);
        }
    }
}

const ZQModelClass& ZQModelClass::define(std::string name, const ZQModelClass* base,
                                         std::vector<ZQFieldInfo> ownFields, Factory factory)
{
    // The classes a field names are set up first, so that every class an
    // answer can make is known by name before the first answer arrives.
    for (const auto& field : ownFields) {
        // This runs before the lock is taken. The getter's own define() locks the same
        // non-recursive mutex, so calling it under the lock would deadlock.
        if (field.classGetter) {
            (void)field.classGetter();
        }
    }
    std::vector<ZQFieldInfo> fields = std::move(ownFields);
    if (base) {
        fields.insert(fields.end(), base->fields().begin(), base->fields().end());
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    // When the name is already registered, the existing description is returned and the field list
    // built by this call is discarded.
    if (it != r.classes.end()) {
        return *it->second;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    auto made = std::unique_ptr<ZQModelClass>(new ZQModelClass(name, base, std::move(fields), factory));
    return *r.classes.emplace(std::move(name), std::move(made)).first->second;
}

const ZQModelClass* ZQModelClass::named(std::string_view name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second.get();
}

int ZQModelClass::indexOf(std::string_view key) const
{
    auto it = index_.find(key);
    return it == index_.end() ? -1 : it->second;
}

bool ZQModelClass::isKindOf(const ZQModelClass& other) const
{
    // The walk includes the class itself: a class derived from ZQResultModel is a kind of itself,
    // of ZQResultModel and of ZQDataModel.
    for (const ZQModelClass* c = this; c; c = c->base_) {
        if (c == &other) {
            return true;
        }
    }
    return false;
}
