#pragma once

#include "api/ZQDataModel.h"

// Base of every answer class. Fills an answer object in place from the
// `data` member of an answer: JSON keys are matched to the field list,
// lists of objects become lists of element objects whose classes the
// element-class table `objMapDic` names, child objects are refilled in
// place, and every scalar ends up as text. A list keeps only the elements
// of its kind, wherever the others stand: a list of models the JSON objects
// that make a row (they set one of the class's fields at least, and the
// field its rows are known by when the class declares one), a list of texts
// (declared without an element class of the app) its texts and numbers.
class ZQResultModel : public ZQDataModel {
public:
    ZQResultModel() = default;

    static constexpr std::size_t kFieldCount = 1;

    [[nodiscard]] static const ZQModelClass& staticClass();
    [[nodiscard]] const ZQModelClass& modelClass() const override { return staticClass(); }

    [[nodiscard]] static std::shared_ptr<ZQDataModel> createObjectFromObjName(const core::Value& name);

    void setModelFromValue(const core::Value& value);
    // An answer's `data` in place of everything an earlier one set: the
    // object as new (its element-class table kept), then filled from the
    // value. A field the value leaves out, or a value that is no object
    // or list, shows nothing of the earlier answer.
    void replaceModelFromValue(const core::Value& value);
    void setModelFromArray(const core::Value& list, std::string_view key);

    // The element-class table (JSON key to class name).
    [[nodiscard]] core::DictionaryPtr objMapDic() const;
    void setObjMapDic(core::DictionaryPtr table);

protected:
    void initialiseFields(const ZQModelClass& cls) override;

private:
    void setFieldFromValue(const ZQModelClass& cls, std::size_t index, const core::Value& value);
    void setListField(const ZQModelClass& cls, std::size_t index, const core::Value& list);
    // The class of a list's elements: the table's entry for the key.
    [[nodiscard]] const ZQModelClass* elementClass(const ZQModelClass& cls, std::size_t index) const;
    // A list of texts keeps its texts and the text of its numbers; a list
    // of models keeps its JSON objects, each made an element object.
    [[nodiscard]] static core::Value textsOf(const core::Value& list);
    [[nodiscard]] static core::Value elementsOf(const ZQModelClass* element, const core::Value& list);
    [[nodiscard]] static bool makesARow(const ZQModelClass& element, const core::Dictionary& item);
};
