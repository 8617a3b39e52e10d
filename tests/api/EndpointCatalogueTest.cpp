/*
 * Compares every endpoint class against a JSON catalogue read from the test data folder. For each
 * endpoint it checks the path, whether it uploads, its request fields in order, and its answer
 * class. For each answer class it then checks the field list, the objMapDic entries, and the child
 * objects that a new object already holds. The class list comes from ZQ_ALL_ENDPOINTS, which
 * expands ZQ_ENDPOINT_FACTS for each endpoint class.
 */
#include "api/endpoints/AllEndpoints.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#ifndef ZENTIVO_TEST_DATA
// If the build supplies no data folder, the catalogue is read from the working directory.
#define ZENTIVO_TEST_DATA "."
#endif

namespace {

// What one endpoint object reports about itself, in the shape of one catalogue entry; upload is
// true only for ZQSending::Upload.
struct EndpointFacts {
    std::string path;
    bool upload;
    std::vector<std::string> requestKeys;
    std::string answerClass;
};

// Every endpoint class, made the way a screen makes one.
std::map<std::string, std::function<EndpointFacts()>> endpointClasses()
{
    // Entries are keyed by the class name as text, and each one makes a new endpoint only when it
    // is called, so building the map creates no endpoints.
    std::map<std::string, std::function<EndpointFacts()>> all;
#define ZQ_ENDPOINT_FACTS(Class)                                                                          \
    all[#Class] = [] {                                                                                    \
        auto endpoint = Class::create();                                                                  \
        return EndpointFacts{endpoint->apiFuncName(), endpoint->sending() == ZQSending::Upload,           \
                             endpoint->parameter()->allKeys(), endpoint->resultModel()->className()};     \
    };
    ZQ_ALL_ENDPOINTS(ZQ_ENDPOINT_FACTS)
#undef ZQ_ENDPOINT_FACTS
    return all;
}

// Returns the elements of a list value as texts, in order; the value must hold a list.
std::vector<std::string> texts(const core::Value& list)
{
    std::vector<std::string> out;
    for (const auto& item : *list.list()) {
        out.push_back(item.text());
    }
    return out;
}

class EndpointCatalogue : public testing::Test {
protected:
    void SetUp() override
    {
        // A missing catalogue file fails the test here.
        auto contents = core::readFile(std::string(ZENTIVO_TEST_DATA) + "/endpoint-catalogue.json");
        ASSERT_TRUE(contents);
        catalogue_ = *core::parseJson(*contents);
    }
    core::Value catalogue_;
};

TEST_F(EndpointCatalogue, EveryEndpointHasItsPathSendingAndRequestFields)
{
    const auto classes = endpointClasses();
    const auto& expected = *catalogue_.dictionary()->get("endpoints").list();
    // The classes and the catalogue must both count 54, so adding an endpoint means updating both
    // of them.
    EXPECT_EQ(classes.size(), 54u);
    ASSERT_EQ(expected.size(), 54u);
    std::set<std::string> paths;
    for (const auto& item : expected) {
        const auto& e = *item.dictionary();
        const std::string name = e.get("endpoint").text();
        auto it = classes.find(name);
        // A catalogue name with no matching class stops the test at that entry.
        ASSERT_NE(it, classes.end()) << name;
        const EndpointFacts facts = it->second();
        EXPECT_EQ(facts.path, e.get("path").text()) << name;
        EXPECT_EQ(facts.upload, e.get("upload").boolean()) << name;
        EXPECT_EQ(facts.requestKeys, texts(e.get("request"))) << name;
        EXPECT_EQ(facts.answerClass, e.get("answer").text()) << name;
        paths.insert(facts.path);
    }
    EXPECT_EQ(paths.size(), 53u); // two classes share "safe/car/add-car-info"
}

TEST_F(EndpointCatalogue, EveryAnswerClassHasItsFieldsElementsAndChildren)
{
    (void)endpointClasses(); // sets every class up
    // Making one endpoint of each class sets up every answer and child class, so that
    // ZQModelClass::named can find them below.
    for (const auto& [name, make] : endpointClasses()) {
        (void)make();
    }
    for (const auto& item : *catalogue_.dictionary()->get("answers").list()) {
        const auto& a = *item.dictionary();
        const std::string name = a.get("class").text();
        const ZQModelClass* cls = ZQModelClass::named(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->allKeys(), texts(a.get("fields"))) << name;
        // create() returns a base pointer, so it is cast to ZQResultModel to reach objMapDic.
        auto object = std::static_pointer_cast<ZQResultModel>(cls->create());
        for (const auto& [key, element] : *a.get("elements").dictionary()) {
            // For each listed key, the text objMapDic holds must equal the catalogue's element
            // entry.
            EXPECT_EQ(object->objMapDic()->get(key).text(), element.text()) << name << "." << key;
        }
        for (const auto& [key, child] : *a.get("children").dictionary()) {
            // Each listed child must already exist on a new object and be of the catalogue's
            // class.
            auto made = object->valueForKey(key).as<ZQDataModel>();
            ASSERT_TRUE(made) << name << "." << key;
            EXPECT_EQ(made->className(), child.text()) << name << "." << key;
        }
    }
}

} // namespace
