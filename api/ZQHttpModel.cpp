/*
 * Sends an endpoint's request through the shared HTTP client and reads the JSON envelope that
 * comes back into the result model and the status fields. Both sending paths turn the parameter
 * model into fields sorted by name and capture the object itself through shared_from_this, so it
 * lives until its answer or failure arrives. handleAnswer and handleFailure set the status before
 * they call the caller's block. An answer flagged -200 or -201 opens at most one session alert
 * across all requests, tracked by a file-wide flag; tapping its first button clears the saved
 * token and asks for a new login.
 */
#include "api/ZQHttpModel.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Picture.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

bool sessionAlertOpen = false;

constexpr int kSessionAlertTag = 1;

// The flag as an integer at its full width: a number, or a text of
// decimal digits; nothing for any other kind of value or a text out of
// the 64-bit range. A missing flag reads as 0.
std::optional<std::int64_t> flagOf(const core::Value& flag)
{
    // For example, "-201" gives -201, while "12a" or a value past the 64-bit range gives nothing.
    if (flag.isUnset()) {
        return 0;
    }
    if (flag.isNumber()) {
        return flag.integer();
    }
    if (!flag.isText() || flag.text().empty()) {
        return std::nullopt;
    }
    const std::string& text = flag.text();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::vector<net::FormField> formFields(const core::Dictionary& fields, bool keepEmpty)
{
    std::vector<net::FormField> out;
    for (const auto& name : allKeysSorted(fields)) {
        const core::Value& value = fields.get(name);
        // Form posts drop empty values, while uploads keep them; a null value is sent as empty
        // text.
        if (!keepEmpty && core::isEmptyValue(value)) {
            continue;
        }
        out.push_back({name, value.isNull() ? std::string() : requestFieldText(value)});
    }
    return out;
}

} // namespace

ZQHttpModel::ZQHttpModel(std::string path) : apiFuncName_(std::move(path)) {}

void ZQHttpModel::getDataWithCompletionBlock(Completion, Failed) {}

core::DictionaryPtr ZQHttpModel::convertParameters(const ZQParameterModel& parameters)
{
    return parameters.fieldDictionary();
}

void ZQHttpModel::getDataWithParameters(std::shared_ptr<ZQParameterModel> parameters,
                                        std::shared_ptr<ZQResultModel> result, Completion done, Failed failed)
{
    // With either object missing nothing is sent and neither block runs.
    if (!parameters || !result) {
        return;
    }
    auto self = shared_from_this();
    const auto fields = convertParameters(*parameters);
    ZQAFHttpClient::sharedClient().postForm(
        apiFuncName_, formFields(*fields, false),
        [self, result, done = std::move(done)](const core::Value& json) { self->handleAnswer(json, *result, done); },
        [self, failed = std::move(failed)](const net::Error& error) { self->handleFailure(error, failed); });
}

core::Data ZQHttpModel::uploadImageData(const core::Dictionary& fields)
{
    // Avatar wins over Img when both are present; a value that is not a picture gives empty data.
    const core::Value& photo = fields.contains("Avatar") ? fields.get("Avatar") : fields.get("Img");
    if (auto picture = photo.as<core::Picture>()) {
        return picture->jpegData(1.0);
    }
    return {};
}

void ZQHttpModel::uploadDataWithParameters(std::shared_ptr<ZQParameterModel> parameters,
                                           std::shared_ptr<ZQResultModel> result, Completion done, Failed failed)
{
    if (!parameters || !result) {
        return;
    }
    auto self = shared_from_this();
    const auto fields = convertParameters(*parameters);
    net::FilePart file{"img", "avatarImage.jpg", "image/png", uploadImageData(*fields)};
    ZQAFHttpClient::sharedClient().postMultipart(
        apiFuncName_ + "?", formFields(*fields, true), std::move(file),
        [self, result, done = std::move(done)](const core::Value& json) { self->handleAnswer(json, *result, done); },
        [self, failed = std::move(failed)](const net::Error& error) { self->handleFailure(error, failed); });
}

void ZQHttpModel::handleAnswer(const core::Value& envelope, ZQResultModel& result, const Completion& done)
{
    core::Log::line("responseJson=" + core::Log::answerExcerpt(core::writeJson(envelope)));
    if (!envelope.isDictionary()) {
        // JSON, but not an envelope: an answer with flag 0 and nothing mapped.
        result.replaceModelFromValue(core::Value());
        dataDic_ = core::makeDictionary();
        errorCode_ = 0;
        errorMessage_ = core::Value("");
        isValid_ = false;
        if (done) {
            done();
        }
        return;
    }
    dataDic_ = envelope.dictionary();
    // A flag that cannot be read counts as 0 and maps no data; for example, flag "1" makes the
    // answer valid, while "abc" clears the result model.
    const auto flag = flagOf(dataDic_->get("flag"));
    errorCode_ = flag.value_or(0);
    const core::Value& message = dataDic_->get("msg");
    errorMessage_ = message.isText() ? message : core::Value("");
    isValid_ = errorCode_ == 1;
    // Each answer replaces the one before it whole: what it leaves out
    // shows nothing of an earlier answer.
    result.replaceModelFromValue(flag ? dataDic_->get("data") : core::Value());
    if (errorCode_ == -200 || errorCode_ == -201) {
        // The flag stays set until a button is tapped, so later session answers show no second
        // alert; without an alert hook it is reset at once.
        if (!sessionAlertOpen) {
            sessionAlertOpen = true;
            auto& hooks = ZQAppHooks::current();
            if (hooks.showAlert) {
                hooks.showAlert("", errorMessage_.text(), {"确定"},
                                [](int index) { alertViewClickedButtonAtIndex(kSessionAlertTag, index); });
            } else {
                core::Log::line("session expired: " + errorMessage_.text());
                sessionAlertOpen = false;
            }
        }
    }
    // The completion runs without waiting for the alert.
    if (done) {
        done();
    }
}

void ZQHttpModel::handleFailure(const net::Error& error, const Failed& failed)
{
    // The result model and dataDic_ keep what the last answer left.
    errorCode_ = error.code;
    isValid_ = false;
    errorMessage_ = core::Value(error.domain);
    if (failed) {
        failed(error);
    }
}

void ZQHttpModel::alertViewClickedButtonAtIndex(int tag, int buttonIndex)
{
    if (tag != kSessionAlertTag) {
        return;
    }
    sessionAlertOpen = false;
    // Any tap closes the alert; only the first button, the only one shown, clears the token and
    // asks for a new login.
    if (buttonIndex != 0) {
        return;
    }
    ZQUserInfoAD::clearTokenAndUID();
    ZQUserInfoAD::userRelogin();
}

bool ZQHttpModel::isSessionAlertOpen() { return sessionAlertOpen; }
