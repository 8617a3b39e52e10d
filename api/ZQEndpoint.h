#pragma once

#include "api/ZQHttpModel.h"
#include "api/ZQModelMacros.h"

#include <memory>
#include <string>

// How an endpoint sends its request.
enum class ZQSending { Form, Upload };

// The shape every endpoint class repeats: its request object `parameter`
// and its answer object `resultModel`, both made with the endpoint and
// held for its life, and the sending that signs the request first.
template <typename Para, typename Data>
class ZQEndpoint : public ZQHttpModel {
public:
    using Parameter = Para;
    using Result = Data;

    [[nodiscard]] const std::shared_ptr<Para>& parameter() const { return parameter_; }
    void setParameter(std::shared_ptr<Para> parameter) { parameter_ = std::move(parameter); }
    [[nodiscard]] const std::shared_ptr<Data>& resultModel() const { return resultModel_; }
    void setResultModel(std::shared_ptr<Data> result) { resultModel_ = std::move(result); }
    [[nodiscard]] ZQSending sending() const { return sending_; }

    void getDataWithCompletionBlock(Completion done, Failed failed) override
    {
        parameter_->sign();
        if (sending_ == ZQSending::Upload) {
            uploadDataWithParameters(parameter_, resultModel_, std::move(done), std::move(failed));
        } else {
            getDataWithParameters(parameter_, resultModel_, std::move(done), std::move(failed));
        }
    }

protected:
    ZQEndpoint(std::string path, ZQSending sending) : ZQHttpModel(std::move(path)), sending_(sending) {}

private:
    std::shared_ptr<Para> parameter_ = Para::create();
    std::shared_ptr<Data> resultModel_ = Data::create();
    ZQSending sending_;
};

// Declares an endpoint class: ZQ_ENDPOINT(ZQDoLoginHttp, ZQDoLoginPara,
// ZQDoLoginData, "safe/login/do-login", Form). Its objects are made only
// by create(), so every one is held by a shared_ptr and can keep itself
// alive while its request is in flight.
#define ZQ_ENDPOINT(Class, Para, Data, path, how)                                                    \
    class Class final : public ZQEndpoint<Para, Data> {                                              \
    public:                                                                                          \
        static constexpr const char* kPath = path;                                                   \
        [[nodiscard]] static std::shared_ptr<Class> create() { return std::shared_ptr<Class>(new Class()); } \
                                                                                                     \
    private:                                                                                         \
        Class() : ZQEndpoint(path, ZQSending::how) {}                                                \
    };
