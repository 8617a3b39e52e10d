#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <string>

namespace core {

// A photo that can be encoded for upload. Its description is
// deterministic (its pixel size), since it enters request signatures.
class Picture : public Object {
public:
    [[nodiscard]] virtual Data jpegData(double quality) const = 0;
    [[nodiscard]] virtual int pixelWidth() const = 0;
    [[nodiscard]] virtual int pixelHeight() const = 0;

    [[nodiscard]] std::string className() const override { return "Picture"; }
    [[nodiscard]] std::string description() const override;
};

// A picture that holds its JPEG bytes already.
class EncodedPicture final : public Picture {
public:
    EncodedPicture(Data jpeg, int width, int height) : jpeg_(std::move(jpeg)), width_(width), height_(height) {}

    [[nodiscard]] Data jpegData(double) const override { return jpeg_; }
    [[nodiscard]] int pixelWidth() const override { return width_; }
    [[nodiscard]] int pixelHeight() const override { return height_; }

private:
    Data jpeg_;
    int width_;
    int height_;
};

} // namespace core
