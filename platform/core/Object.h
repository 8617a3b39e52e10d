#pragma once

#include <memory>
#include <string>

namespace core {

// Root of the reference types that a Value can hold besides its own
// containers: model objects and images.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The class name as the app knows it ("ZQLoginData", "Image").
    [[nodiscard]] virtual std::string className() const = 0;
    // Readable text form, used by descriptions and log lines.
    [[nodiscard]] virtual std::string description() const = 0;
    // Value equality; the default is identity.
    [[nodiscard]] virtual bool isEqual(const Object& other) const { return this == &other; }
};

using ObjectPtr = std::shared_ptr<Object>;

} // namespace core
