#pragma once

#include "api/ZQParameterModel.h"
#include "api/ZQResultModel.h"
#include "platform/core/Value.h"
#include "platform/net/Error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Base of the endpoint classes: one server operation, its request object
// and its answer object. Sends the signed request as a form POST or a
// multipart upload, reads the answer envelope {flag, msg, data} and maps
// `data` onto the answer object, whatever the flag, in place of all that
// an earlier answer set there (no `data`, or a field left out, shows
// nothing of an earlier answer). A request in flight
// keeps its endpoint object alive: endpoint classes are made only by their
// create(), so every endpoint is held by a shared_ptr.
class ZQHttpModel : public std::enable_shared_from_this<ZQHttpModel> {
public:
    using Completion = std::function<void()>;
    using Failed = std::function<void(const net::Error&)>;

    virtual ~ZQHttpModel() = default;
    ZQHttpModel(const ZQHttpModel&) = delete;
    ZQHttpModel& operator=(const ZQHttpModel&) = delete;

    [[nodiscard]] const std::string& method() const { return method_; }
    [[nodiscard]] const std::string& apiFuncName() const { return apiFuncName_; }
    void setApiFuncName(std::string path) { apiFuncName_ = std::move(path); }
    // The last answer envelope, whole.
    [[nodiscard]] const core::DictionaryPtr& dataDic() const { return dataDic_; }
    // The last answer's flag, or the transfer error's code.
    [[nodiscard]] std::int64_t errorCode() const { return errorCode_; }
    // The last answer's msg, or the transfer error's domain; unset before the first result.
    [[nodiscard]] const core::Value& errorMessage() const { return errorMessage_; }
    [[nodiscard]] bool isValid() const { return isValid_; }

    // Signs the request and sends it; every endpoint class does this.
    virtual void getDataWithCompletionBlock(Completion done, Failed failed);

    // The request's fields that hold a value, by name.
    [[nodiscard]] static core::DictionaryPtr convertParameters(const ZQParameterModel& parameters);
    void getDataWithParameters(std::shared_ptr<ZQParameterModel> parameters, std::shared_ptr<ZQResultModel> result,
                               Completion done, Failed failed);
    void uploadDataWithParameters(std::shared_ptr<ZQParameterModel> parameters, std::shared_ptr<ZQResultModel> result,
                                  Completion done, Failed failed);

    // The session-expired alert's button: index 0 ("确定") of tag 1 ends the
    // session and asks for the login.
    static void alertViewClickedButtonAtIndex(int tag, int buttonIndex);
    [[nodiscard]] static bool isSessionAlertOpen();

    // The photo of an upload as JPEG bytes; nothing (zero bytes) when the
    // field holds no picture.
    [[nodiscard]] static core::Data uploadImageData(const core::Dictionary& fields);

protected:
    explicit ZQHttpModel(std::string path);

private:
    void handleAnswer(const core::Value& envelope, ZQResultModel& result, const Completion& done);
    void handleFailure(const net::Error& error, const Failed& failed);

    std::string method_ = "POST";
    std::string apiFuncName_;
    core::DictionaryPtr dataDic_ = core::makeDictionary();
    std::int64_t errorCode_ = 0;
    core::Value errorMessage_;
    bool isValid_ = false;
};
